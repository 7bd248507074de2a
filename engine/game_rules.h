#pragma once

#include <cstdint>

namespace settings {
struct Settings;
}

namespace engine {

// The GAME settings that shape the engine's play, read once so that one decision or one move is
// made under one consistent set of them.
struct GameRules {
    bool playForHorizontals = false;
    bool playForDiagonals = false;
    bool startPattern = false;
};

GameRules ReadGameRules(const settings::Settings& settings);

// Whether card index `index` lies outside the cells the rules allow. The start pattern takes
// precedence over the diagonals; without either every cell is allowed.
bool IsExcludedCell(const GameRules& rules, std::int32_t index);

// Whether the rules restrict play to some cells (start pattern or diagonals).
inline bool RestrictsCells(const GameRules& rules) {
    return rules.startPattern || rules.playForDiagonals;
}

// A super joker is spent on rows only when rows alone are asked for; columns otherwise.
inline bool AimsAtRows(const GameRules& rules) {
    return rules.playForHorizontals && !rules.playForDiagonals && !rules.startPattern;
}

} // namespace engine
