/*
 * Turns a setting's text into an int in a single pass over blanks, sign, base prefix and digits.
 * Errors are not reported: parsing stops at the first character that does not fit, and the number
 * so far is the result.
 */
#include "settings/profile_int.h"

#include <cstdint>

namespace settings {

namespace {

// The value of `c` as a digit of `base`, or -1.
int DigitValue(char c, unsigned base) {
    int digit = -1;
    if (c >= '0' && c <= '9') {
        digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
    }
    // The digit must also be below the base, so 12f read as decimal gives 12.
    return digit >= 0 && static_cast<unsigned>(digit) < base ? digit : -1;
}

} // namespace

int ParseProfileInt(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && static_cast<unsigned char>(text[at]) >= 1 &&
           static_cast<unsigned char>(text[at]) <= ' ') {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    unsigned base = 10;
    // A character must follow the 0, so a lone 0 is read as a digit.
    if (at + 1 < text.size() && text[at] == '0') {
        const char marker = text[at + 1];
        base = marker == 'x' ? 16 : marker == 'o' ? 8 : marker == 'b' ? 2 : 10;
        if (base != 10) {
            at += 2;
        }
    }
    // Unsigned arithmetic makes overflow wrap instead of being undefined: 4294967295 comes out as
    // -1.
    std::uint32_t value = 0;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at], base);
        if (digit < 0) {
            break;
        }
        value = value * base + static_cast<std::uint32_t>(digit);
    }
    if (negative) {
        value = 0u - value;
    }
    return static_cast<int>(value);
}

} // namespace settings
