#include "platform/user_folders.h"

#include <cstdlib>

namespace platform {

std::filesystem::path UserStateFolder() {
    // A relative $XDG_STATE_HOME is not valid and is ignored, as the base directory rules say.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr) {
        const std::filesystem::path folder(state);
        if (folder.is_absolute()) {
            return folder;
        }
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "state";
    }
    return {};
}

} // namespace platform
