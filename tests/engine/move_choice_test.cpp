#include "engine/move_choice.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace engine {

namespace {

using enginetest::FullCard;
using enginetest::MakeCard;
using enginetest::PointOf;

constexpr GameRules Columns{};
constexpr GameRules Rows{true, false, false};
constexpr GameRules Diagonals{false, true, false};
constexpr GameRules Pattern{false, false, true};

struct MoveCase {
    const char* name;
    GameRules rules;
    ReelList reel;
    CardList card;
    std::set<int> cells; // the cells the move may be; empty: no move
};

// Every seed gives one of the expected cells, and the seeds together reach all of them: a random
// draw must neither leave the candidates nor stick to one of them.
void ExpectMoves(const MoveCase& c) {
    std::set<int> reached;
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        CrtRandom random(seed);
        const CellPoint move = ChooseMove(c.card, c.reel, c.rules, random);
        if (c.cells.empty()) {
            ASSERT_EQ(move, EmptyPoint) << c.name << " seed " << seed;
            continue;
        }
        const int cell = move.x - PointOf(0).x;
        ASSERT_EQ(move, PointOf(cell)) << c.name;
        ASSERT_TRUE(c.cells.count(cell)) << c.name << ": cell " << cell << " seed " << seed;
        reached.insert(cell);
    }
    EXPECT_EQ(reached, c.cells) << c.name;
}

TEST(EngineMoveChoiceTest, ColumnStrategySpendsTheSuperJokerOnTheClosestColumn) {
    const MoveCase cases[] = {
        {"five open cells in every column: no column qualifies, no ordinary match",
         Columns,
         {SuperJokerSymbol, 0, 0, 0, 0},
         MakeCard(FullCard),
         {}},
        {"one open cell beats two",
         Columns,
         {SuperJokerSymbol, 0, 0, 0, 0},
         MakeCard("ooo.o/o.o.o/ooo.o/o.ooo/o.o.o"),
         {18}},
        {"equal counts: the lower column",
         Columns,
         {SuperJokerSymbol, 0, 0, 0, 0},
         MakeCard("o.o.o/ooo.o/o.o.o/o.ooo/o.o.o"),
         {6}},
        {"the column's own joker takes one of its cells",
         Columns,
         {JokerSymbol, 0, SuperJokerSymbol, 0, 0},
         MakeCard("o..../...../o.o../...../....."),
         {0, 10}},
        {"a joker that takes the column's only cell leaves nothing to complete",
         Columns,
         {JokerSymbol, 0, 0, 0, SuperJokerSymbol},
         MakeCard("..ooo/o.ooo/..ooo/..oo./..oo."),
         {4, 9, 14}},
        {"a cell its own column's number matches is neither counted nor drawn",
         Columns,
         {0, 5, 0, 0, SuperJokerSymbol},
         MakeCard("ooooo/o.ooo/ooooo/o.ooo/o.ooo", {{1, 5}, {11, 9}, {10, 0}}),
         {11}},
        {"start pattern: only allowed cells are counted and drawn",
         Pattern,
         {SuperJokerSymbol, 0, 0, 0, 0},
         MakeCard(FullCard),
         {0, 10, 20}},
        {"rows asked for with diagonals: still columns",
         GameRules{true, true, false},
         {SuperJokerSymbol, 0, 0, 0, 0},
         MakeCard("ooooo/ooooo/ooooo/o.ooo/ooooo", {{12, 0}}),
         {6}},
        {"rows asked for with the start pattern: still columns",
         GameRules{true, false, true},
         {SuperJokerSymbol, 0, 0, 0, 0},
         MakeCard("ooooo/ooooo/ooooo/...o./ooooo"),
         {6, 11}},
        {"no rows asked for: the column with fewest open cells, not the row",
         Columns,
         {SuperJokerSymbol, 0, 0, 0, 0},
         MakeCard("ooooo/ooooo/ooooo/..o../ooooo"),
         {0, 5, 10, 20}},
    };
    for (const MoveCase& c : cases) {
        ExpectMoves(c);
    }
}

TEST(EngineMoveChoiceTest, RowStrategySpendsTheSuperJokerOnTheClosestRow) {
    const MoveCase cases[] = {
        {"one open cell in row 3",
         Rows,
         {SuperJokerSymbol, 0, 0, 0, 0},
         MakeCard("ooooo/ooooo/ooooo/..o../ooooo"),
         {17}},
        {"equal counts: the lower row; full rows never",
         Rows,
         {0, 0, 0, 0, SuperJokerSymbol},
         MakeCard("ooooo/..o../ooooo/.o.../ooooo"),
         {7}},
        {"a cell its own column's number matches is neither counted nor drawn",
         Rows,
         {5, 0, 0, 0, SuperJokerSymbol},
         MakeCard("ooooo/ooooo/o..o./ooooo/ooooo", {{10, 5}}),
         {13}},
        {"more open cells: drawn among them",
         Rows,
         {SuperJokerSymbol, 0, 0, 0, 0},
         MakeCard("ooooo/ooooo/.o.o./ooooo/ooooo"),
         {11, 13}},
    };
    for (const MoveCase& c : cases) {
        ExpectMoves(c);
    }
}

TEST(EngineMoveChoiceTest, WithoutALineTheHighestMatchedCellIsTaken) {
    const MoveCase cases[] = {
        {"a number in its column", Columns, {3, 0, 0, 0, 0}, MakeCard(FullCard, {{10, 3}}), {10}},
        {"a joker's column and a number: the highest index",
         Columns,
         {3, 0, 0, 0, JokerSymbol},
         MakeCard(FullCard, {{10, 3}}),
         {24}},
        {"marked cells are skipped",
         Columns,
         {3, 0, 0, 0, JokerSymbol},
         MakeCard("ooooo/ooooo/ooooo/ooooo/oooo.", {{10, 3}}),
         {19}},
        {"a number elsewhere than its column is no match",
         Columns,
         {0, 0, 41, 0, 0},
         MakeCard(FullCard, {{11, 41}, {13, 41}}),
         {}},
        {"marked cells are never matched, not even by an empty slot or a joker",
         Columns,
         {0, 0, 0, 0, JokerSymbol},
         MakeCard("o.o../o.o../o.o../o.o../o.o.."),
         {}},
        {"a super joker with no qualifying line falls back to ordinary matches",
         Columns,
         {3, 0, 0, 0, SuperJokerSymbol},
         MakeCard(".oooo/.oooo/ooooo/.oooo/.oooo", {{10, 3}}),
         {10}},
        {"diagonals: cells off the diagonals are never taken",
         Diagonals,
         {0, 0, 0, 0, JokerSymbol},
         MakeCard("ooooo/ooooo/ooooo/ooooo/oooo."),
         {4}},
    };
    for (const MoveCase& c : cases) {
        ExpectMoves(c);
    }
}

// Cards and reels of other sizes than the reader's (possible in tests) are never read past their
// end, and a line is only spent on cells that the draw can reach.
TEST(EngineMoveChoiceTest, ShortAndLongCardsAndReels) {
    const MoveCase cases[] = {
        {"seven cells", Columns, {SuperJokerSymbol}, MakeCard("ooooo/oo"), {2}},
        {"two reel symbols", Columns, {0, 5}, MakeCard(FullCard, {{1, 5}, {6, 5}}), {6}},
        {"empty card", Columns, {SuperJokerSymbol, 3, JokerSymbol}, CardList{}, {}},
        {"empty reel", Columns, {}, MakeCard(FullCard), {}},
        {"cells beyond the 25th",
         Columns,
         {SuperJokerSymbol, 0, 0, 0, 0},
         MakeCard("...../...../...../...../...../ooooo"),
         {}},
    };
    for (const MoveCase& c : cases) {
        ExpectMoves(c);
    }
}

} // namespace

} // namespace engine
