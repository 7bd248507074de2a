#include "recog/glyph_hash.h"

#include <array>

namespace recog {

namespace {

// The standard CRC-32 table of the reflected polynomial 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 1) != 0 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        }
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

} // namespace

std::uint32_t GlyphHash(const screen::CxImage& box) {
    std::uint32_t hash = 0xFFFFFFFFu;
    if (!box.IsValid() || box.BitsPerPixel() != 24) {
        return hash;
    }
    for (std::uint32_t y = 0; y < box.Height(); ++y) {
        const std::uint8_t* bytes = box.Row(y);
        for (std::size_t i = 0; i < 3 * std::size_t{box.Width()}; ++i) {
            hash = ~(kCrcTable[(hash ^ bytes[i]) & 0xFFu] ^ (hash >> 8));
        }
    }
    return hash;
}

} // namespace recog
