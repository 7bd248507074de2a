#include "platform/folder_access.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool IsFolderWritable(const std::string& folder) {
    return !folder.empty() && IsFolder(folder) && access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string MakeFolders(const std::string& folder) {
    if (folder.empty()) {
        return "no folder named";
    }
    // Each prefix that ends before a '/' is a parent; the whole path comes last.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return "cannot make the folder " + part + ": " + std::strerror(errno);
        }
        if (end == std::string::npos) {
            break;
        }
    }
    return IsFolder(folder) ? std::string() : folder + " is not a folder";
}

std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace platform
