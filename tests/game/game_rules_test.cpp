#include "game/practice_game.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace game {
namespace {

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

void ClickBox(PracticeGame& game, Box box) {
    game.Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

// From the lobby to the first spin of a game, with card tile `tile`.
void StartGame(PracticeGame& game, int tile, bool booster) {
    ClickBox(game, kPlayNowButton);
    ClickBox(game, kEnterButton);
    ClickBox(game, ShopTile(tile));
    if (booster) {
        ClickBox(game, kBoosterTile);
    }
    ClickBox(game, kGoButton);
}

// The cell that the symbol in `slot` can mark, or -1.
int CellFor(const GameView& view, int slot) {
    const ReelSymbol symbol = view.reel[At(slot)];
    for (int i = 0; i < 25; ++i) {
        if (view.card.marked[At(i)]) {
            continue;
        }
        const bool sameColumn = i % 5 == slot;
        if ((symbol.kind == SymbolKind::Number && sameColumn &&
             view.card.numbers[At(i)] == symbol.number) ||
            (symbol.kind == SymbolKind::Joker && sameColumn) ||
            symbol.kind == SymbolKind::SuperJoker) {
            return i;
        }
    }
    return -1;
}

// Marks everything the reel allows, then spins; returns false when the game left screen 4.
bool PlayOneSpin(PracticeGame& game) {
    for (int slot = 0; slot < 5; ++slot) {
        const int cell = CellFor(game.View(), slot);
        if (cell >= 0) {
            ClickBox(game, CellBox(cell));
        }
    }
    if (game.CurrentScreen() != Screen::Playing) {
        return false;
    }
    if (game.View().spinEnabled) {
        ClickBox(game, kSpinButton);
        game.Advance(PracticeGame::kRollMs);
    } else {
        game.Advance(500);
    }
    return game.CurrentScreen() == Screen::Playing;
}

TEST(GameRules, TheShopDealsTheChosenCardAndSellsABooster) {
    PracticeGame game(11);
    StartGame(game, 2, true);
    const GameView& view = game.View();
    ASSERT_EQ(view.screen, Screen::Playing);
    EXPECT_EQ(view.card.numbers, view.shopCards[2].numbers);
    EXPECT_EQ(view.spinsLeft, PracticeGame::kSpinsPerGame + kBoosterSpins);
    EXPECT_EQ(view.wallet, PracticeGame::kStartingWallet - kBoosterCost);
    EXPECT_TRUE(view.spinEnabled);
    EXPECT_TRUE(ReelEmpty(view));
}

TEST(GameRules, ASpinRollsThenShowsSymbolsThatVanishUnused) {
    PracticeGame game(3);
    StartGame(game, 0, false);
    ClickBox(game, kSpinButton);
    EXPECT_TRUE(game.View().rolling);
    EXPECT_FALSE(game.View().spinEnabled);
    EXPECT_EQ(game.View().spinsLeft, PracticeGame::kSpinsPerGame - 1);
    // Clicking spin again while rolling does nothing.
    ClickBox(game, kSpinButton);
    EXPECT_EQ(game.View().spinsLeft, PracticeGame::kSpinsPerGame - 1);

    game.Advance(PracticeGame::kRollMs);
    EXPECT_FALSE(game.View().rolling);
    EXPECT_TRUE(game.View().spinEnabled);
    const auto reel = game.View().reel;
    EXPECT_EQ(game.View().symbolMsLeft, PracticeGame::kSymbolLifetimeMs);
    game.Advance(PracticeGame::kSymbolLifetimeMs - 1);
    EXPECT_EQ(game.View().reel, reel);
    EXPECT_EQ(game.View().symbolMsLeft, 1U);
    game.Advance(1);
    EXPECT_TRUE(ReelEmpty(game.View()));
    EXPECT_EQ(game.View().symbolMsLeft, 0U);
}

TEST(GameRules, SymbolsMarkTheirColumnOrAnyCell) {
    // Over many spins: every usable symbol marks exactly its cell, scores and is used up; a
    // click on a cell that no symbol allows changes nothing.
    PracticeGame game(21);
    StartGame(game, 1, true);
    int checked = 0;
    for (int spin = 0; spin < 12 && game.CurrentScreen() == Screen::Playing; ++spin) {
        ClickBox(game, kSpinButton);
        game.Advance(PracticeGame::kRollMs);
        for (int slot = 0; slot < 5 && game.CurrentScreen() == Screen::Playing; ++slot) {
            const GameView before = game.View();
            const int cell = CellFor(before, slot);
            if (cell < 0) {
                continue;
            }
            ClickBox(game, CellBox(cell));
            if (game.CurrentScreen() != Screen::Playing) {
                break;
            }
            const GameView& after = game.View();
            EXPECT_TRUE(after.card.marked[At(cell)]);
            EXPECT_GE(after.score, before.score + 10);
            // One symbol was used: the slot's own, or for another column a super joker.
            int used = 0;
            for (int s = 0; s < 5; ++s) {
                used += (before.reel[At(s)].kind != SymbolKind::Blank &&
                         after.reel[At(s)].kind == SymbolKind::Blank)
                            ? 1
                            : 0;
            }
            EXPECT_EQ(used, 1);
            ++checked;
        }
        // Any other unmarked cell is refused now.
        const GameView before = game.View();
        for (int i = 0; i < 25 && game.CurrentScreen() == Screen::Playing; ++i) {
            bool usable = false;
            for (int s = 0; s < 5; ++s) {
                usable = usable || CellFor(before, s) == i;
            }
            if (!before.card.marked[At(i)] && !usable) {
                ClickBox(game, CellBox(i));
                EXPECT_FALSE(game.View().card.marked[At(i)]) << i;
            }
        }
        game.Advance(PracticeGame::kSymbolLifetimeMs);
    }
    EXPECT_GT(checked, 5);
}

TEST(GameRules, TumbrasScoreLeaveStripeMarksAndMarksBuySpins) {
    PracticeGame game(8);
    StartGame(game, 0, true);
    while (game.View().tumbras == 0 && PlayOneSpin(game)) {
    }
    ASSERT_EQ(game.CurrentScreen(), Screen::Playing);
    const GameView& view = game.View();
    EXPECT_GE(view.score, 100);
    EXPECT_GE(view.tokensWon, view.tumbras);
    const int marks =
        static_cast<int>(std::count_if(view.stripes.begin(), view.stripes.end(),
                                       [](StripeKind k) { return k != StripeKind::None; }));
    EXPECT_EQ(marks, std::min(view.tumbras, 5));
    const int spins = view.spinsLeft;
    ClickBox(game, StripeMarkBox(0));
    EXPECT_EQ(game.View().spinsLeft, spins + 1);
    EXPECT_EQ(std::count_if(game.View().stripes.begin(), game.View().stripes.end(),
                            [](StripeKind k) { return k != StripeKind::None; }),
              marks - 1);
}

TEST(GameRules, TheGameEndsWhenSpinsAndSymbolsAreGone) {
    PracticeGame game(5);
    StartGame(game, 3, false);
    // Spin without marking anything: no tumbra, no extra spin.
    for (int spin = 0; spin < PracticeGame::kSpinsPerGame; ++spin) {
        ClickBox(game, kSpinButton);
        game.Advance(PracticeGame::kRollMs);
    }
    EXPECT_EQ(game.View().spinsLeft, 0);
    EXPECT_FALSE(game.View().spinEnabled);
    game.Advance(PracticeGame::kSymbolLifetimeMs);
    EXPECT_EQ(game.CurrentScreen(), Screen::Playing);
    game.Advance(PracticeGame::kEndDelayMs - 1);
    EXPECT_EQ(game.CurrentScreen(), Screen::Playing);
    game.Advance(1);
    EXPECT_EQ(game.CurrentScreen(), Screen::GameOver);
    EXPECT_EQ(game.View().tumbras, 0);
    EXPECT_EQ(game.View().gamesPlayed, 1);
}

TEST(GameRules, AShorterGameHasItsSpinsAndOutOfRangeCountsPlayTheFullGame) {
    const struct {
        int asked;
        int played;
    } cases[] = {{2, 2},
                 {1, 1},
                 {PracticeGame::kSpinsPerGame, PracticeGame::kSpinsPerGame},
                 {0, PracticeGame::kSpinsPerGame},
                 {-3, PracticeGame::kSpinsPerGame},
                 {PracticeGame::kSpinsPerGame + 1, PracticeGame::kSpinsPerGame}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        PracticeGame game(5, c.asked);
        StartGame(game, 3, false);
        EXPECT_EQ(game.View().spinsLeft, c.played);
        for (int spin = 0; spin < c.played; ++spin) {
            ClickBox(game, kSpinButton);
            game.Advance(PracticeGame::kRollMs);
        }
        game.Advance(PracticeGame::kSymbolLifetimeMs + PracticeGame::kEndDelayMs);
        EXPECT_EQ(game.CurrentScreen(), Screen::GameOver);
    }
}

TEST(GameRules, TheEndComesAtTheSameTimeHoweverTimeIsFed) {
    // Plays a whole game with every spin's symbols used at once, then waits `waitMs` in steps of
    // `stepMs`; the pause before the end must start with the click that used the last symbol.
    auto screenAfterWait = [](std::uint32_t waitMs, std::uint32_t stepMs) {
        PracticeGame game(53);
        StartGame(game, 0, false);
        while (game.View().spinsLeft > 0 && PlayOneSpin(game)) {
        }
        for (int slot = 0; slot < 5; ++slot) {
            const int cell = CellFor(game.View(), slot);
            if (cell >= 0) {
                ClickBox(game, CellBox(cell));
            }
        }
        for (std::uint32_t waited = 0; waited < waitMs; waited += stepMs) {
            game.Advance(stepMs);
        }
        return game.CurrentScreen();
    };
    for (const std::uint32_t waitMs : {PracticeGame::kEndDelayMs - 1, PracticeGame::kEndDelayMs,
                                       PracticeGame::kEndDelayMs + 1, 3000U}) {
        SCOPED_TRACE(waitMs);
        EXPECT_EQ(screenAfterWait(waitMs, waitMs), screenAfterWait(waitMs, 1));
    }
}

TEST(GameRules, SameSeedAndClicksGiveTheSameFrames) {
    auto play = [](std::uint64_t seed) {
        PracticeGame game(seed);
        StartGame(game, 1, false);
        for (int i = 0; i < 6; ++i) {
            PlayOneSpin(game);
        }
        std::vector<std::uint32_t> pixels(kContentWidth * kContentHeight);
        game.Render(pixels.data());
        return pixels;
    };
    EXPECT_EQ(play(42), play(42));
    EXPECT_NE(play(42), play(43));
}

TEST(GameRules, AVeryLongWaitStillRunsTheTimers) {
    PracticeGame game(9);
    StartGame(game, 0, false);
    ClickBox(game, kSpinButton);
    game.Advance(3'000'000'000U);
    EXPECT_FALSE(game.View().rolling);
    EXPECT_TRUE(ReelEmpty(game.View()));
    game.Render(nullptr); // no buffer: nothing drawn, no crash
}

TEST(GameRules, ClicksOutsideTheControlsChangeNothing) {
    PracticeGame game(1);
    const struct {
        int x, y;
    } misses[] = {{0, 0}, {kPlayNowButton.left - 1, kPlayNowButton.top}, {-5, 900}, {847, 599}};
    for (const auto& miss : misses) {
        game.Click(miss.x, miss.y);
        EXPECT_EQ(game.CurrentScreen(), Screen::Welcome);
    }
}

} // namespace
} // namespace game
