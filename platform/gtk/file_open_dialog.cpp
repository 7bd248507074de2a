/*
 * Builds a GTK file chooser from the request, runs it in a nested main loop until the user
 * answers, and returns the accepted path, or nothing on any other response. The dialog lives only
 * for the call.
 */
#include "platform/gtk/file_open_dialog.h"

#include <filesystem>
#include <gtk/gtk.h>
#include <sstream>

namespace platform::gtk {

std::optional<std::string> GtkFileOpenDialog::ChooseFile(const FileOpenRequest& request) {
    // Null for a window that is not registered; the dialog then opens without a parent.
    GtkWindow* owner = ownWindows_.Find(request.owner);
    const std::string title = request.title.empty() ? "Open" : request.title;
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(title.c_str(), owner, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    for (const FileFilter& entry : request.filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, entry.description.c_str());
        std::istringstream patterns(entry.pattern);
        std::string pattern;
        // "*.bmp;;*.png" gives two patterns, as the empty piece between the separators is skipped.
        while (std::getline(patterns, pattern, ';')) {
            if (!pattern.empty()) {
                gtk_file_filter_add_pattern(filter, pattern.c_str());
            }
        }
        gtk_file_chooser_add_filter(chooser, filter);
    }
    std::error_code error;
    // The error_code overload makes an unreadable path count as absent instead of throwing.
    if (!request.initialFileName.empty() &&
        std::filesystem::exists(request.initialFileName, error)) {
        gtk_file_chooser_set_filename(chooser, request.initialFileName.c_str());
    }
    std::optional<std::string> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        // GTK allocates this string, so it is copied and then freed here.
        gchar* path = gtk_file_chooser_get_filename(chooser);
        if (path != nullptr) {
            chosen = path;
            g_free(path);
        }
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

} // namespace platform::gtk
