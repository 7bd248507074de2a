#include "settings/config.h"

#include "platform/executable_path.h"
#include "platform/whole_file.h"
#include "settings/ini_profile.h"
#include "settings/program_paths.h"

#include <optional>
#include <string>
#include <utility>

namespace settings {

namespace {

// Larger files are not INI files of ours; reading them could exhaust the memory.
constexpr std::size_t kMaxIniFileBytes = 64u << 20;

// The file's bytes, or nothing when there is no usable path or no readable file.
std::optional<std::string> ReadIniFile(const std::string& path) {
    std::string bytes;
    if (path.empty() ||
        platform::ReadWholeFile(path, bytes, kMaxIniFileBytes) != platform::FileReadStatus::Ok) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

CConfig::CConfig() : path_(IniPathBeside(platform::ExecutablePath())) {}

CConfig::CConfig(std::string_view iniPath)
    : path_(iniPath.size() < kMaxIniPathBytes ? std::string(iniPath) : std::string()) {}

int CConfig::ReadInt(std::string_view section, std::string_view key, int defaultValue) const {
    const std::optional<std::string> bytes = ReadIniFile(path_);
    return bytes ? ReadIniInt(*bytes, section, key, defaultValue) : defaultValue;
}

std::string CConfig::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue, std::size_t bufferSize) const {
    if (bufferSize == 0) {
        return {};
    }
    const std::optional<std::string> bytes = ReadIniFile(path_);
    std::optional<std::string> value;
    if (bytes) {
        value = ReadIniValue(*bytes, section, key, bufferSize);
    }
    return value ? std::move(*value) : std::string(defaultValue.substr(0, bufferSize - 1));
}

bool CConfig::WriteInt(std::string_view section, std::string_view key, int value) const {
    return WriteString(section, key, std::to_string(value));
}

bool CConfig::WriteString(std::string_view section, std::string_view key,
                          std::string_view text) const {
    const IniEntry entry{section, key, std::string(text)};
    return WriteStrings(std::span(&entry, 1));
}

bool CConfig::WriteStrings(std::span<const IniEntry> entries) const {
    if (path_.empty()) {
        return false;
    }
    std::string bytes;
    const platform::FileReadStatus status = platform::ReadWholeFile(path_, bytes, kMaxIniFileBytes);
    if (status == platform::FileReadStatus::Failed) {
        return false; // never replace a file that could not be read
    }
    bool changed = false;
    for (const IniEntry& entry : entries) {
        switch (WriteIniValue(bytes, entry.section, entry.key, entry.text)) {
        case IniWriteResult::Stored:
            changed = true;
            break;
        case IniWriteResult::AlreadyStored:
            break;
        case IniWriteResult::Refused:
            return false;
        }
    }
    return !changed || platform::ReplaceWholeFile(path_, bytes);
}

} // namespace settings
