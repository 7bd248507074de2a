#include "recog/text_recog.h"
#include "tests/recog/glyph_pictures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::MakeColour;
using platform::WindowHandle;
using recog::TextRecog;
using namespace recog::testing;

namespace {

struct TextRecogTest : ::testing::Test {
    recog::GlyphLearning learning;
    std::vector<std::int32_t> table = TestFontTable();
    TextRecog recogniser{learning, table};

    TextRecogTest() { recogniser.Configure(platform::kNoWindow, 0, 0, recog::kLargeDigitSet); }

    std::string Read(const std::vector<std::string>& rows, std::int32_t gap = 1, bool trim = true) {
        return recogniser.ReadText(Picture(rows), kInk, kBack, false, 5, gap, trim);
    }
};

TEST_F(TextRecogTest, SplitsMatchesAndSkipsGlyphsCutByTheEdges) {
    struct Case {
        std::vector<std::string> rows;
        std::int32_t gap;
        std::string text;
    };
    const std::vector<std::string> unknown = {"#.#", ".#.", "#.#", ".#.", "#.#"};
    const Case cases[] = {
        {Line({kOne, kTwo}), 1, "12"},
        {Line({kOne, kTwo}, 3, 4), 1, "12"},
        {Line({kTwo, kOne, kFour}, 1, 1), 1, "214"},
        {Line({kOne, kTwo}, 1, 0), 1, ""}, // both cut by an edge
        {Line({kOne, kTwo, kFour}, 1, 0), 1, "2"},
        // Without a blank row below, the trim leaves out the last row: the 1 and the 2 lose
        // too much of their ink, the 4 only one pixel.
        {Line({kOne, kTwo, kFour}, 1, 1, 0), 1, "..4"},
        {Line({kFour, unknown, kOne}), 1, "4.1"},
        {Line({kOne, kTwo, kFour}), 3, "14"}, // the next search starts inside the 2
        {Line({kOne, kTwo}), 0, "12"},
        {Line({kOne, kTwo}), -7, "12"}, // never walks back
        {Line({kOne, kTwo}), 40, "1"},
        {Line({}, 1, 3), 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.rows, c.gap), c.text) << c.rows[0].size() << " wide, gap " << c.gap;
    }
}

TEST_F(TextRecogTest, TrimCutsTheGlyphToItsInkRowsButNeverSearchesTheLastRow) {
    // Three blank rows above the glyph: trimmed they vanish, untrimmed they shift it down.
    std::vector<std::string> rows = Line({kTwo});
    rows.insert(rows.begin(), 2, std::string(rows[0].size(), '.'));
    EXPECT_EQ(Read(rows, 1, true), "2");
    EXPECT_EQ(Read(rows, 1, false), ".");

    // Ink only in the last row: the trim search finds nothing and the glyph keeps every row.
    EXPECT_EQ(Read({".....", "..#..", "....."}, 1, true), ".");
    EXPECT_EQ(Read({".....", ".....", "..#.."}, 1, true), ".");
    EXPECT_EQ(Read({"..#.."}, 1, true), ".");
}

TEST_F(TextRecogTest, BadPicturesReadAsNothing) {
    EXPECT_EQ(recogniser.ReadText(screen::CxImage{}, kInk, kBack, false, 5, 1, true), "");
    EXPECT_EQ(Read({"....", "...."}), "");
    EXPECT_EQ(TextRecog::ParseNumber(""), 0);
}

TEST_F(TextRecogTest, ReadsAPictureWithAProfileAndKeepsTheConfiguration) {
    // The digits 1 and 2 in the reel's near-white, with a little noise within the tolerance.
    const screen::CxImage line = Picture(Line({kOne, kTwo}), MakeColour(0xFA, 0xFE, 0xFF));

    const WindowHandle game = 42;
    recogniser.Configure(game, 7, 8, recog::kLargeDigitSet);
    EXPECT_EQ(recogniser.Window(), game);
    EXPECT_EQ(recogniser.OriginX(), 7);
    EXPECT_EQ(recogniser.OriginY(), 8);

    const std::string text = recogniser.ReadText(line, recog::kReelNumberProfile);
    EXPECT_EQ(text, "12");
    EXPECT_EQ(TextRecog::ParseNumber(text), 12);
    // The card's grey ink is not in the picture.
    EXPECT_EQ(recogniser.ReadText(line, recog::kCardNumberProfile), "");
    // Another digit set knows none of these glyphs.
    recogniser.Configure(game, 0, 0, recog::kSmallDigitSet);
    EXPECT_EQ(recogniser.ReadText(line, recog::kReelNumberProfile), "..");
}

TEST(ParseNumberTest, TakesTheDigitsInOrderAndALeadingMinus) {
    const std::pair<std::string, std::int32_t> cases[] = {
        {"", 0},
        {".4", 4},
        {"-12", -12},
        {"12", 12},
        {"1.2", 12},
        {"..", 0},
        {"007", 7},
        {"4-", 4},
        {"-", 0},
        {".-5", 5},
        {"2147483647", 2147483647},
        {"4294967297", 1}, // too long: wraps around like 32-bit arithmetic
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(TextRecog::ParseNumber(text), value) << '"' << text << '"';
    }
}

TEST(ReadingProfileTest, FourProfiles) {
    struct Expected {
        const recog::ReadingProfile& profile;
        std::int32_t glyphSet;
        platform::Colour ink;
        std::int32_t tolerance;
    };
    const Expected cases[] = {
        {recog::kCardNumberProfile, 2004, MakeColour(0x4E, 0x4E, 0x4E), 5},
        {recog::kReelNumberProfile, 2004, MakeColour(0xFE, 0xFE, 0xFE), 5},
        {recog::kTokensWonProfile, 2001, MakeColour(0xFF, 0xFF, 0xFF), 25},
        {recog::kScoreProfile, 2001, MakeColour(0xFF, 0xFF, 0xFF), 25},
    };
    for (const Expected& c : cases) {
        EXPECT_EQ(c.profile.glyphSet, c.glyphSet);
        EXPECT_EQ(c.profile.ink, c.ink);
        EXPECT_EQ(c.profile.background, MakeColour(0, 0, 0));
        EXPECT_EQ(c.profile.tolerance, c.tolerance);
        EXPECT_EQ(c.profile.gap, 1);
        EXPECT_TRUE(c.profile.trim);
        EXPECT_FALSE(c.profile.learning);
    }
}

} // namespace
