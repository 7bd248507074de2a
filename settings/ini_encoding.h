#pragma once

#include <string>
#include <string_view>

namespace settings {

// How an INI file's bytes are laid out. Plain 8-bit text is the normal case; a file saved by an
// editor may start with a byte-order mark, for UTF-8 or for UTF-16 in either byte order.
enum class IniEncoding { Bytes, Utf8Bom, Utf16Le, Utf16Be };

// An INI file as 8-bit text. For a UTF-16 file the text is its UTF-8 form, with any unpaired
// surrogate kept in the same three-byte form, so that encoding it again gives back the very same
// bytes; names and values are then UTF-8.
struct IniFileText {
    IniEncoding encoding = IniEncoding::Bytes;
    std::string text;
    std::string trailingByte; // the odd last byte of a UTF-16 file, kept as it was
};

IniFileText DecodeIniFile(std::string_view bytes);

// The file's bytes: the byte-order mark, the text in the file's encoding and any odd last byte.
// For a UTF-16 file, bytes of the text that are not UTF-8 are taken as the characters U+0080 to
// U+00FF.
std::string EncodeIniFile(const IniFileText& file);

} // namespace settings
