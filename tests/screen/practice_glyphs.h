#pragma once

#include "game/digit_font.h"
#include "recog/glyph_table_writer.h"
#include "recog/reading_profile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace screen::testing {

// A digit of the game's fonts as the reader cuts it: a blank column on each side, the rows from
// the first to the last that hold ink.
inline recog::GlyphSample DigitSample(char character, int width, int height,
                                      const std::function<bool(int, int)>& ink) {
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (ink(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    recog::GlyphSample sample;
    sample.box.Create(static_cast<std::uint32_t>(width + 2),
                      static_cast<std::uint32_t>(bottom - top + 1), 24);
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < width + 2; ++x) {
            const bool on = x >= 1 && x <= width && ink(x - 1, y);
            sample.box.SetPixelColour(static_cast<std::uint32_t>(x),
                                      static_cast<std::uint32_t>(y - top), on ? 0xFFFFFFu : 0u);
        }
    }
    sample.character = character;
    return sample;
}

// A digit template table made from the practice game's own fonts, both styles of each. Digit d
// reads as characters[d], so that a test can make the reader see other characters.
inline std::vector<std::int32_t> PracticeGlyphTable(std::string_view characters = "0123456789") {
    recog::GlyphSetSamples small{recog::kSmallDigitSet, 0, "small digits", {}};
    recog::GlyphSetSamples large{recog::kLargeDigitSet, 1, "large digits", {}};
    for (int digit = 0; digit <= 9; ++digit) {
        const char character = characters[static_cast<std::size_t>(digit)];
        for (const auto style : {game::SmallDigitStyle::Regular, game::SmallDigitStyle::Bold}) {
            small.glyphs.push_back(
                DigitSample(character, game::SmallDigitWidth(style), game::kSmallDigitHeight,
                            [&](int x, int y) { return game::SmallDigitInk(digit, style, x, y); }));
        }
        for (const auto style :
             {game::LargeDigitStyle::Regular, game::LargeDigitStyle::Alternate}) {
            large.glyphs.push_back(
                DigitSample(character, game::LargeDigitWidth(digit, style), game::kLargeDigitHeight,
                            [&](int x, int y) { return game::LargeDigitInk(digit, style, x, y); }));
        }
    }
    const recog::GlyphSetSamples sets[] = {small, large};
    return recog::BuildGlyphTable(sets);
}

} // namespace screen::testing
