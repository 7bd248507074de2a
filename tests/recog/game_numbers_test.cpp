#include "game/canvas.h"
#include "game/game_view.h"
#include "game/layout.h"
#include "game/renderer.h"
#include "recog/glyph_learning.h"
#include "recog/reading_profile.h"
#include "recog/text_recog.h"
#include "screen/game_screen_layout.h"
#include "screen/image/cx_image.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

constexpr platform::Point kPlayAnchor{game::kPlayAnchor.x, game::kPlayAnchor.y};
constexpr platform::Point kOverAnchor{game::kOverAnchor.x, game::kOverAnchor.y};

// The practice game's numbers read through the built-in template table, each from the
// rectangle and with the profile the board reader uses.
class GameNumbersTest : public ::testing::Test {
protected:
    // The value read from the rectangle of the rendered content area.
    std::int32_t Read(const platform::Rect& rect, const recog::ReadingProfile& profile) {
        screen::CxImage image;
        image.Create(static_cast<std::uint32_t>(rect.right - rect.left + 1),
                     static_cast<std::uint32_t>(rect.bottom - rect.top + 1), 24);
        for (std::int32_t y = rect.top; y <= rect.bottom; ++y) {
            for (std::int32_t x = rect.left; x <= rect.right; ++x) {
                image.SetPixelColour(x - rect.left, y - rect.top, canvas.At(x, y));
            }
        }
        recogniser.Configure(platform::kNoWindow, 0, 0, profile.glyphSet);
        const std::string text = recogniser.ReadText(std::move(image), profile);
        EXPECT_EQ(text.find('.'), std::string::npos) << text;
        return recog::TextRecog::ParseNumber(text);
    }

    recog::GlyphLearning learning;
    recog::TextRecog recogniser{learning};
    game::Canvas canvas{game::kContentWidth, game::kContentHeight};
};

// Over 75 boards every cell (and so both digit styles) and every reel slot shows every number
// from 1 to 75; the reel only ever shows its slot's column range, which this covers.
TEST_F(GameNumbersTest, EveryCardAndReelNumberReadsInEveryPlace) {
    for (int round = 0; round < 75; ++round) {
        game::GameView view;
        view.screen = game::Screen::Playing;
        for (std::size_t cell = 0; cell < 25; ++cell) {
            view.card.numbers[cell] = (round + static_cast<int>(cell)) % 75 + 1;
        }
        for (std::size_t slot = 0; slot < 5; ++slot) {
            view.reel[slot] = {game::SymbolKind::Number, (round + static_cast<int>(slot)) % 75 + 1};
        }
        game::RenderView(view, canvas);
        for (std::size_t cell = 0; cell < 25; ++cell) {
            ASSERT_EQ(Read(screen::layout::CellBox(kPlayAnchor, static_cast<int>(cell)),
                           recog::kCardNumberProfile),
                      view.card.numbers[cell])
                << "cell " << cell;
        }
        for (std::size_t slot = 0; slot < 5; ++slot) {
            ASSERT_EQ(Read(screen::layout::SlotBox(kPlayAnchor, static_cast<int>(slot)),
                           recog::kReelNumberProfile),
                      view.reel[slot].number)
                << "slot " << slot;
        }
    }
}

// Scores move in steps of 10 and stay below 6000 (every mark, every line at its best and the
// full-card bonus); tokens won stay below 40. Both are read over a wider range.
TEST_F(GameNumbersTest, EveryScoreAndTokensWonReadsOnTheEndOfGameScreen) {
    for (int score = 0; score <= 9990; score += 10) {
        game::GameView view;
        view.screen = game::Screen::GameOver;
        view.score = score;
        view.tokensWon = score / 10 % 100;
        game::RenderView(view, canvas);
        ASSERT_EQ(Read(screen::layout::Around(kOverAnchor, screen::layout::kScoreBox),
                       recog::kScoreProfile),
                  view.score);
        ASSERT_EQ(Read(screen::layout::Around(kOverAnchor, screen::layout::kTokensWonBox),
                       recog::kTokensWonProfile),
                  view.tokensWon);
    }
}

// The widest numbers that fit their boxes still read, every digit in the last place too.
TEST_F(GameNumbersTest, WidestScoresAndTokensRead) {
    for (const int value : {1234567890, 987654321, 1111111111}) {
        game::GameView view;
        view.screen = game::Screen::GameOver;
        view.score = value;
        view.tokensWon = value % 10000000;
        game::RenderView(view, canvas);
        EXPECT_EQ(Read(screen::layout::Around(kOverAnchor, screen::layout::kScoreBox),
                       recog::kScoreProfile),
                  view.score);
        EXPECT_EQ(Read(screen::layout::Around(kOverAnchor, screen::layout::kTokensWonBox),
                       recog::kTokensWonProfile),
                  view.tokensWon);
    }
}

} // namespace
