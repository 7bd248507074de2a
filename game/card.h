#pragma once

#include "game/random.h"

#include <array>
#include <cstdint>

namespace game {

// A 5 x 5 card: index 5 x row + column. Column c holds five different numbers from
// 15c + 1 .. 15c + 15, in random order.
struct CardCells {
    std::array<int, 25> numbers{};
    std::array<bool, 25> marked{};
};

CardCells DealCard(SeededRandom& random);

// The twelve lines ("tumbras"): rows 0-4, columns 5-9, then the diagonal from the top-left
// (10) and the one from the top-right (11).
constexpr int kLineCount = 12;
std::array<int, 5> LineCells(int line);
bool IsDiagonal(int line);

// The lines that cell `index` completes: those through the cell whose five cells are all
// marked. The bit of line l is 1 << l.
std::uint32_t LinesCompletedBy(const CardCells& card, int index);

// How many lines are complete.
int CompletedLineCount(const CardCells& card);

} // namespace game
