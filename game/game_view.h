#pragma once

#include "game/card.h"
#include "game/layout.h"

#include <array>
#include <cstdint>

namespace game {

enum class SymbolKind { Blank, Number, Joker, SuperJoker };

struct ReelSymbol {
    SymbolKind kind = SymbolKind::Blank;
    int number = 0;
    friend bool operator==(const ReelSymbol&, const ReelSymbol&) = default;
};

// A stripe mark under a reel slot: red-and-white for a row or column, blue-and-white for a
// diagonal.
enum class StripeKind { None, Red, Blue };

// Which button the bonus wheel offers.
enum class WheelOffer { None, Free, Paid };

// Everything the renderer draws: a plain picture of the game's state at one moment. The game
// produces it; tools and tests may also build one directly.
struct GameView {
    Screen screen = Screen::Welcome;
    std::uint32_t clockMs = 0;
    int wallet = 0;
    int level = 1;
    int gamesPlayed = 0;

    // Screen 2: which room of the day (0 blue, 1 lagoon).
    int roomIndex = 0;

    // Screen 3.
    std::array<CardCells, 4> shopCards{};
    bool tilesShown = true;
    int pickedTile = -1;
    bool boosterShown = true;
    bool boosterBought = false;

    // Screen 4.
    CardCells card{};
    std::array<ReelSymbol, 5> reel{};
    bool rolling = false;
    std::array<StripeKind, 5> stripes{};
    bool spinEnabled = false;
    int spinsLeft = 0;
    // How long the symbols on the reel have left before they vanish, in milliseconds.
    std::uint32_t symbolMsLeft = 0;
    int score = 0;
    int tumbras = 0;

    // Screen 5 (and the totals of the game on screen 4).
    int tokensWon = 0;

    // Screen 6.
    WheelOffer offer = WheelOffer::None;
    bool wheelSpinning = false;
    bool wheelDone = false;
    int wheelAngle = 0; // in 1/16 degree, clockwise
    int wheelPrize = 0;
    bool wheelHover = false;

    // Screen 7.
    int levelBonus = 0;
};

// The reel is idle and shows nothing: the spin control glows to invite a spin.
bool ReelEmpty(const GameView& view);
// The PLAY button of the bonus wheel is shown.
bool WheelPlayShown(const GameView& view);
// The wheel button (FREE SPIN or PAY SPIN) is shown.
bool WheelButtonShown(const GameView& view);
// The slot whose symbol may mark card cell `index` (0 to 24), or -1: a number of its column,
// else a joker of its column, else the leftmost super joker. Marked cells are not looked at.
int UsableSlotFor(const GameView& view, int index);
// The first unmarked cell that a symbol on the idle reel may mark, or -1.
int FirstMarkableCell(const GameView& view);
// How the finished game went: 0 no tumbra, 1 one or two, 2 three or more.
int ResultClass(const GameView& view);

} // namespace game
