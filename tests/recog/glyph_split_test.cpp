#include "recog/glyph_split.h"
#include "tests/recog/glyph_pictures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Point;
using recog::CropImage;
using recog::FindFirstPixel;
using recog::FindGlyphEnd;
using recog::FindGlyphStart;
using recog::testing::kInk;
using recog::testing::Picture;

namespace {

TEST(GlyphSplitTest, GlyphsStartAfterABlankColumnAndEndAtTheNext) {
    struct Case {
        std::string row;
        std::int32_t from;
        std::int32_t start;
        std::int32_t end; // FindGlyphEnd(start + 1) when start >= 0
    };
    const Case cases[] = {
        {"..##..#..", 0, 1, 4},
        {"..##..#..", 2, 5, 7}, // from inside the first glyph: it is skipped
        {"..##..#..", 4, 5, 7},
        {"..##..#..", 6, -1, 0}, // the last glyph touches the start column
        {"##..#", 0, 3, -1},     // touching the left edge: skipped; the right edge: not ended
        {"#####", 0, -1, 0},
        {".....", 0, -1, 0},
        {"..#..", -3, 1, 3}, // a start before the picture counts from column 0
        {"..#..", 9, -1, 0},
    };
    for (const Case& c : cases) {
        const screen::CxImage image = Picture({c.row, std::string(c.row.size(), '.')});
        const std::int32_t start = FindGlyphStart(image, kInk, c.from);
        EXPECT_EQ(start, c.start) << c.row << " from " << c.from;
        if (start >= 0) {
            EXPECT_EQ(FindGlyphEnd(image, kInk, start + 1), c.end) << c.row;
        }
    }
    // Ink in any row makes a column non-blank.
    const screen::CxImage tall = Picture({"....", "..#.", "....", ".#.."});
    EXPECT_EQ(FindGlyphStart(tall, kInk, 0), 0);
    EXPECT_EQ(FindGlyphEnd(tall, kInk, 1), 3);
}

TEST(GlyphSplitTest, FirstPixelScansRowsInTheGivenDirectionEachFromTheLeft) {
    const screen::CxImage image = Picture({".....", "...#.", ".#.#.", ".....", "#...."});
    EXPECT_EQ(FindFirstPixel(image, kInk, 0, 4, 0, 4, false), (Point{3, 1}));
    EXPECT_EQ(FindFirstPixel(image, kInk, 0, 4, 0, 4, true), (Point{0, 4}));
    EXPECT_EQ(FindFirstPixel(image, kInk, 0, 4, 0, 3, true), (Point{1, 2}));
    EXPECT_EQ(FindFirstPixel(image, kInk, 1, 2, 0, 3, false), (Point{1, 2}));
    EXPECT_EQ(FindFirstPixel(image, kInk, 4, 4, 0, 4, false), (Point{-1, -1}));
    EXPECT_EQ(FindFirstPixel(image, kInk, 0, 4, 0, -1, false), (Point{-1, -1}));
    EXPECT_EQ(FindFirstPixel(image, kInk, -5, 40, -5, 40, false), (Point{3, 1})); // clipped
}

TEST(GlyphSplitTest, CropCopiesTheInclusiveRegionOrNothing) {
    const screen::CxImage image = Picture({"#...", ".#..", "..#.", "...#"});
    const screen::CxImage box = CropImage(image, 1, 1, 2, 3);
    ASSERT_TRUE(box.IsValid());
    EXPECT_EQ(box.Width(), 2u);
    EXPECT_EQ(box.Height(), 3u);
    EXPECT_EQ(box.GetPixelColour(0, 0), kInk);
    EXPECT_EQ(box.GetPixelColour(1, 1), kInk);
    EXPECT_EQ(box.GetPixelColour(1, 0), recog::testing::kBack);
    EXPECT_FALSE(CropImage(image, 2, 0, 1, 0).IsValid());
    EXPECT_FALSE(CropImage(image, 0, -1, 1, 1).IsValid());
    EXPECT_FALSE(CropImage(image, 0, 0, 4, 1).IsValid());
}

} // namespace
