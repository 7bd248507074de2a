#pragma once

#include <string>
#include <string_view>

namespace platform {

// The code points of a UTF-8 text. A byte that does not start a well-formed sequence (stray
// continuation bytes, truncated, overlong or surrogate forms, values above U+10FFFF) becomes
// one U+FFFD replacement character, and decoding goes on with the next byte.
std::u32string DecodeUtf8(std::string_view text);

} // namespace platform
