#include "game/practice_game.h"

#include "game/renderer.h"

#include <algorithm>
#include <cstddef>

namespace game {

namespace {

constexpr int kFullTurn = 360 * 16;

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// Whether the clock has reached `when` (the clock never wraps within a session of 49 days, but
// the comparison is made on the unsigned difference all the same).
bool Reached(std::uint32_t now, std::uint32_t when) {
    return static_cast<std::int32_t>(now - when) >= 0;
}

} // namespace

PracticeGame::PracticeGame(std::uint64_t seed, int spinsPerGame) : random_(seed) {
    if (spinsPerGame >= 1 && spinsPerGame <= kSpinsPerGame) {
        spinsPerGame_ = spinsPerGame;
    }
    view_.screen = Screen::Welcome;
    view_.wallet = kStartingWallet;
}

void PracticeGame::MovePointer(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
    view_.wheelHover = view_.screen == Screen::BonusWheel && kWheelHoverArea.Contains(x, y);
}

void PracticeGame::Click(int x, int y) {
    switch (view_.screen) {
    case Screen::Welcome:
        ClickWelcome(x, y);
        break;
    case Screen::Room:
        ClickRoom(x, y);
        break;
    case Screen::CardShop:
        ClickShop(x, y);
        break;
    case Screen::Playing:
        ClickPlaying(x, y);
        break;
    case Screen::GameOver:
        ClickGameOver(x, y);
        break;
    case Screen::BonusWheel:
        ClickWheel(x, y);
        break;
    case Screen::LevelUp:
        ClickLevelUp(x, y);
        break;
    }
    // A click may change the screen; hover belongs to the screen now shown.
    MovePointer(pointerX_, pointerY_);
    // What the click changed starts its timers now (the end-of-game pause after the last
    // symbol is used), not at the next advance, so every host ends the game at the same time.
    RunTimers();
}

void PracticeGame::ClickWelcome(int x, int y) {
    if (kPlayNowButton.Contains(x, y)) {
        view_.roomIndex = roomVisits_ % 2;
        ++roomVisits_;
        view_.screen = Screen::Room;
    }
}

void PracticeGame::ClickRoom(int x, int y) {
    if (kEnterButton.Contains(x, y)) {
        EnterShop();
    }
}

void PracticeGame::EnterShop() {
    view_.screen = Screen::CardShop;
    for (CardCells& card : view_.shopCards) {
        card = DealCard(random_);
    }
    view_.tilesShown = true;
    view_.pickedTile = -1;
    view_.boosterShown = view_.wallet >= kBoosterCost;
    view_.boosterBought = false;
    boosterSpins_ = 0;
}

void PracticeGame::ClickShop(int x, int y) {
    if (view_.tilesShown) {
        for (int tile = 0; tile < kShopTileCount; ++tile) {
            if (ShopTile(tile).Contains(x, y)) {
                view_.pickedTile = tile;
                view_.tilesShown = false;
                return;
            }
        }
    }
    if (view_.boosterShown && kBoosterTile.Contains(x, y)) {
        view_.wallet -= kBoosterCost;
        boosterSpins_ = kBoosterSpins;
        view_.boosterShown = false;
        view_.boosterBought = true;
        return;
    }
    if (kGoButton.Contains(x, y)) {
        StartGame();
    }
}

void PracticeGame::StartGame() {
    view_.card = view_.shopCards[At(std::max(view_.pickedTile, 0))];
    view_.card.marked.fill(false);
    view_.reel.fill(ReelSymbol{});
    view_.stripes.fill(StripeKind::None);
    view_.rolling = false;
    view_.spinsLeft = spinsPerGame_ + boosterSpins_;
    view_.spinEnabled = true;
    view_.score = 0;
    view_.tumbras = 0;
    view_.tokensWon = 0;
    symbolsLive_ = false;
    endPending_ = false;
    view_.screen = Screen::Playing;
}

void PracticeGame::ClickPlaying(int x, int y) {
    if (kSpinButton.Contains(x, y)) {
        if (view_.spinEnabled) {
            Spin();
        }
        return;
    }
    for (int index = 0; index < 25; ++index) {
        if (CellBox(index).Contains(x, y)) {
            MarkCell(index);
            return;
        }
    }
    for (int slot = 0; slot < 5; ++slot) {
        if (view_.stripes[At(slot)] != StripeKind::None &&
            StripeMarkClickArea(slot).Contains(x, y)) {
            // An extra spin: the marks that are left close up to the left.
            for (int i = slot; i < 4; ++i) {
                view_.stripes[At(i)] = view_.stripes[At(i + 1)];
            }
            view_.stripes[4] = StripeKind::None;
            ++view_.spinsLeft;
            view_.spinEnabled = !view_.rolling;
            endPending_ = false;
            return;
        }
    }
}

void PracticeGame::Spin() {
    --view_.spinsLeft;
    view_.rolling = true;
    view_.spinEnabled = false;
    view_.reel.fill(ReelSymbol{});
    symbolsLive_ = false;
    view_.symbolMsLeft = 0;
    endPending_ = false;
    rollEndsAt_ = view_.clockMs + kRollMs;
}

void PracticeGame::MarkCell(int index) {
    if (view_.rolling || view_.card.marked[At(index)]) {
        return;
    }
    const int slot = UsableSlotFor(view_, index);
    if (slot < 0) {
        return;
    }
    view_.reel[At(slot)] = ReelSymbol{};
    view_.card.marked[At(index)] = true;
    view_.score += 10;

    const std::uint32_t lines = LinesCompletedBy(view_.card, index);
    int count = 0;
    for (int line = 0; line < kLineCount; ++line) {
        if ((lines & (1U << line)) == 0) {
            continue;
        }
        ++count;
        // Each tumbra leaves a stripe mark, worth one extra spin, in the first free place.
        for (StripeKind& stripe : view_.stripes) {
            if (stripe == StripeKind::None) {
                stripe = IsDiagonal(line) ? StripeKind::Blue : StripeKind::Red;
                break;
            }
        }
    }
    if (count > 0) {
        int points = 0;
        for (int line = 0; line < kLineCount; ++line) {
            if ((lines & (1U << line)) != 0) {
                points += IsDiagonal(line) ? 150 : 100;
            }
        }
        view_.score += points * count;
        view_.tumbras += count;
        view_.tokensWon += count + (count == 2 ? 1 : count == 3 ? 2 : count >= 4 ? 5 : 0);
    }
    if (std::all_of(view_.card.marked.begin(), view_.card.marked.end(), [](bool m) { return m; })) {
        view_.score += 500;
        view_.tokensWon += 10;
        EndGame();
    }
}

void PracticeGame::EndGame() {
    view_.reel.fill(ReelSymbol{});
    view_.rolling = false;
    symbolsLive_ = false;
    view_.symbolMsLeft = 0;
    endPending_ = false;
    view_.spinEnabled = false;
    view_.wallet += view_.tokensWon;
    ++view_.gamesPlayed;
    view_.screen = Screen::GameOver;
}

void PracticeGame::ClickGameOver(int x, int y) {
    if (!kNextGameButton.Contains(x, y)) {
        return;
    }
    if (view_.gamesPlayed % 2 == 1) {
        view_.screen = Screen::BonusWheel;
        view_.wheelSpinning = false;
        view_.wheelDone = false;
        view_.wheelAngle = 0;
        view_.wheelPrize = 0;
        if (view_.tumbras >= 2) {
            view_.offer = WheelOffer::Free;
        } else if (view_.wallet >= kPaySpinCost) {
            view_.offer = WheelOffer::Paid;
        } else {
            view_.offer = WheelOffer::None;
        }
    } else {
        view_.screen = Screen::LevelUp;
        view_.level = view_.gamesPlayed / 2 + 1;
        view_.levelBonus = 2 * view_.level;
        view_.wallet += view_.levelBonus;
    }
}

void PracticeGame::ClickWheel(int x, int y) {
    if (WheelButtonShown(view_) && kWheelButton.Contains(x, y)) {
        if (view_.offer == WheelOffer::Paid) {
            view_.wallet -= kPaySpinCost;
        }
        const int segment = random_.Below(8);
        view_.wheelPrize = kWheelPrizes[segment];
        wheelTarget_ = 3 * kFullTurn + (kFullTurn - (720 * segment + 360)) % kFullTurn;
        view_.wheelSpinning = true;
        wheelStartedAt_ = view_.clockMs;
        return;
    }
    if (WheelPlayShown(view_) && kWheelPlayButton.Contains(x, y)) {
        EnterShop();
    }
}

void PracticeGame::ClickLevelUp(int x, int y) {
    if (kContinueButton.Contains(x, y)) {
        view_.screen = Screen::Welcome;
    }
}

void PracticeGame::Advance(std::uint32_t ms) {
    // Timers compare clock values by their signed difference, which holds for steps shorter
    // than 2^31 ms; a longer advance is taken in parts.
    constexpr std::uint32_t kLongestStep = 1U << 30;
    while (ms > kLongestStep) {
        Advance(kLongestStep);
        ms -= kLongestStep;
    }
    const std::uint32_t target = view_.clockMs + ms;
    // Events are handled in the order they fall due, each at its own time.
    for (;;) {
        std::uint32_t next = target;
        auto consider = [&](bool pending, std::uint32_t when) {
            // Only timers still ahead; one already due runs at the current time below.
            if (pending && static_cast<std::int32_t>(when - view_.clockMs) > 0 &&
                static_cast<std::int32_t>(when - next) < 0) {
                next = when;
            }
        };
        consider(view_.screen == Screen::Playing && view_.rolling, rollEndsAt_);
        consider(view_.screen == Screen::Playing && symbolsLive_, symbolsExpireAt_);
        consider(view_.screen == Screen::Playing && endPending_, endAt_);
        consider(view_.screen == Screen::BonusWheel && view_.wheelSpinning,
                 wheelStartedAt_ + kWheelSpinMs);
        view_.clockMs = next;
        RunTimers();
        if (next == target) {
            break;
        }
    }
}

void PracticeGame::RunTimers() {
    const std::uint32_t now = view_.clockMs;
    if (view_.screen == Screen::BonusWheel && view_.wheelSpinning) {
        const std::uint32_t elapsed = now - wheelStartedAt_;
        if (elapsed >= kWheelSpinMs) {
            view_.wheelSpinning = false;
            view_.wheelDone = true;
            view_.wheelAngle = wheelTarget_ % kFullTurn;
            view_.wallet += view_.wheelPrize;
        } else {
            // Slows down towards the prize: 1 - (1 - p)^2, in 1/1024.
            const long long p = static_cast<long long>(elapsed) * 1024 / kWheelSpinMs;
            const long long eased = 1024 - (1024 - p) * (1024 - p) / 1024;
            view_.wheelAngle = static_cast<int>(wheelTarget_ * eased / 1024 % kFullTurn);
        }
    }
    if (view_.screen != Screen::Playing) {
        return;
    }
    if (view_.rolling && Reached(now, rollEndsAt_)) {
        view_.rolling = false;
        for (int slot = 0; slot < 5; ++slot) {
            const int roll = random_.Below(100);
            ReelSymbol symbol;
            if (roll < kNumberChance) {
                symbol.kind = SymbolKind::Number;
                symbol.number = 15 * slot + 1 + random_.Below(15);
            } else if (roll < kNumberChance + kBlankChance) {
                symbol.kind = SymbolKind::Blank;
            } else if (roll < kNumberChance + kBlankChance + kJokerChance) {
                symbol.kind = SymbolKind::Joker;
            } else {
                symbol.kind = SymbolKind::SuperJoker;
            }
            view_.reel[At(slot)] = symbol;
        }
        symbolsLive_ = true;
        symbolsExpireAt_ = rollEndsAt_ + kSymbolLifetimeMs;
        view_.spinEnabled = view_.spinsLeft > 0;
    }
    if (symbolsLive_ && Reached(now, symbolsExpireAt_)) {
        view_.reel.fill(ReelSymbol{});
        symbolsLive_ = false;
    }
    // Out of spins with nothing left on the reel: the game ends after a short pause, in which a
    // stripe mark may still be turned into a spin.
    const bool idle = view_.spinsLeft == 0 && !view_.rolling && ReelEmpty(view_);
    if (idle && !endPending_) {
        endPending_ = true;
        endAt_ = now + kEndDelayMs;
    } else if (!idle) {
        endPending_ = false;
    }
    if (endPending_ && Reached(now, endAt_)) {
        EndGame();
    }
    view_.symbolMsLeft = symbolsLive_ ? symbolsExpireAt_ - now : 0;
}

void PracticeGame::Render(std::uint32_t* pixels) const {
    if (pixels == nullptr) {
        return;
    }
    Canvas canvas(kContentWidth, kContentHeight);
    RenderView(view_, canvas);
    std::copy(canvas.Pixels().begin(), canvas.Pixels().end(), pixels);
}

} // namespace game
