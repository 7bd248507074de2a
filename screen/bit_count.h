#pragma once

#include <cstdint>

namespace screen {

// The number of set bits in `value`. The builds do not assume a processor with a population-count
// instruction, so std::popcount becomes a call into the compiler's support library; these counts
// sit in the innermost loops of the template search and the glyph match, where the call costs more
// than the dozen instructions below.
constexpr int CountBits(std::uint64_t value) {
    value -= (value >> 1) & 0x5555555555555555u;
    value = (value & 0x3333333333333333u) + ((value >> 2) & 0x3333333333333333u);
    value = (value + (value >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((value * 0x0101010101010101u) >> 56);
}

} // namespace screen
