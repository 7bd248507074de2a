#pragma once

#include "engine/card.h"
#include "game/game_view.h"

#include <cstdint>
#include <vector>

namespace screen::testing {

// The card as the reader must read it from a picture of `view`: each cell's number, 0 for a
// marked cell.
inline std::vector<std::int32_t> ExpectedCard(const game::GameView& view) {
    std::vector<std::int32_t> numbers;
    for (std::size_t i = 0; i < view.card.numbers.size(); ++i) {
        numbers.push_back(view.card.marked[i] ? 0 : view.card.numbers[i]);
    }
    return numbers;
}

// The reel as the reader must read it: numbers, the joker and super joker codes, 0 for a blank.
inline engine::ReelList ExpectedReel(const game::GameView& view) {
    engine::ReelList reel;
    for (const game::ReelSymbol& symbol : view.reel) {
        switch (symbol.kind) {
        case game::SymbolKind::Number:
            reel.push_back(symbol.number);
            break;
        case game::SymbolKind::Joker:
            reel.push_back(engine::JokerSymbol);
            break;
        case game::SymbolKind::SuperJoker:
            reel.push_back(engine::SuperJokerSymbol);
            break;
        case game::SymbolKind::Blank:
            reel.push_back(0);
            break;
        }
    }
    return reel;
}

} // namespace screen::testing
