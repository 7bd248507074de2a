#include "game/game_view.h"

#include <algorithm>

namespace game {

bool ReelEmpty(const GameView& view) {
    return !view.rolling && std::all_of(view.reel.begin(), view.reel.end(),
                                        [](ReelSymbol s) { return s.kind == SymbolKind::Blank; });
}

bool WheelPlayShown(const GameView& view) {
    return !view.wheelSpinning && (view.wheelDone || view.offer != WheelOffer::Free);
}

bool WheelButtonShown(const GameView& view) {
    return !view.wheelSpinning && !view.wheelDone && view.offer != WheelOffer::None;
}

int ResultClass(const GameView& view) {
    if (view.tumbras == 0) {
        return 0;
    }
    return view.tumbras <= 2 ? 1 : 2;
}

int UsableSlotFor(const GameView& view, int index) {
    const auto column = static_cast<std::size_t>(index % 5);
    const int number = view.card.numbers[static_cast<std::size_t>(index)];
    const ReelSymbol own = view.reel[column];
    if ((own.kind == SymbolKind::Number && own.number == number) || own.kind == SymbolKind::Joker) {
        return static_cast<int>(column);
    }
    for (std::size_t slot = 0; slot < view.reel.size(); ++slot) {
        if (view.reel[slot].kind == SymbolKind::SuperJoker) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

int FirstMarkableCell(const GameView& view) {
    if (view.rolling) {
        return -1;
    }
    for (int index = 0; index < 25; ++index) {
        if (!view.card.marked[static_cast<std::size_t>(index)] && UsableSlotFor(view, index) >= 0) {
            return index;
        }
    }
    return -1;
}

} // namespace game
