#pragma once

#include "platform/types.h"
#include "recog/glyph_table_writer.h"
#include "recog/reading_profile.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace recog::testing {

constexpr platform::Colour kInk = platform::MakeColour(0xFE, 0xFE, 0xFE);
constexpr platform::Colour kBack = platform::MakeColour(0, 0, 0);

// A picture drawn as rows of '#' (ink) and '.' (background), all rows as wide as the first.
inline screen::CxImage Picture(const std::vector<std::string>& rows, platform::Colour ink = kInk,
                               platform::Colour background = kBack) {
    screen::CxImage image;
    if (rows.empty() || rows[0].empty()) {
        return image;
    }
    image.Create(static_cast<std::uint32_t>(rows[0].size()),
                 static_cast<std::uint32_t>(rows.size()), 24);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[0].size(); ++x) {
            const bool isInk = x < rows[y].size() && rows[y][x] == '#';
            image.SetPixelColour(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y),
                                 isInk ? ink : background);
        }
    }
    return image;
}

// A small test font, 3 x 5, without border columns.
inline const std::vector<std::string> kOne = {".#.", "##.", ".#.", ".#.", "###"};
inline const std::vector<std::string> kTwo = {"###", "..#", "###", "#..", "###"};
inline const std::vector<std::string> kFour = {"#.#", "#.#", "###", "..#", "..#"};

// The glyph with a blank column on each side, as the reader cuts it.
inline std::vector<std::string> Boxed(const std::vector<std::string>& glyph) {
    std::vector<std::string> rows;
    for (const std::string& row : glyph) {
        rows.push_back("." + row + ".");
    }
    return rows;
}

// Glyphs side by side, `blank` background columns between them, `margin` columns left and right
// and `rowMargin` rows above and below.
inline std::vector<std::string> Line(const std::vector<std::vector<std::string>>& glyphs,
                                     std::size_t blank = 1, std::size_t margin = 1,
                                     std::size_t rowMargin = 1) {
    std::vector<std::string> rows(5, std::string(margin, '.'));
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        for (std::size_t y = 0; y < 5; ++y) {
            rows[y] += glyphs[i][y] + std::string(i + 1 < glyphs.size() ? blank : 0, '.');
        }
    }
    for (std::string& row : rows) {
        row += std::string(margin, '.');
    }
    const std::string blankRow(rows[0].size(), '.');
    rows.insert(rows.begin(), rowMargin, blankRow);
    rows.insert(rows.end(), rowMargin, blankRow);
    return rows;
}

inline GlyphSample Sample(const std::vector<std::string>& glyph, char character) {
    return GlyphSample{Picture(Boxed(glyph)), kBack, character};
}

// A table whose large set knows the test font's 1, 2 and 4.
inline std::vector<std::int32_t> TestFontTable() {
    std::vector<GlyphSetSamples> sets(1);
    sets[0].setId = kLargeDigitSet;
    sets[0].reserved = 1;
    sets[0].glyphs = {Sample(kOne, '1'), Sample(kTwo, '2'), Sample(kFour, '4')};
    return BuildGlyphTable(sets);
}

} // namespace recog::testing
