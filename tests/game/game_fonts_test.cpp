// The digits the game draws are what the reader's digit sets expect: the small font's '7' is
// the reader's first small template, and every glyph, split at blank columns as the reader
// splits numbers, has the box sizes of its set.
#include "game/digit_font.h"
#include "game/template_catalog.h"
#include "game_test_helpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

struct GlyphBox {
    int width;  // border columns included
    int height; // rows from the first to the last with ink
};

// Splits the ink of a box (pixels within `tolerance` of `ink`) into glyphs at blank columns.
std::vector<GlyphBox> SplitGlyphs(const Canvas& canvas, Box box, Pixel ink, int tolerance) {
    auto isInk = [&](int x, int y) {
        const Pixel p = canvas.At(x, y);
        return std::abs(RedOf(p) - RedOf(ink)) <= tolerance &&
               std::abs(GreenOf(p) - GreenOf(ink)) <= tolerance &&
               std::abs(BlueOf(p) - BlueOf(ink)) <= tolerance;
    };
    auto columnHasInk = [&](int x) {
        for (int y = box.top; y <= box.bottom; ++y) {
            if (isInk(x, y)) {
                return true;
            }
        }
        return false;
    };
    std::vector<GlyphBox> glyphs;
    int x = box.left;
    while (x <= box.right) {
        if (!columnHasInk(x)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x <= box.right && columnHasInk(x)) {
            ++x;
        }
        int top = box.bottom;
        int bottom = box.top;
        for (int cx = start; cx < x; ++cx) {
            for (int y = box.top; y <= box.bottom; ++y) {
                if (isInk(cx, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        glyphs.push_back({x - start + 2, bottom - top + 1});
    }
    return glyphs;
}

TEST(GameFonts, SmallSevenIsTheReadersTemplate) {
    const char* rows[] = {"#####", "....#", "...#.", "..##.", "..#..",
                          "..#..", ".#...", ".#...", ".#..."};
    for (int y = 0; y < kSmallDigitHeight; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(SmallDigitInk(7, SmallDigitStyle::Regular, x, y), rows[y][x] == '#')
                << x << "," << y;
        }
    }
}

TEST(GameFonts, StylesDifferSoThatDigitsHaveSeveralShapes) {
    auto differs = [](auto ink) {
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                if (ink(x, y)) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int digit = 0; digit <= 9; ++digit) {
        EXPECT_TRUE(differs([&](int x, int y) {
            return SmallDigitInk(digit, SmallDigitStyle::Regular, x, y) !=
                   SmallDigitInk(digit, SmallDigitStyle::Bold, x, y);
        })) << digit;
        EXPECT_TRUE(differs([&](int x, int y) {
            return LargeDigitInk(digit, LargeDigitStyle::Regular, x, y) !=
                   LargeDigitInk(digit, LargeDigitStyle::Alternate, x, y);
        })) << digit;
    }
}

TEST(GameFonts, GlyphBoxesHaveTheSizesOfTheirSet) {
    for (int value = 0; value <= 99; ++value) {
        for (auto style : {SmallDigitStyle::Regular, SmallDigitStyle::Bold}) {
            Canvas canvas(60, 20);
            DrawSmallNumber(canvas, 3, 3, value, style, 2, Rgb(255, 255, 255));
            const auto glyphs = SplitGlyphs(canvas, {0, 0, 59, 19}, Rgb(255, 255, 255), 0);
            ASSERT_EQ(glyphs.size(), std::to_string(value).size()) << value;
            for (const GlyphBox& g : glyphs) {
                EXPECT_GE(g.width, 6) << value;
                EXPECT_LE(g.width, 10) << value;
                EXPECT_GE(g.height, 9) << value;
                EXPECT_LE(g.height, 13) << value;
            }
        }
        for (auto style : {LargeDigitStyle::Regular, LargeDigitStyle::Alternate}) {
            Canvas canvas(80, 40);
            DrawLargeNumber(canvas, 3, 3, value, style, 3, Rgb(78, 78, 78));
            const auto glyphs = SplitGlyphs(canvas, {0, 0, 79, 39}, Rgb(78, 78, 78), 0);
            ASSERT_EQ(glyphs.size(), std::to_string(value).size()) << value;
            for (const GlyphBox& g : glyphs) {
                EXPECT_GE(g.width, 12) << value;
                EXPECT_LE(g.width, 24) << value;
                EXPECT_GE(g.height, 24) << value;
                EXPECT_LE(g.height, 29) << value;
            }
        }
    }
}

// On the screens, each number lies inside its reading box with blank columns around it and
// nothing in the box's last row; marked cells and joker slots hold no ink at all.
TEST(GameFonts, NumbersOnTheScreensSitInsideTheirReadingBoxes) {
    const GameView playing = SceneView(Scene::PlayingWithSymbols);
    const Canvas board = testing::Draw(playing);
    for (int i = 0; i < 25; ++i) {
        const auto glyphs = SplitGlyphs(board, CellBox(i), Rgb(78, 78, 78), 5);
        const std::size_t digits =
            playing.card.marked[static_cast<std::size_t>(i)]
                ? 0
                : std::to_string(playing.card.numbers[static_cast<std::size_t>(i)]).size();
        EXPECT_EQ(glyphs.size(), digits) << "cell " << i;
    }
    const std::size_t slotDigits[5] = {std::to_string(playing.reel[0].number).size(), 0, 2, 0, 0};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(SplitGlyphs(board, SlotBox(slot), Rgb(254, 254, 254), 5).size(), slotDigits[slot])
            << "slot " << slot;
    }
    const GameView over = SceneView(Scene::GameOverManyTumbras);
    const Canvas end = testing::Draw(over);
    EXPECT_EQ(SplitGlyphs(end, kScoreBox, Rgb(255, 255, 255), 25).size(),
              std::to_string(over.score).size());
    EXPECT_EQ(SplitGlyphs(end, kTokensBox, Rgb(255, 255, 255), 25).size(),
              std::to_string(over.tokensWon).size());
    // No ink touches the edge columns or the last row of a box.
    for (Box box : {kScoreBox, kTokensBox}) {
        for (int y = box.top; y <= box.bottom; ++y) {
            EXPECT_NE(end.At(box.left, y), Rgb(255, 255, 255));
            EXPECT_NE(end.At(box.right, y), Rgb(255, 255, 255));
        }
        for (int x = box.left; x <= box.right; ++x) {
            EXPECT_NE(end.At(x, box.bottom), Rgb(255, 255, 255));
        }
    }
}

} // namespace
} // namespace game
