#include "recog/binarise.h"
#include "recog/glyph_split.h"
#include "recog/ink_mask.h"
#include "recog/text_recog.h"
#include "tests/recog/glyph_pictures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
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

namespace reference {

// The reading as a cut picture walks it: keyed to two colours, split at blank columns, each
// glyph trimmed, cut out and matched as run lengths.
std::string Read(const TextRecog& recogniser, screen::CxImage image, platform::Colour ink,
                 platform::Colour back, std::int32_t tolerance, std::int32_t gap) {
    recog::BinariseByColour(image, ink, back, tolerance);
    std::string text;
    if (!image.IsValid()) {
        return text;
    }
    const auto height = static_cast<std::int32_t>(image.Height());
    const std::vector<std::uint8_t> columns = recog::InkColumns(image, ink);
    for (std::int64_t x = 0;;) {
        const std::int32_t start = recog::FindGlyphStart(columns, static_cast<std::int32_t>(x));
        const std::int32_t end = start < 0 ? -1 : recog::FindGlyphEnd(columns, start + 1);
        if (end < 0) {
            return text;
        }
        const auto first = recog::FindFirstPixel(image, ink, start, end - 1, 0, height - 2, false);
        const auto last = recog::FindFirstPixel(image, ink, start, end - 1, 0, height - 2, true);
        const screen::CxImage box = recog::CropImage(image, start, first.y >= 0 ? first.y : 0, end,
                                                     first.y >= 0 ? last.y : height - 1);
        text += recogniser.MatchGlyph(box, back, false);
        x = std::int64_t{end} + std::max(gap, 0) - 1;
        if (x >= static_cast<std::int64_t>(image.Width())) {
            return text;
        }
    }
}

} // namespace reference

// Noisy lines of glyphs, some wider than a 64-bit row, read in place from colour words and from
// a cut picture, against the run-length reading.
TEST(TextRecogDifferentialTest, ReadsInPlaceAndFromPicturesAsTheRunLengthReading) {
    const std::vector<std::string> bar(5, std::string(70, '#'));
    std::vector<recog::GlyphSetSamples> sets(1);
    sets[0].setId = recog::kLargeDigitSet;
    sets[0].reserved = 1;
    sets[0].glyphs = {Sample(kOne, '1'), Sample(kTwo, '2'), Sample(kFour, '4'), Sample(bar, '7')};
    const std::vector<std::int32_t> table = recog::BuildGlyphTable(sets);
    recog::GlyphLearning learning;
    TextRecog recogniser{learning, table};
    recogniser.Configure(platform::kNoWindow, 0, 0, recog::kLargeDigitSet);

    std::mt19937 random(2024);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::vector<std::string>> glyphs = {kOne, kTwo, kFour, bar};
    const std::int32_t tolerances[] = {-1, 0, 5, 25, 255, 400};
    int readings = 0;
    for (int round = 0; round < 600; ++round) {
        std::vector<std::vector<std::string>> line;
        for (int i = below(4); i > 0; --i) {
            line.push_back(glyphs[static_cast<std::size_t>(below(below(8) == 0 ? 4 : 3))]);
        }
        const std::vector<std::string> rows =
            Line(line, static_cast<std::size_t>(below(3)), static_cast<std::size_t>(below(3)),
                 static_cast<std::size_t>(below(3)));
        const auto width = static_cast<std::uint32_t>(rows[0].size());
        const auto height = static_cast<std::uint32_t>(rows.size());
        const platform::Colour back = below(10) == 0 ? kInk : kBack;
        // Ink near the key's edge and stray pixels; the words around the view hold ink.
        const std::size_t stride = width + 5;
        std::vector<std::uint32_t> words(stride * (height + 2), kInk);
        screen::CxImage picture;
        if (width == 0 || !picture.Create(width, height, 24)) {
            continue;
        }
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < width; ++x) {
                const auto jitter = [&](std::uint8_t c) {
                    return static_cast<std::uint8_t>(std::clamp(c - below(31) + 15, 0, 255));
                };
                platform::Colour colour = rows[y][x] == '#' ? kInk : back;
                if (rows[y][x] == '#' || below(20) == 0) {
                    colour =
                        MakeColour(jitter(platform::RedOf(kInk)), jitter(platform::GreenOf(kInk)),
                                   jitter(platform::BlueOf(kInk))) |
                        (static_cast<std::uint32_t>(below(256)) << 24);
                }
                words[(y + 1) * stride + x + 2] = colour;
                picture.SetPixelColour(x, y, colour & 0xFFFFFF);
            }
        }
        const recog::ColourView view{words.data() + stride + 2, width, height, stride};
        for (const std::int32_t tolerance : tolerances) {
            const std::string expected =
                reference::Read(recogniser, picture, kInk, back, tolerance, 1);
            EXPECT_EQ(recogniser.ReadColours(view, kInk, back, false, tolerance, 1, true), expected)
                << "round " << round << ", tolerance " << tolerance;
            EXPECT_EQ(recogniser.ReadText(picture, kInk, back, false, tolerance, 1, true), expected)
                << "round " << round << ", tolerance " << tolerance;
            readings += expected.find_first_not_of('.') != std::string::npos ? 1 : 0;
        }
    }
    EXPECT_GT(readings, 50); // the lines do not all come out blank
}
