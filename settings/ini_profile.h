#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

// The reads and writes of the profile functions, on the bytes of one INI file (in any of the
// encodings of ini_encoding.h). CConfig puts file access around them.

// The key's value, trimmed and unquoted, as it comes back in a buffer of `bufferSize`
// characters (at most bufferSize - 1 of them); nothing when the section or the key is missing or
// the key's line has no '='.
std::optional<std::string> ReadIniValue(std::string_view fileBytes, std::string_view section,
                                        std::string_view key, std::size_t bufferSize);

// The key's value as a number (see ParseProfileInt), of which only the first 29 characters
// count; `defaultValue` when the value is missing or empty.
int ReadIniInt(std::string_view fileBytes, std::string_view section, std::string_view key,
               int defaultValue);

enum class IniWriteResult {
    Stored,        // the bytes now hold the value
    AlreadyStored, // they held it before and are unchanged
    Refused,       // the names or the value cannot be stored (see IsStorableIniEntry)
};

// Stores key=value in the section (names trimmed), see SetIniValue.
IniWriteResult WriteIniValue(std::string& fileBytes, std::string_view section, std::string_view key,
                             std::string_view value);

} // namespace settings
