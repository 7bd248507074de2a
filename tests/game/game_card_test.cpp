#include "game/card.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <set>

namespace game {
namespace {

TEST(GameCard, ColumnsHoldFiveDifferentNumbersOfTheirRange) {
    SeededRandom random(99);
    for (int deal = 0; deal < 50; ++deal) {
        const CardCells card = DealCard(random);
        for (int column = 0; column < 5; ++column) {
            std::set<int> seen;
            for (int row = 0; row < 5; ++row) {
                const int n = card.numbers[static_cast<std::size_t>(5 * row + column)];
                EXPECT_GE(n, 15 * column + 1);
                EXPECT_LE(n, 15 * column + 15);
                seen.insert(n);
            }
            EXPECT_EQ(seen.size(), 5U);
        }
    }
}

TEST(GameCard, SameSeedDealsTheSameCard) {
    SeededRandom a(5);
    SeededRandom b(5);
    SeededRandom c(6);
    const CardCells first = DealCard(a);
    EXPECT_EQ(first.numbers, DealCard(b).numbers);
    EXPECT_NE(first.numbers, DealCard(c).numbers);
}

TEST(GameCard, LinesCompletedByAMark) {
    // Marking the centre last completes its row, its column and both diagonals at once.
    CardCells card;
    for (int cell : {10, 11, 13, 14, 2, 7, 17, 22, 0, 6, 18, 24, 4, 8, 16, 20}) {
        card.marked[static_cast<std::size_t>(cell)] = true;
    }
    EXPECT_EQ(LinesCompletedBy(card, 12), 0U);
    card.marked[12] = true;
    const std::uint32_t lines = LinesCompletedBy(card, 12);
    EXPECT_EQ(lines, (1U << 2) | (1U << 7) | (1U << 10) | (1U << 11));
    EXPECT_EQ(CompletedLineCount(card), 4);
    // A cell off the completed lines completes nothing.
    EXPECT_EQ(LinesCompletedBy(card, 1), 0U);
}

TEST(GameCard, LineCellsCoverRowsColumnsAndDiagonals) {
    const struct {
        int line;
        std::array<int, 5> cells;
        bool diagonal;
    } cases[] = {{0, {0, 1, 2, 3, 4}, false},    {4, {20, 21, 22, 23, 24}, false},
                 {5, {0, 5, 10, 15, 20}, false}, {9, {4, 9, 14, 19, 24}, false},
                 {10, {0, 6, 12, 18, 24}, true}, {11, {4, 8, 12, 16, 20}, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(LineCells(c.line), c.cells) << c.line;
        EXPECT_EQ(IsDiagonal(c.line), c.diagonal) << c.line;
    }
}

} // namespace
} // namespace game
