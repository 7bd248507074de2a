#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace settings {

// One key=text line of a section, for a write of several values at once.
struct IniEntry {
    std::string_view section;
    std::string_view key;
    std::string text;
};

// The INI file of the settings, read and written the way the Windows profile functions do it,
// by our own code on every system. Every call reads the file afresh; nothing is cached. A write
// edits the file's text and puts the result in place of the old file in one step (see
// platform::ReplaceWholeFile), so the file is never torn. The object is created for one load or
// one save and destroyed right after.
class CConfig {
public:
    // The buffer size with which the program reads texts: values come back with at most one
    // character less.
    static constexpr std::size_t kStringBufferSize = 32767;

    // "PlayTolvin.ini" in the executable's folder.
    CConfig();
    // The INI file at `iniPath`. A path of kMaxIniPathBytes or more leaves the object without a
    // file.
    explicit CConfig(std::string_view iniPath);
    virtual ~CConfig() = default;

    // The file's path; empty when it could not be formed, and then every read gives its default
    // and every write fails.
    const std::string& Path() const { return path_; }

    // The key's value as a number (leading digits, a sign, base prefixes, wrapping modulo 2^32);
    // `defaultValue` when the file, the section or the key is missing or the value is empty; 0
    // for text that is not a number.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;

    // The key's value without the blanks around it and without a pair of enclosing quotes, cut
    // to bufferSize - 1 characters; `defaultValue` (cut alike) when the file, the section or the
    // key is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue,
                           std::size_t bufferSize = kStringBufferSize) const;

    // Writes `value` in decimal with WriteString.
    bool WriteInt(std::string_view section, std::string_view key, int value) const;

    // Stores key=text in the section, creating the file and the section when needed. False when
    // nothing was stored: no usable path, a name or a text that cannot be stored on one line (see
    // IsStorableIniEntry), a file that exists but cannot be read, or a failed write, which
    // leaves the old file as it was.
    bool WriteString(std::string_view section, std::string_view key, std::string_view text) const;

    // Stores every entry, in order, with one replacement of the file: either all of them reach
    // the disk or the old file stays as it was. False as WriteString, for any entry.
    bool WriteStrings(std::span<const IniEntry> entries) const;

private:
    std::string path_;
};

} // namespace settings
