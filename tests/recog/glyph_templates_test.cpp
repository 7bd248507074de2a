#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_desktop.h"
#include "recog/glyph_table_writer.h"
#include "recog/glyph_templates.h"
#include "recog/text_recog.h"
#include "tests/recog/glyph_pictures.h"
#include "tests/settings/temp_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace recog::testing;

namespace {

// The first template of the small digits: a 7 nine rows high, in its glyph box.
const std::vector<std::string> kSmallSeven = {".#####.", ".....#.", "....#..", "...##..", "...#...",
                                              "...#...", "..#....", "..#....", "..#...."};

// The pictures the built-in table is made from.
std::vector<recog::GlyphSetSamples> BuiltInSamples() {
    std::vector<recog::GlyphSetSamples> sets(2);
    sets[0].setId = recog::kSmallDigitSet;
    sets[0].reserved = 0;
    sets[0].name = "small digits";
    sets[0].glyphs = {recog::GlyphSample{Picture(kSmallSeven), kBack, '7'}};
    sets[1].setId = recog::kLargeDigitSet;
    sets[1].reserved = 1;
    sets[1].name = "large digits";
    return sets;
}

TEST(GlyphTemplatesTest, RegeneratingTheTableGivesTheCommittedSource) {
    const std::vector<recog::GlyphSetSamples> sets = BuiltInSamples();
    const std::string source = recog::WriteGlyphTemplateSource(sets);
    EXPECT_EQ(ReadBytes(TOLVIN_SOURCE_DIR "/recog/glyph_templates.cpp"), source) << source;

    const std::vector<std::int32_t> table = recog::BuildGlyphTable(sets);
    EXPECT_EQ(std::vector<std::int32_t>(recog::GlyphTemplates.begin(), recog::GlyphTemplates.end()),
              table);
    const std::vector<std::int32_t> start = {2001, 75, 0, 1, 5, 1, 0, 5, 1, 1, 0, 4,  1,   2,
                                             0,    3,  2, 2, 0, 3, 1, 3, 0, 3, 1, 3,  0,   2,
                                             1,    4,  0, 2, 1, 4, 0, 2, 1, 4, 0, -7, 2000};
    EXPECT_EQ(std::vector<std::int32_t>(table.begin(), table.begin() + start.size()), start);
}

TEST(GlyphTemplatesTest, TheSmallSevenIsReadFromAScorePicture) {
    platform::sim::SimClock clock;
    platform::sim::SimDesktop desktop{clock, 100, 100};
    screen::Capture capture{desktop.Windows(), desktop.Screen(), desktop.Resources()};
    recog::GlyphLearning learning;
    recog::TextRecog recogniser{capture, learning};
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
    const recog::ReadingProfile& score = recog::kScoreProfile;
    EXPECT_EQ(recogniser.ReadTextInImage(picture, score.ink, score.background, score.learning,
                                         score.tolerance, score.gap, score.trim),
              "7");
}

} // namespace
