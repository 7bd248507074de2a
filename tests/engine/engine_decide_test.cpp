#include "engine_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {

namespace {

using enginetest::EngineRig;
using enginetest::FullCard;
using enginetest::MakeCard;
using enginetest::PointOf;
using enginetest::StatusWith;
using enginetest::WaitIdle;

const ReelList NoSymbols{0, 0, 0, 0, 0};
const ScreenStatus GameScreen = StatusWith({});

// Fills all five move points, so that a test sees which entries an answer wrote or reset.
void FillMovePoints(MovePointArray& movePoints) {
    for (int i = 0; i < MovePointArray::Size; ++i) {
        movePoints.Set(i, {900 + i, 900 + i});
    }
}

TEST(EngineDecideTest, ButtonsSpinControlAndMarksAreAnsweredFromTheStatus) {
    enum Effect { Keeps, Resets, CopiesMarks };
    const struct {
        const char* name;
        ScreenStatus status;
        ReelList reel;
        ActionList expected;
        Effect effect;
    } cases[] = {
        {"lowest button first, whatever the reel",
         StatusWith({3, 7}),
         {3, 0, 0, 0, -7},
         {3},
         Resets},
        {"button 0 before spin and marks", StatusWith({0, 10, 11}), NoSymbols, {0}, Resets},
        {"button 9", StatusWith({9, 10}), NoSymbols, {9}, Resets},
        {"spin control when nothing is to mark", StatusWith({10}), NoSymbols, {10}, Keeps},
        {"spin control before marks", StatusWith({10, 11}), NoSymbols, {10}, Keeps},
        {"marks", StatusWith({11}), NoSymbols, {PlayMovePoints}, CopiesMarks},
        {"positions 12 and 13 mean nothing", StatusWith({12, 13}), NoSymbols, {}, Keeps},
        {"nothing", GameScreen, NoSymbols, {}, Keeps},
        {"empty text", "", NoSymbols, {}, Keeps},
        {"short text with a button", "..X", {3, 0, 0, 0, 0}, {2}, Resets},
        {"short text with the spin control", "..........X", NoSymbols, {10}, Keeps},
        {"text ending before the marks", "...........", NoSymbols, {}, Keeps},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.model.Card = MakeCard(FullCard, {{10, 3}});
        rig.model.Reel = c.reel;
        rig.model.MarkPoints = {{50, 60}, {70, 80}};
        FillMovePoints(rig.model.MovePoints);

        EXPECT_EQ(rig.engine.DecideActions(c.status), c.expected) << c.name;
        EXPECT_FALSE(rig.engine.EngineBusy.load()) << c.name;
        EXPECT_EQ(rig.gate.started.load(), 0) << c.name;
        for (int i = 0; i < MovePointArray::Size; ++i) {
            CellPoint expected{900 + i, 900 + i};
            if (c.effect == Resets) {
                expected = EmptyPoint;
            } else if (c.effect == CopiesMarks && i < 2) {
                expected = rig.model.MarkPoints[static_cast<std::size_t>(i)];
            }
            EXPECT_EQ(rig.model.MovePoints.Get(i), expected) << c.name << " entry " << i;
        }
    }
}

TEST(EngineDecideTest, AtMostFiveMarksAreCopied) {
    EngineRig rig;
    rig.model.Reel = NoSymbols;
    for (int i = 0; i < 7; ++i) {
        rig.model.MarkPoints.push_back({10 * i, 10 * i + 1});
    }
    EXPECT_EQ(rig.engine.DecideActions(StatusWith({11})), ActionList{PlayMovePoints});
    for (int i = 0; i < MovePointArray::Size; ++i) {
        EXPECT_EQ(rig.model.MovePoints.Get(i), (CellPoint{10 * i, 10 * i + 1}));
    }
}

TEST(EngineDecideTest, WorkerResultIsPlayedOnDefaultSettings) {
    const struct {
        const char* name;
        ReelList reel;
        CardList card;
        CellPoint move;
    } cases[] = {
        {"a number in its column", {3, 0, 0, 0, 0}, MakeCard(FullCard, {{10, 3}}), PointOf(10)},
        {"a joker's column: the highest index",
         {3, 0, 0, 0, JokerSymbol},
         MakeCard(FullCard, {{10, 3}}),
         PointOf(24)},
        {"a super joker on the column with one open cell",
         {0, SuperJokerSymbol, 0, 0, 0},
         MakeCard("ooo.o/ooo.o/ooo.o/ooooo/ooo.o"),
         PointOf(18)},
        {"a symbol that matches nothing still plans, and finds no move",
         {0, 0, 41, 0, 0},
         MakeCard(FullCard, {{11, 41}}),
         EmptyPoint},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.model.Card = c.card;
        rig.model.Reel = c.reel;
        const ActionList expected =
            IsPresentPoint(c.move) ? ActionList{PlayMovePoints} : ActionList{};

        EXPECT_EQ(rig.DecideAndWait(GameScreen), expected) << c.name;
        EXPECT_EQ(rig.model.MovePoints.Get(0), c.move) << c.name;
        // Unchanged inputs: the same answer, without another worker.
        for (int repeat = 0; repeat < 3; ++repeat) {
            EXPECT_EQ(rig.engine.DecideActions(GameScreen), expected) << c.name;
        }
        EXPECT_FALSE(rig.engine.EngineBusy.load()) << c.name;
        EXPECT_EQ(rig.gate.started.load(), 1) << c.name;
    }
}

TEST(EngineDecideTest, OnlyAChangeSinceTheLastWorkerStartsAnother) {
    const struct {
        const char* name;
        void (*change)(EngineRig&, ScreenStatus&);
        int workers;
    } cases[] = {
        {"a card number", [](EngineRig& r, ScreenStatus&) { r.model.Card[3].number = 0; }, 2},
        {"a reel symbol", [](EngineRig& r, ScreenStatus&) { r.model.Reel[4] = JokerSymbol; }, 2},
        {"the reel's length", [](EngineRig& r, ScreenStatus&) { r.model.Reel.push_back(0); }, 2},
        {"any byte of the status", [](EngineRig&, ScreenStatus& s) { s[12] = 'X'; }, 2},
        {"the GAME settings",
         [](EngineRig& r, ScreenStatus&) { r.settings.SettingsChanged = true; }, 2},
        {"a click point only", [](EngineRig& r, ScreenStatus&) { r.model.Card[10].x += 5; }, 1},
        {"the mark points only",
         [](EngineRig& r, ScreenStatus&) {
             r.model.MarkPoints = {{1, 2}};
         },
         1},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.model.Card = MakeCard(FullCard, {{10, 3}});
        rig.model.Reel = {3, 0, 0, 0, 0};
        ScreenStatus status = GameScreen;
        ASSERT_EQ(rig.DecideAndWait(status), ActionList{PlayMovePoints}) << c.name;
        ResetMovePoints(rig.model.MovePoints); // the executor has played the move

        c.change(rig, status);
        rig.DecideAndWait(status);
        EXPECT_EQ(rig.gate.started.load(), c.workers) << c.name;
        EXPECT_FALSE(rig.settings.SettingsChanged.load()) << c.name;
    }
}

TEST(EngineDecideTest, AButtonForgetsTheStartedStatusAndResetsEvenWhileBusy) {
    EngineRig rig;
    rig.model.Card = MakeCard(FullCard, {{10, 3}});
    rig.model.Reel = {3, 0, 0, 0, 0};
    ASSERT_EQ(rig.DecideAndWait(GameScreen), ActionList{PlayMovePoints});

    EXPECT_EQ(rig.engine.DecideActions(StatusWith({4})), ActionList{4});
    EXPECT_FALSE(rig.model.MovePoints.HasFirstPoint());
    // The same game screen as before the button plans again.
    rig.gate.open = false;
    EXPECT_EQ(rig.engine.DecideActions(GameScreen), ActionList{});
    EXPECT_TRUE(rig.engine.EngineBusy.load());

    // While the worker runs, a button still answers and empties the move points.
    rig.model.MovePoints.Set(3, {5, 5});
    EXPECT_EQ(rig.engine.DecideActions(StatusWith({1})), ActionList{1});
    EXPECT_EQ(rig.model.MovePoints.Get(3), EmptyPoint);

    rig.gate.open = true;
    ASSERT_TRUE(WaitIdle(rig.engine));
    EXPECT_EQ(rig.model.MovePoints.Get(0), PointOf(10));
    EXPECT_EQ(rig.gate.started.load(), 2);
}

TEST(EngineDecideTest, SettingsChangeStaysPendingUntilAWorkerStartsUnderIt) {
    EngineRig rig;
    rig.model.Card = MakeCard(FullCard, {{10, 3}});
    rig.model.Reel = {3, 0, 0, 0, 0};

    // A change that arrives while a worker runs.
    rig.gate.open = false;
    EXPECT_EQ(rig.engine.DecideActions(GameScreen), ActionList{});
    rig.settings.SettingsChanged = true;
    EXPECT_EQ(rig.engine.DecideActions(GameScreen), ActionList{});
    EXPECT_TRUE(rig.settings.SettingsChanged.load());
    rig.gate.open = true;
    ASSERT_TRUE(WaitIdle(rig.engine));
    EXPECT_EQ(rig.gate.started.load(), 1);

    EXPECT_EQ(rig.DecideAndWait(GameScreen), ActionList{PlayMovePoints});
    EXPECT_EQ(rig.gate.started.load(), 2);
    EXPECT_FALSE(rig.settings.SettingsChanged.load());

    // A change that arrives while there is nothing to plan (cell 10 is allowed in the pattern).
    rig.settings.StartPattern = true;
    rig.settings.SettingsChanged = true;
    rig.model.Reel = NoSymbols;
    EXPECT_EQ(rig.DecideAndWait(StatusWith({10})), ActionList{10});
    EXPECT_TRUE(rig.settings.SettingsChanged.load());
    // Card, reel and status as when the last worker started: only the pending change plans.
    rig.model.Reel = {3, 0, 0, 0, 0};
    EXPECT_EQ(rig.DecideAndWait(GameScreen), ActionList{PlayMovePoints});
    EXPECT_EQ(rig.gate.started.load(), 3);
    EXPECT_FALSE(rig.settings.SettingsChanged.load());
}

TEST(EngineDecideTest, SnapshotsAreKeptWhileAWorkerRuns) {
    EngineRig rig;
    rig.model.Card = MakeCard(FullCard, {{10, 3}});
    rig.model.Reel = {3, 0, 0, 0, 0};
    rig.gate.open = false;
    rig.engine.DecideActions(GameScreen);

    // The worker plans on the card it started with, not on this one.
    rig.model.Card[10].number = 0;
    rig.model.Card[15].number = 3;
    EXPECT_EQ(rig.engine.DecideActions(GameScreen), ActionList{});
    rig.gate.open = true;
    ASSERT_TRUE(WaitIdle(rig.engine));
    EXPECT_EQ(rig.model.MovePoints.Get(0), PointOf(10));
    EXPECT_EQ(rig.gate.started.load(), 1);

    // The next call sees the card changed against the started copy and plans again.
    EXPECT_EQ(rig.DecideAndWait(GameScreen), ActionList{PlayMovePoints});
    EXPECT_EQ(rig.model.MovePoints.Get(0), PointOf(15));
    EXPECT_EQ(rig.gate.started.load(), 2);
}

TEST(EngineDecideTest, RestrictedRulesPlanOnlyForAllowedOpenCells) {
    const struct {
        const char* name;
        bool diagonals;
        bool startPattern;
        ReelList reel;
        CardList card;
        bool plans;
    } cases[] = {
        {"diagonals: a number on a diagonal",
         true,
         false,
         {0, 0, 0, 0, 7},
         MakeCard(FullCard, {{24, 7}}),
         true},
        {"diagonals: a number off the diagonals",
         true,
         false,
         {0, 0, 0, 0, 7},
         MakeCard(FullCard, {{19, 7}}),
         false},
        {"diagonals: a joker whose diagonal cells are marked",
         true,
         false,
         {0, 0, 0, 0, JokerSymbol},
         MakeCard("oooo./ooooo/ooooo/ooooo/oooo."),
         false},
        {"diagonals: a super joker with open diagonal cells elsewhere",
         true,
         false,
         {SuperJokerSymbol, 0, 0, 0, 0},
         MakeCard(".oooo/ooooo/ooooo/ooooo/.oooo"),
         true},
        {"start pattern: a joker with every allowed cell marked",
         false,
         true,
         {0, 0, 0, 0, JokerSymbol},
         MakeCard(".o.o./o...o/..o../o...o/.o.o."),
         false},
        {"start pattern wins over diagonals: a number off the diagonals",
         true,
         true,
         {0, 7, 0, 0, 0},
         MakeCard(FullCard, {{11, 7}}),
         true},
        {"default: a symbol that matches nothing",
         false,
         false,
         {0, 0, 41, 0, 0},
         MakeCard(FullCard),
         true},
        {"default: no symbols", false, false, NoSymbols, MakeCard(FullCard), false},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.settings.PlayForDiagonals = c.diagonals;
        rig.settings.StartPattern = c.startPattern;
        rig.model.Card = c.card;
        rig.model.Reel = c.reel;
        rig.DecideAndWait(GameScreen);
        EXPECT_EQ(rig.gate.started.load(), c.plans ? 1 : 0) << c.name;
    }
}

TEST(EngineDecideTest, CentreCellIsMarkedLastWithoutAWorker) {
    // Every cell of the start pattern marked; the centre (excluded from the pattern) holds 37.
    const CardList patternDone = MakeCard(".o.o./o...o/..o../o...o/.o.o.", {{12, 37}});
    const struct {
        const char* name;
        ReelList reel;
        CardList card;
        ScreenStatus status;
        bool centre;
    } cases[] = {
        {"the middle slot shows the centre's number",
         {0, 0, 37, 0, 0},
         patternDone,
         GameScreen,
         true},
        {"a joker in the middle slot", {0, 0, JokerSymbol, 0, 0}, patternDone, GameScreen, true},
        {"a super joker anywhere", {0, 0, 0, 0, SuperJokerSymbol}, patternDone, GameScreen, true},
        {"the middle slot shows another number", {0, 0, 36, 0, 0}, patternDone, GameScreen, false},
        {"a joker in another slot", {JokerSymbol, 0, 0, 0, 0}, patternDone, GameScreen, false},
        {"the centre is marked too",
         {0, 0, JokerSymbol, 0, 0},
         MakeCard(".o.o./o...o/...../o...o/.o.o."),
         GameScreen,
         false},
        {"an allowed cell is still open",
         {0, 0, 37, 0, 0},
         MakeCard(".o.o./o...o/..o../o...o/oo.o.", {{12, 37}}),
         GameScreen,
         false},
        {"a reel of two symbols",
         {SuperJokerSymbol, SuperJokerSymbol},
         patternDone,
         GameScreen,
         false},
        {"a card of twelve cells",
         {0, 0, JokerSymbol, 0, 0},
         MakeCard(".o.o./o...o/.."),
         GameScreen,
         false},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.settings.StartPattern = true;
        rig.model.Card = c.card;
        rig.model.Reel = c.reel;
        const ActionList expected = c.centre ? ActionList{PlayMovePoints} : ActionList{};
        EXPECT_EQ(rig.DecideAndWait(c.status), expected) << c.name;
        EXPECT_EQ(rig.model.MovePoints.Get(0), c.centre ? PointOf(12) : EmptyPoint) << c.name;
        EXPECT_EQ(rig.gate.started.load(), 0) << c.name;
    }
    // Without the centre move the spin control is next.
    EngineRig rig;
    rig.settings.StartPattern = true;
    rig.model.Card = patternDone;
    rig.model.Reel = {0, 0, 36, 0, 0};
    EXPECT_EQ(rig.engine.DecideActions(StatusWith({10})), ActionList{10});
}

// While a worker runs, entry 0 is its own: the centre-cell rule and the copying of marks leave
// the move points alone and answer with the empty list; once it has finished they answer again.
TEST(EngineDecideTest, MainThreadLeavesMovePointsToARunningWorker) {
    const struct {
        const char* name;
        ReelList reel;
        CardList startCard; // plans: the worker starts on it
        CardList laterCard; // nothing to plan any more
        ScreenStatus status;
        CellPoint answer;
    } cases[] = {
        {"centre cell",
         {0, 0, 37, 0, 0},
         MakeCard(".o.o./o...o/..o../o...o/.o.o.", {{2, 37}}),
         MakeCard(".o.o./o...o/..o../o...o/.o.o.", {{12, 37}}),
         GameScreen,
         PointOf(12)},
        {"marks",
         {0, 0, 37, 0, 0},
         MakeCard(FullCard, {{2, 37}}),
         CardList{},
         StatusWith({11}),
         CellPoint{50, 60}},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.settings.StartPattern = true;
        rig.model.Card = c.startCard;
        rig.model.Reel = c.reel;
        rig.model.MarkPoints = {{50, 60}};
        rig.gate.open = false;
        EXPECT_EQ(rig.engine.DecideActions(GameScreen), ActionList{}) << c.name;
        ASSERT_TRUE(rig.engine.EngineBusy.load()) << c.name;

        rig.model.Card = c.laterCard;
        EXPECT_EQ(rig.engine.DecideActions(c.status), ActionList{}) << c.name;
        for (int i = 0; i < MovePointArray::Size; ++i) {
            EXPECT_EQ(rig.model.MovePoints.Get(i), EmptyPoint) << c.name << " entry " << i;
        }

        rig.gate.open = true;
        ASSERT_TRUE(WaitIdle(rig.engine)) << c.name;
        EXPECT_EQ(rig.model.MovePoints.Get(0), PointOf(2)) << c.name; // the worker's move
        EXPECT_EQ(rig.engine.DecideActions(c.status), ActionList{PlayMovePoints}) << c.name;
        EXPECT_EQ(rig.model.MovePoints.Get(0), c.answer) << c.name;
        EXPECT_EQ(rig.gate.started.load(), 1) << c.name;
    }
}

} // namespace

} // namespace engine
