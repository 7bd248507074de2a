#pragma once

#include <string_view>

namespace settings {

// Reads a value's text as a signed 32-bit number the way the profile functions do: leading
// control characters and blanks are skipped, one sign is allowed, "0x", "0o" and "0b" (lower
// case only) select base 16, 8 and 2, digits are taken up to the first character that is not
// one, and the result wraps around modulo 2^32. Text without digits gives 0.
int ParseProfileInt(std::string_view text);

} // namespace settings
