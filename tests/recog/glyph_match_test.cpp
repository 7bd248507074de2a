#include "recog/glyph_match.h"
#include "recog/glyph_templates.h"
#include "recog/run_length_code.h"
#include "tests/recog/glyph_pictures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using recog::EncodeGlyph;
using recog::FindGlyphSection;
using recog::kLargeDigitSet;
using recog::kSmallDigitSet;
using recog::MatchGlyphCode;
using namespace recog::testing;

namespace {

// The code of one row of `ink` ink pixels followed by background up to `width`.
std::vector<std::int32_t> RowCode(int ink, int width) {
    return EncodeGlyph(Picture({std::string(ink, '#') + std::string(width - ink, '.')}), kBack);
}

// A template of the row with the character's code at its end.
std::vector<std::int32_t> RowTemplate(int ink, int width, std::int32_t characterCode) {
    std::vector<std::int32_t> code = RowCode(ink, width);
    code.back() = characterCode;
    return code;
}

std::vector<std::int32_t> Section(std::int32_t setId,
                                  const std::vector<std::vector<std::int32_t>>& templates) {
    std::vector<std::int32_t> table = {setId, 75, 1};
    for (const auto& templ : templates) {
        table.insert(table.end(), templ.begin(), templ.end());
    }
    table.push_back(recog::kSectionEnd);
    return table;
}

TEST(GlyphMatchTest, EveryTemplateReadsItsOwnPicture) {
    const std::vector<std::int32_t> table = TestFontTable();
    const std::pair<std::vector<std::string>, char> glyphs[] = {
        {kOne, '1'}, {kTwo, '2'}, {kFour, '4'}};
    for (const auto& [glyph, character] : glyphs) {
        const std::vector<std::int32_t> code = EncodeGlyph(Picture(Boxed(glyph)), kBack);
        EXPECT_EQ(MatchGlyphCode(code, table, kLargeDigitSet, false), character);
        EXPECT_EQ(MatchGlyphCode(code, table, kLargeDigitSet, true), character);
        EXPECT_EQ(MatchGlyphCode(code, table, kSmallDigitSet, false), '.') << "other set";
    }
}

TEST(GlyphMatchTest, ThresholdAndOrderDecide) {
    // A template of 100 ink pixels; the glyph's score is its own ink count.
    const std::vector<std::int32_t> hundred = Section(kLargeDigitSet, {RowTemplate(100, 102, -3)});
    struct Case {
        int glyphInk;
        bool learning;
        char read;
    };
    const Case cases[] = {{75, false, '3'}, {74, false, '.'}, {100, false, '3'},
                          {99, true, '.'},  {100, true, '3'}, {0, false, '.'}};
    for (const Case& c : cases) {
        EXPECT_EQ(MatchGlyphCode(RowCode(c.glyphInk, 102), hundred, kLargeDigitSet, c.learning),
                  c.read)
            << c.glyphInk << (c.learning ? " learning" : "");
    }

    // Equal scores: the earlier template stays; a strictly better later one wins.
    const std::vector<std::int32_t> glyph = RowCode(80, 102);
    EXPECT_EQ(MatchGlyphCode(
                  glyph,
                  Section(kLargeDigitSet, {RowTemplate(90, 102, -5), RowTemplate(90, 102, -6)}),
                  kLargeDigitSet, false),
              '5');
    EXPECT_EQ(MatchGlyphCode(
                  glyph,
                  Section(kLargeDigitSet, {RowTemplate(90, 102, -5), RowTemplate(85, 102, -9999)}),
                  kLargeDigitSet, false),
              '0');
}

TEST(GlyphMatchTest, SectionsAreFoundByTheirIdAndEndAtTheirEnd) {
    std::vector<std::int32_t> table = Section(kSmallDigitSet, {RowTemplate(4, 6, -1)});
    const std::vector<std::int32_t> large = Section(kLargeDigitSet, {RowTemplate(5, 6, -2)});
    table.insert(table.end(), large.begin(), large.end());

    EXPECT_EQ(MatchGlyphCode(RowCode(5, 6), table, kSmallDigitSet, false), '1'); // 4 of 5
    EXPECT_EQ(MatchGlyphCode(RowCode(5, 6), table, kLargeDigitSet, false), '2');
    EXPECT_EQ(MatchGlyphCode(RowCode(5, 6), table, 2002, false), '.');

    // Without its section end the section runs to the table's end; an unterminated template
    // at the end is no template.
    const std::vector<std::int32_t> open = {kLargeDigitSet, 75, 1, 0, 5, 1, 0, -4, 0, 5};
    EXPECT_EQ(MatchGlyphCode(RowCode(5, 6), open, kLargeDigitSet, false), '4');
    EXPECT_FALSE(
        FindGlyphSection(std::vector<std::int32_t>{1, kLargeDigitSet, 75}, kLargeDigitSet));
}

TEST(GlyphMatchTest, TheBuiltInTableHasBothSections) {
    const std::span<const std::int32_t> table = recog::GlyphTemplates;
    const auto small = FindGlyphSection(table, kSmallDigitSet);
    const auto large = FindGlyphSection(table, kLargeDigitSet);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->threshold, 75);
    EXPECT_EQ(large->threshold, 75);
    ASSERT_FALSE(small->templates.empty());
    EXPECT_EQ(small->templates[0].character, '7');
    EXPECT_EQ(small->templates[0].ink, 14);
    const auto largeId = std::find(table.begin(), table.end(), kLargeDigitSet);
    EXPECT_EQ(table[2], 0);       // reserved value of the small set
    EXPECT_EQ(*(largeId + 2), 1); // and of the large set
    EXPECT_EQ(table.back(), recog::kSectionEnd);
}

} // namespace
