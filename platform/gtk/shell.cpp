/*
 * Makes sure the target is a URI, converting a plain path when no scheme is found, then asks GIO
 * to launch the default handler.
 */
#include "platform/gtk/shell.h"

#include <filesystem>
#include <gio/gio.h>

namespace platform::gtk {

bool GtkShell::OpenDocument(const std::string& target) {
    if (target.empty()) {
        return false;
    }
    std::string uri = target;
    gchar* scheme = g_uri_parse_scheme(target.c_str());
    if (scheme == nullptr) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(target, error);
        gchar* fileUri = g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
        if (error || fileUri == nullptr) {
            return false;
        }
        uri = fileUri;
        g_free(fileUri);
    }
    g_free(scheme);
    GError* failure = nullptr;
    // The result tells whether the launch succeeded, not what the handler did.
    const gboolean launched = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &failure);
    if (failure != nullptr) {
        g_error_free(failure);
    }
    return launched != FALSE;
}

} // namespace platform::gtk
