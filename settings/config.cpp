#include "settings/config.h"

#include "platform/executable_path.h"
#include "platform/whole_file.h"
#include "settings/ini_encoding.h"
#include "settings/ini_text.h"
#include "settings/profile_int.h"
#include "settings/program_paths.h"

#include <optional>
#include <string>
#include <utility>

namespace {

// Larger files are not INI files of ours; reading them could exhaust the memory.
constexpr std::size_t kMaxIniFileBytes = 64u << 20;

// The profile functions read a number through a buffer of this size, so only the first 29
// characters of a value count.
constexpr std::size_t kIntBufferSize = 30;

// The value of the key, unquoted and cut to `bufferSize` - 1 characters, or nothing when the
// file, the section or the key is missing.
std::optional<std::string> ReadValue(const std::string& path, std::string_view section,
                                     std::string_view key, std::size_t bufferSize) {
    std::string bytes;
    if (path.empty() ||
        platform::ReadWholeFile(path, bytes, kMaxIniFileBytes) != platform::FileReadStatus::Ok) {
        return std::nullopt;
    }
    const IniFileText file = DecodeIniFile(bytes);
    const std::optional<std::string_view> value = FindIniValue(file.text, section, key);
    if (!value) {
        return std::nullopt;
    }
    return std::string(UnquoteIniValue(*value).substr(0, bufferSize - 1));
}

} // namespace

CConfig::CConfig() : path_(IniPathBeside(platform::ExecutablePath())) {}

CConfig::CConfig(std::string_view iniPath)
    : path_(iniPath.size() < kMaxIniPathBytes ? std::string(iniPath) : std::string()) {}

int CConfig::ReadInt(std::string_view section, std::string_view key, int defaultValue) const {
    const std::optional<std::string> value = ReadValue(path_, section, key, kIntBufferSize);
    if (!value || value->empty()) {
        return defaultValue;
    }
    return ParseProfileInt(*value);
}

std::string CConfig::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue, std::size_t bufferSize) const {
    if (bufferSize == 0) {
        return {};
    }
    std::optional<std::string> value = ReadValue(path_, section, key, bufferSize);
    if (!value) {
        return std::string(defaultValue.substr(0, bufferSize - 1));
    }
    return std::move(*value);
}

bool CConfig::WriteInt(std::string_view section, std::string_view key, int value) const {
    return WriteString(section, key, std::to_string(value));
}

bool CConfig::WriteString(std::string_view section, std::string_view key,
                          std::string_view text) const {
    section = TrimIniBlanks(section);
    key = TrimIniBlanks(key);
    if (path_.empty() || !IsStorableIniEntry(section, key, text)) {
        return false;
    }
    std::string bytes;
    const platform::FileReadStatus status = platform::ReadWholeFile(path_, bytes, kMaxIniFileBytes);
    if (status == platform::FileReadStatus::Failed) {
        return false; // never replace a file that we could not read
    }
    IniFileText file = DecodeIniFile(bytes);
    if (!SetIniValue(file.text, section, key, text)) {
        return true; // the file holds that value already
    }
    return platform::ReplaceWholeFile(path_, EncodeIniFile(file));
}
