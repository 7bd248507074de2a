// Reading the practice game's board: card and reel of many seeded boards exactly as the game
// holds them, the stripe marks in search order, and the numbers of the end-of-game screen.
#include "game/card.h"
#include "game/game_view.h"
#include "game/layout.h"
#include "game/random.h"
#include "game/template_catalog.h"
#include "recog/reading_profile.h"
#include "screen/game_screen_layout.h"
#include "tests/screen/expected_board.h"
#include "tests/screen/game_screen_desktop.h"
#include "tests/screen/image_helpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Point;
using screen::testing::ExpectedCard;
using screen::testing::ExpectedReel;
using screen::testing::ReaderDesktop;

namespace {

// A board of the in-game screen from a seed: a dealt card with some cells marked, and a reel
// of numbers (from the card's columns or elsewhere), blanks, jokers and super jokers.
game::GameView SeededBoard(std::uint64_t seed) {
    game::SeededRandom random(seed);
    game::GameView view;
    view.screen = game::Screen::Playing;
    view.card = game::DealCard(random);
    for (bool& marked : view.card.marked) {
        marked = random.Below(4) == 0;
    }
    for (std::size_t slot = 0; slot < view.reel.size(); ++slot) {
        const int kind = random.Below(10);
        if (kind < 5) {
            const bool fromCard = random.Below(2) == 0;
            const int number =
                fromCard ? view.card.numbers[slot + 5 * random.Below(5)] : 1 + random.Below(75);
            view.reel[slot] = {game::SymbolKind::Number, number};
        } else if (kind < 7) {
            view.reel[slot] = {game::SymbolKind::Blank, 0};
        } else if (kind < 9) {
            view.reel[slot] = {game::SymbolKind::Joker, 0};
        } else {
            view.reel[slot] = {game::SymbolKind::SuperJoker, 0};
        }
    }
    view.spinEnabled = true;
    view.spinsLeft = 1 + random.Below(10);
    return view;
}

Point MarkCentre(int slot) {
    const game::Box box = game::StripeMarkBox(slot);
    return ReaderDesktop::At({box.left + 6, box.top + 1});
}

} // namespace

TEST(BoardReading, ReadsCardAndReelOfAThousandSeededBoardsExactly) {
    ReaderDesktop d;
    d.Show(SeededBoard(1));
    ASSERT_TRUE(d.Locate());
    const Point a = ReaderDesktop::At(game::kPlayAnchor);
    for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
        const game::GameView view = SeededBoard(seed);
        d.Show(view);
        ASSERT_EQ(d.reader.ReadScreen()[10], 'X') << seed;
        ASSERT_EQ(d.model.Card.size(), 25u);
        std::vector<int> numbers;
        for (const engine::mainType& cell : d.model.Card) {
            numbers.push_back(cell.number);
        }
        ASSERT_EQ(numbers, ExpectedCard(view)) << "seed " << seed;
        ASSERT_EQ(d.model.Reel, ExpectedReel(view)) << "seed " << seed;
    }
    // Click points: the reading box's top-left corner moved by (15, 15).
    EXPECT_EQ(d.model.Card[0].Point(), (engine::CellPoint{a.x - 348, a.y - 408}));
    EXPECT_EQ(d.model.Card[24].Point(), (engine::CellPoint{a.x - 75 + 15, a.y - 143 + 15}));
    EXPECT_EQ(d.model.Card[7].Point(),
              (engine::CellPoint{a.x - 363 + 2 * 72 + 15, a.y - 423 + 70 + 15}));
}

TEST(BoardReading, ANumberInASlotWinsOverAJokerPicture) {
    ReaderDesktop d;
    game::GameView view = SeededBoard(3);
    view.reel = {game::ReelSymbol{game::SymbolKind::Number, 12},
                 game::ReelSymbol{game::SymbolKind::SuperJoker, 0},
                 game::ReelSymbol{game::SymbolKind::Joker, 0},
                 game::ReelSymbol{game::SymbolKind::Blank, 0},
                 game::ReelSymbol{game::SymbolKind::Number, 75}};
    d.Show(view);
    // The joker picture of slot 2 (rows 17 to 22 of the slot) pasted below the 12 in slot 0
    // (whose digits take rows 17 to 44) does not change the number read.
    const game::Box slot = game::SlotBox(0);
    const game::Box joker = game::SlotBox(2);
    const Point from = ReaderDesktop::At({joker.left, joker.top});
    const Point to = ReaderDesktop::At({slot.left, slot.top});
    const int width = d.picture.width;
    for (int y = 15; y < 25; ++y) {
        for (int x = 0; x < 63; ++x) {
            d.picture.pixels[static_cast<std::size_t>((to.y + y + 33) * width + to.x + x)] =
                d.picture.pixels[static_cast<std::size_t>((from.y + y) * width + from.x + x)];
        }
    }
    ASSERT_TRUE(d.Locate());
    ASSERT_TRUE(
        d.capture.FindTemplate(d.window, 192, to.x, to.y, to.x + 62, to.y + 61, 25, false, false)
            .has_value());
    d.reader.ReadScreen();
    EXPECT_EQ(d.model.Reel,
              (engine::ReelList{12, engine::SuperJokerSymbol, engine::JokerSymbol, 0, 75}));
}

TEST(BoardReading, CollectsTheStripeMarksInSearchOrder) {
    using game::StripeKind;
    struct Case {
        std::array<StripeKind, 5> stripes;
        bool blueWanted;
        std::vector<int> slots; // in the order expected
    };
    const Case cases[] = {
        {{StripeKind::None, StripeKind::Red, StripeKind::None, StripeKind::Red, StripeKind::None},
         false,
         {1, 3}},
        {{StripeKind::Blue, StripeKind::None, StripeKind::None, StripeKind::None, StripeKind::None},
         false,
         {}},
        {{StripeKind::Blue, StripeKind::None, StripeKind::None, StripeKind::None, StripeKind::None},
         true,
         {0}},
        // Red marks first, then blue ones, each from the left.
        {{StripeKind::Blue, StripeKind::Red, StripeKind::Blue, StripeKind::None, StripeKind::Red},
         true,
         {1, 4, 0, 2}},
        {{StripeKind::Red, StripeKind::Red, StripeKind::Red, StripeKind::Red, StripeKind::Red},
         false,
         {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        for (const bool byDiagonals : {false, true}) {
            ReaderDesktop d;
            d.settings.StartPattern = c.blueWanted && !byDiagonals;
            d.settings.PlayForDiagonals = c.blueWanted && byDiagonals;
            game::GameView view = SeededBoard(5);
            view.stripes = c.stripes;
            d.Show(view);
            ASSERT_TRUE(d.Locate());
            const std::string status = d.reader.ReadScreen();
            engine::PointList expected;
            for (const int slot : c.slots) {
                expected.push_back({MarkCentre(slot).x, MarkCentre(slot).y});
            }
            EXPECT_EQ(d.model.MarkPoints, expected);
            EXPECT_EQ(status[11], c.slots.empty() ? '.' : 'X');
            if (!c.slots.empty()) {
                const Point first = MarkCentre(c.slots[0]);
                EXPECT_EQ(d.reader.ElementRects[11].left, first.x - 43);
                EXPECT_EQ(d.reader.ElementRects[11].bottom, first.y + 5);
            }
        }
    }
}

TEST(BoardReading, ReadsANumberFromTheRectangleOfThisCyclesCapture) {
    ReaderDesktop d;
    game::GameView view = SeededBoard(3);
    view.reel[0] = game::ReelSymbol{game::SymbolKind::Number, 12};
    d.Show(view);
    const recog::ReadingProfile& reel = recog::kReelNumberProfile;
    const auto read = [&](const platform::Rect& rect) {
        return d.reader.ReadNumber(rect, reel.glyphSet, reel.ink, reel.background, reel.tolerance);
    };
    const platform::Rect slot = screen::layout::SlotBox(ReaderDesktop::At(game::kPlayAnchor), 0);
    EXPECT_EQ(read(slot), 0) << "nothing captured yet";

    ASSERT_TRUE(d.Locate());
    EXPECT_EQ(read(slot), 12);
    EXPECT_EQ(read({slot.right, slot.bottom, slot.left, slot.top}), 0) << "an empty rectangle";
    EXPECT_EQ(read({slot.left, slot.top, slot.left, slot.top}), 0);
    read({-100000, -100000, 100000, 100000}); // far beyond the window: read without a fault
}

TEST(BoardReading, ReadsScoreAndTokensOfTheEndOfGameScreen) {
    const std::pair<int, int> cases[] = {{0, 0}, {480, 1}, {1180, 3}, {9, 12}, {98765, 40}};
    for (const auto& [score, tokens] : cases) {
        ReaderDesktop d;
        game::GameView view = game::SceneView(game::Scene::GameOverSomeTumbras);
        view.score = score;
        view.tokensWon = tokens;
        d.Show(view);
        ASSERT_TRUE(d.Locate());
        ASSERT_EQ(d.reader.ReadScreen()[9], 'X');
        EXPECT_EQ(d.reader.ReadScore(), score);
        EXPECT_EQ(d.reader.ReadTokensWon(), tokens);
    }
}

TEST(BoardReading, StopsCollectingMarksWhenTheBlotChangesNothing) {
    // A stripe template of the blot's own green would be found at the same place for ever; the
    // search stops at the first repeat.
    ReaderDesktop d;
    d.desktop.Resources().AddBitmap(
        194, platform::Bitmap{12, 3, 24, std::vector<std::uint32_t>(36, 0x0000FF00), {}});
    d.Show(SeededBoard(9));
    const Point mark = MarkCentre(2);
    for (int y = mark.y - 2; y <= mark.y + 2; ++y) {
        for (int x = mark.x - 10; x <= mark.x + 10; ++x) {
            d.picture.pixels[static_cast<std::size_t>(y * d.picture.width + x)] = 0x0000FF00;
        }
    }
    ASSERT_TRUE(d.Locate());
    EXPECT_EQ(d.reader.ReadScreen()[11], 'X');
    EXPECT_EQ(d.model.MarkPoints, (engine::PointList{{mark.x - 10 + 6, mark.y - 2 + 1}}));
}
