/*
 * Works on one INI file held in memory as bytes: they are decoded to 8-bit text, the text is
 * searched or edited, and an edit is encoded back over the caller's bytes. The number read goes
 * through the string read, so it gets the same trimming, unquoting and cut. No disk access happens
 * here.
 */
#include "settings/ini_profile.h"

#include "settings/ini_encoding.h"
#include "settings/ini_text.h"
#include "settings/profile_int.h"

namespace settings {

namespace {

// The profile functions read a number through a buffer of this size.
constexpr std::size_t kIntBufferSize = 30;

} // namespace

std::optional<std::string> ReadIniValue(std::string_view fileBytes, std::string_view section,
                                        std::string_view key, std::size_t bufferSize) {
    const IniFileText file = DecodeIniFile(fileBytes);
    const std::optional<std::string_view> value = FindIniValue(file.text, section, key);
    if (!value || bufferSize == 0) {
        return std::nullopt;
    }
    // The quotes come off before the cut, and one place is kept for a terminator: a quoted abcdef
    // with a bufferSize of 4 gives abc.
    return std::string(UnquoteIniValue(*value).substr(0, bufferSize - 1));
}

int ReadIniInt(std::string_view fileBytes, std::string_view section, std::string_view key,
               int defaultValue) {
    const std::optional<std::string> value = ReadIniValue(fileBytes, section, key, kIntBufferSize);
    return value && !value->empty() ? ParseProfileInt(*value) : defaultValue;
}

IniWriteResult WriteIniValue(std::string& fileBytes, std::string_view section, std::string_view key,
                             std::string_view value) {
    section = TrimIniBlanks(section);
    key = TrimIniBlanks(key);
    if (!IsStorableIniEntry(section, key, value)) {
        return IniWriteResult::Refused;
    }
    IniFileText file = DecodeIniFile(fileBytes);
    if (!SetIniValue(file.text, section, key, value)) {
        return IniWriteResult::AlreadyStored;
    }
    // Refused and AlreadyStored return earlier, so they leave fileBytes untouched.
    fileBytes = EncodeIniFile(file);
    return IniWriteResult::Stored;
}

} // namespace settings
