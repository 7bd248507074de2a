#include "recog/glyph_table_writer.h"
#include "recog/glyph_templates.h"
#include "recog/text_recog.h"
#include "tests/recog/glyph_pictures.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace recog::testing;

namespace {

// The first template of the small digits: a 7 nine rows high, in its glyph box.
const std::vector<std::string> kSmallSeven = {".#####.", ".....#.", "....#..", "...##..", "...#...",
                                              "...#...", "..#....", "..#....", "..#...."};

// The built-in table (learnt from the practice game's digits by tolvin-glyph-learner, which a
// separate test reruns against the committed source) opens with the reference '7' and holds a
// well-formed section for each digit set.
TEST(GlyphTemplatesTest, TheBuiltInTableOpensWithTheSmallSevenAndHoldsBothSets) {
    const std::vector<std::int32_t> table(recog::GlyphTemplates.begin(),
                                          recog::GlyphTemplates.end());
    const std::vector<std::int32_t> start = {2001, 75, 0, 1, 5, 1, 0, 5, 1, 1, 0, 4, 1, 2,
                                             0,    3,  2, 2, 0, 3, 1, 3, 0, 3, 1, 3, 0, 2,
                                             1,    4,  0, 2, 1, 4, 0, 2, 1, 4, 0, -7};
    ASSERT_GE(table.size(), start.size());
    EXPECT_EQ(std::vector<std::int32_t>(table.begin(), table.begin() + start.size()), start);

    // The small '7' written again by the table writer is that same template.
    const recog::GlyphSample seven{Picture(kSmallSeven), kBack, '7'};
    const std::vector<std::int32_t> sevenTemplate = recog::MakeGlyphTemplate(seven);
    EXPECT_EQ(std::vector<std::int32_t>(table.begin() + 3, table.begin() + start.size()),
              sevenTemplate);

    // Each section: its id, threshold 75, its reserved value, templates ending in the codes of
    // '0' to '9' (each digit at least once), then the section end.
    std::size_t at = 0;
    for (const auto& [setId, reserved] : {std::pair{2001, 0}, std::pair{2004, 1}}) {
        ASSERT_LT(at + 3, table.size());
        EXPECT_EQ(table[at], setId);
        EXPECT_EQ(table[at + 1], recog::kTemplateThreshold);
        EXPECT_EQ(table[at + 2], reserved);
        std::set<std::int32_t> codes;
        for (at += 3; at < table.size() && table[at] != recog::kSectionEnd; ++at) {
            if (table[at] < 0) {
                codes.insert(table[at]);
            }
        }
        ASSERT_LT(at, table.size()) << "section " << setId << " has no end";
        EXPECT_EQ(codes, (std::set<std::int32_t>{-9999, -1, -2, -3, -4, -5, -6, -7, -8, -9}))
            << "section " << setId;
        ++at;
    }
    EXPECT_EQ(at, table.size());
}

TEST(GlyphTemplatesTest, TheSmallSevenIsReadFromAScorePicture) {
    recog::GlyphLearning learning;
    recog::TextRecog recogniser{learning};
    recogniser.Configure(platform::kNoWindow, 0, 0, recog::kScoreProfile.glyphSet);

    // White on black with anti-aliasing grey beyond the tolerance, a blank row above and below.
    std::vector<std::string> rows = kSmallSeven;
    rows.insert(rows.begin(), std::string(7, '.'));
    rows.push_back(std::string(7, '.'));
    for (std::string& row : rows) {
        row = ".." + row + "..";
    }
    screen::CxImage picture = Picture(rows, platform::MakeColour(0xF0, 0xF0, 0xF0));
    picture.SetPixelColour(2, 0, platform::MakeColour(0xD0, 0xD0, 0xD0));
    EXPECT_EQ(recogniser.ReadText(picture, recog::kScoreProfile), "7");
}

} // namespace
