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

} // namespace game
