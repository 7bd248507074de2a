#include "game/card.h"

#include <algorithm>
#include <cstddef>

namespace game {

CardCells DealCard(SeededRandom& random) {
    CardCells card;
    for (int column = 0; column < 5; ++column) {
        std::array<int, 15> pool{};
        for (int i = 0; i < 15; ++i) {
            pool[static_cast<std::size_t>(i)] = 15 * column + 1 + i;
        }
        // The first five of a partial Fisher-Yates shuffle.
        for (int row = 0; row < 5; ++row) {
            const int pick = row + random.Below(15 - row);
            std::swap(pool[static_cast<std::size_t>(row)], pool[static_cast<std::size_t>(pick)]);
            card.numbers[static_cast<std::size_t>(5 * row + column)] =
                pool[static_cast<std::size_t>(row)];
        }
    }
    return card;
}

std::array<int, 5> LineCells(int line) {
    std::array<int, 5> cells{};
    for (int i = 0; i < 5; ++i) {
        int cell;
        if (line < 5) {
            cell = 5 * line + i;
        } else if (line < 10) {
            cell = (line - 5) + 5 * i;
        } else if (line == 10) {
            cell = 6 * i;
        } else {
            cell = 4 + 4 * i;
        }
        cells[static_cast<std::size_t>(i)] = cell;
    }
    return cells;
}

bool IsDiagonal(int line) {
    return line >= 10;
}

namespace {

bool LineComplete(const CardCells& card, int line) {
    const auto cells = LineCells(line);
    return std::all_of(cells.begin(), cells.end(),
                       [&](int cell) { return card.marked[static_cast<std::size_t>(cell)]; });
}

} // namespace

std::uint32_t LinesCompletedBy(const CardCells& card, int index) {
    std::uint32_t lines = 0;
    for (int line = 0; line < kLineCount; ++line) {
        const auto cells = LineCells(line);
        if (std::find(cells.begin(), cells.end(), index) != cells.end() &&
            LineComplete(card, line)) {
            lines |= 1U << line;
        }
    }
    return lines;
}

int CompletedLineCount(const CardCells& card) {
    int count = 0;
    for (int line = 0; line < kLineCount; ++line) {
        count += LineComplete(card, line) ? 1 : 0;
    }
    return count;
}

} // namespace game
