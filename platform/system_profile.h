#pragma once

// The system's own profile functions, used only to compare our INI code with them in the
// Windows test build. Built on Windows only.

#include <cstddef>
#include <string>

namespace platform {

// GetPrivateProfileIntA, its result taken as a signed 32-bit number.
int SystemProfileInt(const std::string& path, const std::string& section, const std::string& key,
                     int defaultValue);

// GetPrivateProfileStringA into a buffer of `bufferSize` characters.
std::string SystemProfileString(const std::string& path, const std::string& section,
                                const std::string& key, const std::string& defaultValue,
                                std::size_t bufferSize);

// WritePrivateProfileStringA; true when the system reports success.
bool SystemProfileWrite(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value);

} // namespace platform
