/*
 * Turns both ways of opening a dialog into one message window that uses nothing of the dialog but
 * its template's caption.
 */
#include "app/gtk/plain_dialog_host.h"

#include <gtk/gtk.h>
#include <string>

namespace app::gtk {

void PlainDialogHost::Announce(std::string_view caption, platform::WindowHandle owner) {
    // The caption is an argument of a fixed format, so a percent sign in it is printed as it
    // stands.
    GtkWidget* message = gtk_message_dialog_new(
        ownWindows_.Find(owner), GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_CLOSE,
        "\"%s\" cannot be shown in this build of Tolvin yet.", std::string(caption).c_str());
    gtk_window_set_title(GTK_WINDOW(message), std::string(caption).c_str());
    // This blocks until the message is answered, so ShowModeless too returns only then.
    gtk_dialog_run(GTK_DIALOG(message));
    gtk_widget_destroy(message);
}

void PlainDialogHost::ShowModeless(std::unique_ptr<ui::DialogWindow> dialog,
                                   std::string_view /*className*/) {
    if (dialog != nullptr) {
        Announce(dialog->Template().caption, platform::kNoWindow);
    }
}

bool PlainDialogHost::RunDialog(ui::DialogModel& model, const ui::DialogWindow* owner) {
    Announce(model.Template().caption, owner != nullptr ? owner->Handle() : platform::kNoWindow);
    return false;
}

} // namespace app::gtk
