#include "engine/game_rules.h"

#include "settings/settings.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// The start pattern leaves out these nine cells: the remaining sixteen, with the centre, make up
// the middle row, the middle column and both diagonals. The centre itself is kept for last.
constexpr std::array<std::int32_t, 9> StartPatternExcluded{1, 3, 5, 9, 12, 15, 19, 21, 23};

// Both diagonals, centre included.
constexpr std::array<std::int32_t, 9> DiagonalCells{0, 4, 6, 8, 12, 16, 18, 20, 24};

template <std::size_t N>
bool Contains(const std::array<std::int32_t, N>& cells, std::int32_t index) {
    return std::find(cells.begin(), cells.end(), index) != cells.end();
}

} // namespace

GameRules ReadGameRules(const settings::Settings& settings) {
    GameRules rules;
    rules.playForHorizontals = settings.PlayForHorizontals.load(std::memory_order_acquire);
    rules.playForDiagonals = settings.PlayForDiagonals.load(std::memory_order_acquire);
    rules.startPattern = settings.StartPattern.load(std::memory_order_acquire);
    return rules;
}

bool IsExcludedCell(const GameRules& rules, std::int32_t index) {
    if (rules.startPattern) {
        return Contains(StartPatternExcluded, index);
    }
    if (rules.playForDiagonals) {
        return !Contains(DiagonalCells, index);
    }
    return false;
}

} // namespace engine
