#include "platform/system_profile.h"

#include <vector>
#include <windows.h>

namespace platform {

int SystemProfileInt(const std::string& path, const std::string& section, const std::string& key,
                     int defaultValue) {
    return static_cast<int>(
        GetPrivateProfileIntA(section.c_str(), key.c_str(), defaultValue, path.c_str()));
}

std::string SystemProfileString(const std::string& path, const std::string& section,
                                const std::string& key, const std::string& defaultValue,
                                std::size_t bufferSize) {
    std::vector<char> buffer(bufferSize + 1, '\0');
    const DWORD length =
        GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                                 static_cast<DWORD>(bufferSize), path.c_str());
    return std::string(buffer.data(), length < bufferSize ? length : bufferSize);
}

bool SystemProfileWrite(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) !=
           FALSE;
}

} // namespace platform
