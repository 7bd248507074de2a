#include "engine/game_model.h"

#include <gtest/gtest.h>
#include <thread>

namespace engine {

namespace {

TEST(GameModelTest, NewCellsAndPointsAreEmptyAndCellsCopyWhole) {
    const mainType cell;
    EXPECT_EQ(cell.number, 0);
    EXPECT_EQ(cell.Point(), EmptyPoint);
    EXPECT_EQ(CellPoint{}, EmptyPoint);

    mainType copy;
    copy = mainType(42, 310, 275);
    const mainType again(copy);
    EXPECT_EQ(again.number, 42);
    EXPECT_EQ(again.Point(), (CellPoint{310, 275}));
}

TEST(GameModelTest, PresentPointsHaveBothCoordinatesNonNegative) {
    const struct {
        CellPoint point;
        bool present;
    } cases[] = {
        {{-1, -1}, false}, {{5, -1}, false},   {{-1, 5}, false},
        {{0, 0}, true},    {{310, 275}, true}, {{-7, 12}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPresentPoint(c.point), c.present) << c.point.x << "," << c.point.y;
    }
}

TEST(GameModelTest, CardsCompareCountAndNumbersButNotClickPoints) {
    const CardList base{{5, 10, 10}, {0, 20, 10}, {17, 30, 10}};
    const struct {
        const char* name;
        CardList other;
        bool equal;
    } cases[] = {
        {"same", base, true},
        {"other click points", {{5, 1, 1}, {0, 2, 2}, {17, 3, 3}}, true},
        {"one number differs", {{5, 10, 10}, {0, 20, 10}, {18, 30, 10}}, false},
        {"a cell was marked", {{5, 10, 10}, {0, 20, 10}, {0, 30, 10}}, false},
        {"shorter", {{5, 10, 10}, {0, 20, 10}}, false},
        {"empty", {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CardsEqual(base, c.other), c.equal) << c.name;
        EXPECT_EQ(CardsEqual(c.other, base), c.equal) << c.name;
    }
    EXPECT_TRUE(CardsEqual({}, {}));
}

TEST(GameModelTest, ReelsCompareCountAndSymbols) {
    const ReelList base{3, 0, JokerSymbol, 0, SuperJokerSymbol};
    EXPECT_TRUE(ReelsEqual(base, {3, 0, -6, 0, -7}));
    EXPECT_FALSE(ReelsEqual(base, {3, 0, -6, 0, 0}));
    EXPECT_FALSE(ReelsEqual(base, {3, 0, -6, 0}));
    EXPECT_FALSE(ReelsEqual(base, {}));
}

TEST(GameModelTest, ShortCardsAndReelsReadAsEmptyPastTheirEnd) {
    const CardList card{{5, 1, 1}, {9, 2, 2}};
    const ReelList reel{4};
    EXPECT_EQ(NumberAt(card, 1), 9);
    EXPECT_EQ(NumberAt(card, 2), 0);
    EXPECT_EQ(NumberAt(card, -1), 0);
    EXPECT_EQ(SymbolAt(reel, 0), 4);
    EXPECT_EQ(SymbolAt(reel, 4), 0);
    EXPECT_EQ(SymbolAt(reel, -1), 0);
}

TEST(GameModelTest, MovePointsStartEmptyAndResetEmptiesAllEntries) {
    GameModel model;
    for (int i = 0; i < MovePointArray::Size; ++i) {
        EXPECT_EQ(model.MovePoints.Get(i), EmptyPoint) << i;
    }
    EXPECT_FALSE(model.MovePoints.HasFirstPoint());

    for (int i = 0; i < MovePointArray::Size; ++i) {
        model.MovePoints.Set(i, {10 * i, 20 * i});
    }
    EXPECT_TRUE(model.MovePoints.HasFirstPoint());
    EXPECT_EQ(model.MovePoints.Get(4), (CellPoint{40, 80}));

    // Indexes outside the five entries are neither read nor written.
    model.MovePoints.Set(5, {1, 1});
    model.MovePoints.Set(-1, {1, 1});
    EXPECT_EQ(model.MovePoints.Get(5), EmptyPoint);
    EXPECT_EQ(model.MovePoints.Get(-1), EmptyPoint);

    ResetMovePoints(model.MovePoints);
    for (int i = 0; i < MovePointArray::Size; ++i) {
        EXPECT_EQ(model.MovePoints.Get(i), EmptyPoint) << i;
    }

    // Half a point is not a move.
    model.MovePoints.Set(0, {5, -1});
    EXPECT_FALSE(model.MovePoints.HasFirstPoint());
}

// Another thread publishes entry 0 once, as the worker does; the reader sees either no point or
// the whole point, never a mix.
TEST(GameModelTest, PublishedFirstPointIsReadWholeOrAbsent) {
    MovePointArray movePoints;
    for (int round = 0; round < 200; ++round) {
        ResetMovePoints(movePoints);
        const CellPoint point{round + 1, 1000 + round};
        std::thread writer([&movePoints, point] { movePoints.Set(0, point); });
        CellPoint seen = movePoints.Get(0);
        while (!IsPresentPoint(seen)) {
            seen = movePoints.Get(0);
        }
        EXPECT_EQ(seen, point);
        writer.join();
    }
}

} // namespace

} // namespace engine
