#pragma once

#include <filesystem>

namespace platform {

// The folder where programs keep this user's own files that are neither settings nor documents,
// such as logs: the local application-data folder on Windows, $XDG_STATE_HOME (or
// ~/.local/state) elsewhere. It may not exist yet. Empty when the system names none.
std::filesystem::path UserStateFolder();

} // namespace platform
