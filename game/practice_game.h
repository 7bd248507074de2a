#pragma once

#include "game/game_view.h"
#include "game/random.h"

#include <cstdint>

namespace game {

// The rules of the game (see game/README.md). Times are the game's own milliseconds, moved on
// by Advance; clicks and pointer moves are in content coordinates. The same seed, clicks,
// pointer moves and advances give the same game on every host.
class PracticeGame {
public:
    static constexpr int kSpinsPerGame = 10;
    static constexpr std::uint32_t kRollMs = 600;
    static constexpr std::uint32_t kSymbolLifetimeMs = 5000;
    static constexpr std::uint32_t kEndDelayMs = 2500;
    static constexpr std::uint32_t kWheelSpinMs = 2400;
    static constexpr int kStartingWallet = 20;
    // Chances out of 100 of what a reel slot shows after a spin.
    static constexpr int kNumberChance = 68;
    static constexpr int kBlankChance = 18;
    static constexpr int kJokerChance = 9;
    static constexpr int kSuperJokerChance = 5;
    // The wheel's eight prizes, clockwise from the top.
    static constexpr int kWheelPrizes[8] = {2, 5, 1, 10, 3, 1, 4, 20};

    // A game of fewer spins (1 to kSpinsPerGame) makes the hosts' whole runs shorter; anything
    // outside that range plays the full game.
    explicit PracticeGame(std::uint64_t seed, int spinsPerGame = kSpinsPerGame);

    void Click(int x, int y);
    // Where the pointer is; (-1, -1) when it is outside the content.
    void MovePointer(int x, int y);
    void Advance(std::uint32_t ms);

    // The state as the renderer draws it, which is also how tests and hosts query it.
    const GameView& View() const { return view_; }
    Screen CurrentScreen() const { return view_.screen; }

    // Draws the current state into 848 x 600 pixels, rows top-down, each 0x00BBGGRR; nothing
    // for a null buffer.
    void Render(std::uint32_t* pixels) const;

private:
    void ClickWelcome(int x, int y);
    void ClickRoom(int x, int y);
    void ClickShop(int x, int y);
    void ClickPlaying(int x, int y);
    void ClickGameOver(int x, int y);
    void ClickWheel(int x, int y);
    void ClickLevelUp(int x, int y);

    void EnterShop();
    void StartGame();
    void Spin();
    void MarkCell(int index);
    void EndGame();
    void RunTimers();

    SeededRandom random_;
    GameView view_;
    int spinsPerGame_ = kSpinsPerGame;
    int boosterSpins_ = 0;
    int pointerX_ = -1;
    int pointerY_ = -1;
    std::uint32_t rollEndsAt_ = 0;
    std::uint32_t symbolsExpireAt_ = 0;
    bool symbolsLive_ = false;
    bool endPending_ = false;
    std::uint32_t endAt_ = 0;
    std::uint32_t wheelStartedAt_ = 0;
    int wheelTarget_ = 0; // final angle, 1/16 degree
    int roomVisits_ = 0;
};

} // namespace game
