#pragma once

// A stand-in for the game's large digits while measuring: seven-segment digits in glyph boxes
// of the table's sizes (12 to 24 columns with their borders, 24 to 29 rows), as many variants
// per digit as the large set holds, so that matching does the work it does on the real table.

#include "platform/types.h"
#include "recog/glyph_table_writer.h"
#include "recog/reading_profile.h"
#include "screen/image/cx_image.h"

#include <array>
#include <cstdint>
#include <vector>

namespace recog::bench {

// Templates per digit 0 to 9 in the large set.
constexpr std::array<int, 10> kVariantsPerDigit = {5, 6, 7, 6, 7, 15, 8, 8, 10, 8};

// Segments a (top), b (top right), c (bottom right), d (bottom), e (bottom left), f (top left),
// g (middle) of each digit.
constexpr std::array<const char*, 10> kSegments = {
    "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};

struct DigitShape {
    int width = 14;  // ink columns
    int height = 24; // ink rows
    int stroke = 3;
};

inline DigitShape VariantShape(int variant) {
    return DigitShape{10 + (variant % 6) * 2, 24 + variant % 6, 2 + variant % 3};
}

// Draws the digit with its top-left ink corner at (left, top).
inline void DrawDigit(screen::CxImage& image, int digit, const DigitShape& shape, int left, int top,
                      platform::Colour ink) {
    const auto fill = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                image.SetPixelColour(left + x, top + y, ink);
            }
        }
    };
    const int w = shape.width - 1;
    const int h = shape.height - 1;
    const int t = shape.stroke - 1;
    const int middle = h / 2;
    for (const char* segment = kSegments[static_cast<std::size_t>(digit)]; *segment != 0;
         ++segment) {
        switch (*segment) {
        case 'a':
            fill(0, 0, w, t);
            break;
        case 'b':
            fill(w - t, 0, w, middle);
            break;
        case 'c':
            fill(w - t, middle, w, h);
            break;
        case 'd':
            fill(0, h - t, w, h);
            break;
        case 'e':
            fill(0, middle, t, h);
            break;
        case 'f':
            fill(0, 0, t, middle);
            break;
        default:
            fill(0, middle - t / 2, w, middle - t / 2 + t);
            break;
        }
    }
}

// The glyph box of a digit: a blank column on each side, trimmed to the ink rows.
inline screen::CxImage DigitBox(int digit, const DigitShape& shape, platform::Colour ink,
                                platform::Colour background) {
    screen::CxImage box;
    box.Create(static_cast<std::uint32_t>(shape.width + 2),
               static_cast<std::uint32_t>(shape.height), 24);
    for (std::uint32_t y = 0; y < box.Height(); ++y) {
        for (std::uint32_t x = 0; x < box.Width(); ++x) {
            box.SetPixelColour(x, y, background);
        }
    }
    DrawDigit(box, digit, shape, 1, 0, ink);
    return box;
}

// A table whose large set holds every variant of every digit.
inline std::vector<std::int32_t> SegmentFontTable() {
    std::vector<GlyphSetSamples> sets(1);
    sets[0].setId = kLargeDigitSet;
    sets[0].reserved = 1;
    for (int digit = 0; digit < 10; ++digit) {
        for (int variant = 0; variant < kVariantsPerDigit[static_cast<std::size_t>(digit)];
             ++variant) {
            sets[0].glyphs.push_back(
                GlyphSample{DigitBox(digit, VariantShape(variant), 0xFFFFFF, 0), 0,
                            static_cast<char>('0' + digit)});
        }
    }
    return BuildGlyphTable(sets);
}

} // namespace recog::bench
