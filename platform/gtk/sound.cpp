/*
 * Tries the given file first and falls back to the theme's bell, reporting which of them
 * libcanberra accepted.
 */
#include "platform/gtk/sound.h"

#include <canberra-gtk.h>
#include <canberra.h>
#include <filesystem>
#include <system_error>

namespace platform::gtk {

PlayedSound PlayWaveFileOrBell(ca_context* context, const std::string& path) {
    if (context == nullptr) {
        return PlayedSound::kNothing;
    }
    std::error_code error;
    // An empty path, a folder or a failed file play all fall through to the bell.
    if (!path.empty() && std::filesystem::is_regular_file(path, error) &&
        ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr) == CA_SUCCESS) {
        return PlayedSound::kFile;
    }
    if (ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell", nullptr) == CA_SUCCESS) {
        return PlayedSound::kBell;
    }
    return PlayedSound::kNothing;
}

bool GtkSound::PlayWaveFile(const std::string& path) {
    // The bell counts as success too, so true does not prove that the file was played.
    return PlayWaveFileOrBell(ca_gtk_context_get(), path) != PlayedSound::kNothing;
}

} // namespace platform::gtk
