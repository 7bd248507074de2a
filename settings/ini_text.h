#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace settings {

// The INI layout of the profile functions, on a file's text. A line is ended by CR LF, LF or a
// lone CR. A line whose first non-blank character is '[' and that has a ']' opens the section
// named between the '[' and its last ']'. Any other non-blank line is an entry: the key before the
// first '=' and the value after it, or a key alone when there is no '='. Names and values are
// trimmed of blanks (space, tab, vertical tab, form feed, Ctrl-Z) and end at a NUL byte. Lines
// before the first section belong to the section with the empty name. Names are compared without
// regard to ASCII letter case, and where a section or a key occurs twice, the first one counts.

// `text` without the blanks that surround names and values.
std::string_view TrimIniBlanks(std::string_view text);

// The value of `key` in `section`, trimmed but still with any quotes. Nothing when the section or
// the key is missing, or when the key's line has no '='.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// A trimmed value without the pair of equal quotes (' or ") that may enclose it.
std::string_view UnquoteIniValue(std::string_view value);

// Whether `section`, `key` and `value` can be stored so that reading them gives `value` back.
// Names are given already trimmed. A section needs a name without line breaks and NULs; a key
// needs one without '=', line breaks and NULs that does not start with '['; a value must fit
// on its line and into the readers' buffer (at most `kMaxIniValueLength` characters).
constexpr std::size_t kMaxIniValueLength = 32766;
bool IsStorableIniEntry(std::string_view section, std::string_view key, std::string_view value);

// Stores key=value in `section` of `text`: in place of the key's first line in the section's
// first occurrence (keeping the key as the file spells it), else after the section's last
// non-blank line, else in a new section at the end. New lines end like the file's first line
// (CR LF in a file without line ends). Everything else stays byte for byte. Returns false when
// the text already held that very value and was left unchanged. The entry must be storable.
bool SetIniValue(std::string& text, std::string_view section, std::string_view key,
                 std::string_view value);

} // namespace settings
