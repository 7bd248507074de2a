#include "platform/gtk/sound.h"

#include <canberra-gtk.h>
#include <canberra.h>
#include <filesystem>
#include <system_error>

namespace platform::gtk {

bool GtkSound::PlayWaveFile(const std::string& path) {
    ca_context* context = ca_gtk_context_get();
    if (context == nullptr) {
        return false;
    }
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(path, error) &&
        ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr) == CA_SUCCESS) {
        return true;
    }
    return ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell", nullptr) == CA_SUCCESS;
}

} // namespace platform::gtk
