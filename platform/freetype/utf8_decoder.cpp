/*
 * Decodes UTF-8 in one forward pass: the lead byte gives a length and its first payload bits, each
 * continuation byte shifts in six more, and the finished value is range-checked before it is kept.
 * Bytes E2 82 AC start with 2, become 0x82, then 0x20AC.
 */
#include "platform/freetype/utf8_decoder.h"

#include <cstddef>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the sequence that `lead` starts and the bits it carries, or 0 for a byte that
// cannot start one.
std::size_t SequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    // C0 and C1 are left out because they could only begin overlong two-byte forms; the range
    // check below therefore needs no minimum for this length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        bits = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        bits = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t value = 0;
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]), value);
        bool wellFormed = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        // Rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
        const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        wellFormed = wellFormed && value >= smallest && value <= 0x10FFFF &&
                     !(value >= 0xD800 && value <= 0xDFFF);
        if (wellFormed) {
            codePoints.push_back(value);
            i += length;
        } else {
            codePoints.push_back(kReplacement);
            // Steps one byte, not `length`, so a valid character right after a broken lead is not
            // swallowed.
            ++i;
        }
    }
    return codePoints;
}

} // namespace platform
