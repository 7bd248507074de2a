#include "platform/executable_path.h"

#include <windows.h>

namespace platform {

std::string ExecutablePath() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path cut off at MAX_PATH is no path at all.
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return std::string(path, length);
}

} // namespace platform
