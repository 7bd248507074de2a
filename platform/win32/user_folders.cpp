#include "platform/user_folders.h"

#include <shlobj.h>
#include <windows.h>

namespace platform {

std::filesystem::path UserStateFolder() {
    // Wide characters keep user names outside the ANSI code page intact.
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(
            SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) {
        return {};
    }
    return std::filesystem::path(folder);
}

} // namespace platform
