// The statistics bar and the clock line in whole runs: the clock's first minute, and an end of
// game that is counted once however often it is seen.

#include "game/practice_game.h"
#include "tests/app/program_desktop.h"
#include "ui/main_window_template.h"
#include "ui/tolvin_display.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

TEST(StatisticsRun, TheClockLineWaitsForTheFirstMinuteThenShowsTheWholeRun) {
    ProgramDesktop program("clock");
    const std::uint64_t started = program.clock.Elapsed();
    ASSERT_TRUE(program.StartWithGame());
    program.RunFor(20000 - (program.clock.Elapsed() - started));
    program.ClickButton(ui::kAutoPlayButtonId);
    ASSERT_TRUE(program.state.loop.AutoPlayOn);

    program.RunFor(59900 - (program.clock.Elapsed() - started));
    EXPECT_EQ(program.window->TextItem(1), "");
    program.RunFor(1100);
    EXPECT_EQ(program.window->TextItem(1).substr(0, 7), "00:00:4") << program.window->TextItem(1);
    program.RunFor(60000);
    EXPECT_EQ(program.window->TextItem(1).substr(0, 7), "00:01:4") << program.window->TextItem(1);
}

TEST(StatisticsRun, AnEndOfGameSeenAgainAfterTheGameLostTheFrontIsNotCountedTwice) {
    ProgramDesktop program("count-once");
    program.WriteIni("[AUTO-PLAY]\nAlwaysPlayAgain:=0\n");
    ASSERT_TRUE(program.StartWithGame(3));
    program.ClickButton(ui::kAutoPlayButtonId);
    ASSERT_TRUE(program.RunUntil([&] { return !program.state.loop.AutoPlayOn; }, 1800000));
    ASSERT_EQ(program.browser->Game().View().screen, game::Screen::GameOver);
    const Statistics& statistics = program.state.statistics;
    EXPECT_EQ(statistics.GameCount, 1);
    const std::int32_t tokens = statistics.TokenTotal;
    EXPECT_EQ(tokens, program.browser->Game().View().tokensWon);

    // Show Hint on the end screen points at the button that starts the next game.
    program.ClickButton(ui::kShowHintButtonId);
    EXPECT_EQ(program.window->display.HintPoints[0], program.window->display.ElementPositions[9]);

    // Another window covers the game and takes the front: the readings find nothing, which
    // does not arm the counting again; uncovered, the same end screen is not counted again.
    platform::sim::SimWindowOptions cover;
    cover.className = "Notepad";
    cover.title = "notes";
    cover.rect = {250, 40, 1250, 800};
    auto& windows = program.desktop.Windows();
    const platform::WindowHandle covering = windows.AddWindow(cover);
    windows.StealForeground(covering);
    program.RunFor(2000);
    EXPECT_EQ(program.window->display.ScreenState(), engine::EmptyScreenStatus());
    windows.DestroyWindow(covering);
    windows.SetForegroundWindow(program.browser->Window());
    program.RunFor(2000);
    EXPECT_EQ(program.window->display.ScreenState()[9], 'X');
    EXPECT_EQ(statistics.GameCount, 1);
    EXPECT_EQ(statistics.TokenTotal, tokens);
    EXPECT_EQ(program.window->TextItem(2), "Games: 1");
}

} // namespace
} // namespace app::testing
