// Faults injected into whole runs on the simulated desktop, each with its outcome: a game
// window that vanishes while the reader looks at it or while a click is on its way, captures
// that fail or come back short, clicks the system refuses, engine workers and timers that
// cannot be created, and pictures missing from the resources. None of them crashes the
// program or leaves it believing something happened that did not.

#include "app/main_window_timers.h"
#include "game/layout.h"
#include "platform/input.h"
#include "tests/app/program_desktop.h"
#include "ui/main_window_template.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

// Auto-play running on the practice game until the game shows its card.
class AutoPlayFault : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.StartWithGame());
        program.ClickButton(ui::kAutoPlayButtonId);
        ASSERT_TRUE(program.state.loop.AutoPlayOn);
        ASSERT_TRUE(program.RunUntil(
            [&] { return program.browser->Game().View().screen == game::Screen::Playing; }, 60000));
    }

    game::Screen Screen() { return program.browser->Game().View().screen; }
    int Spins() { return program.browser->Game().View().spinsLeft; }

    ProgramDesktop program{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(AutoPlayFault, AGameWindowThatVanishesWhenQueriedStopsAutoPlay) {
    program.desktop.Windows().VanishOnNextQuery(program.browser->Window());
    ASSERT_TRUE(program.RunUntil([&] { return !program.state.loop.AutoPlayOn; }, 2000));
    const std::size_t clicks = program.ProgramClicks().size();
    ASSERT_TRUE(program.RunUntil([&] { return program.Status() == "Game Not Found"; }, 2000));
    program.RunFor(2000);
    EXPECT_EQ(program.ProgramClicks().size(), clicks);
    EXPECT_TRUE(program.timers.IsArmed(MonitorTimer)) << "the monitor keeps looking";
}

TEST_F(AutoPlayFault, TheGameClosedInTheMiddleOfAClickGetsNoMoreClicks) {
    // Event 0 of a click is the move onto its target, 1 the press, 2 the release.
    for (const int event : {0, 2}) {
        SCOPED_TRACE(event);
        ProgramDesktop fresh("closed-mid-click-" + std::to_string(event));
        ASSERT_TRUE(fresh.StartWithGame());
        fresh.ClickButton(ui::kAutoPlayButtonId);
        const platform::WindowHandle game = fresh.browser->Window();
        fresh.desktop.Input().BeforeMouseInput(
            event, [&] { fresh.desktop.Windows().DestroyWindow(game); });
        ASSERT_TRUE(fresh.RunUntil([&] { return !fresh.state.loop.AutoPlayOn; }, 5000));
        const std::size_t clicks = fresh.ProgramClicks().size();
        fresh.RunFor(2000);
        EXPECT_EQ(fresh.Status(), "Game Not Found");
        EXPECT_EQ(fresh.ProgramClicks().size(), clicks);
        // Whatever lies under the pointer now is not the game's: nothing is pressed there once
        // the window closed; a press already made may end on whatever is left.
        for (const auto& click : fresh.ProgramClicks()) {
            EXPECT_TRUE(click.target == game || click.target == fresh.browser->Content() ||
                        click.target == platform::kNoWindow)
                << click.target;
        }
    }
}

TEST_F(AutoPlayFault, FailedOrShortCapturesReadNothingAndPlayResumesAfterwards) {
    const auto inject = [&](bool shortPictures, int count) {
        if (shortPictures) {
            program.desktop.Screen().ShortenNextCaptures(count);
        } else {
            program.desktop.Screen().FailNextCaptures(count);
        }
    };
    for (const bool shortPictures : {false, true}) {
        SCOPED_TRACE(shortPictures ? "short pictures" : "failed captures");
        const std::size_t clicks = program.ProgramClicks().size();
        inject(shortPictures, 1000000);
        program.RunFor(4000);
        EXPECT_EQ(program.ProgramClicks().size(), clicks) << "nothing read, nothing clicked";
        EXPECT_TRUE(program.state.loop.AutoPlayOn) << "the window is still there";

        inject(shortPictures, 0);
        const int spins = Spins();
        EXPECT_TRUE(program.RunUntil(
            [&] { return Spins() != spins || Screen() != game::Screen::Playing; }, 30000))
            << "the game goes on once the pictures are whole again";
    }
}

TEST_F(AutoPlayFault, RefusedInputIsNotTakenForAClickAndSaysSo) {
    const std::size_t clicks = program.ProgramClicks().size();
    const int spins = Spins();
    program.desktop.Input().DropNextInputs(1000000);
    ASSERT_TRUE(program.RunUntil([&] { return program.Status() == kInputBlockedStatus; }, 10000));
    program.RunFor(4000);
    EXPECT_EQ(program.ProgramClicks().size(), clicks);
    EXPECT_EQ(Spins(), spins);
    EXPECT_TRUE(program.state.loop.AutoPlayOn);
    EXPECT_EQ(program.Status(), kInputBlockedStatus);

    // Input flows again: the same game goes on and the status line says so.
    program.desktop.Input().DropNextInputs(0);
    ASSERT_TRUE(program.RunUntil([&] { return program.Status() == "Playing..."; }, 10000));
    EXPECT_TRUE(program.RunUntil(
        [&] { return Spins() != spins || Screen() != game::Screen::Playing; }, 30000));
    EXPECT_GT(program.ProgramClicks().size(), clicks);
}

TEST(FaultRun, APlayHintWhoseClickIsRefusedDoesNotEndAsPlayed) {
    ProgramDesktop program("play-hint-refused");
    ASSERT_TRUE(program.StartWithGame());
    const auto welcome = program.browser->Game().View().screen;
    program.desktop.Input().DropNextInputs(1000000);
    program.ClickButton(ui::kPlayHintButtonId);
    ASSERT_TRUE(program.state.loop.PlayHintMode);
    program.RunFor(1000);
    EXPECT_TRUE(program.state.loop.AutoPlayOn) << "still trying to play its move";
    EXPECT_EQ(program.Status(), kInputBlockedStatus);

    // Its time runs out all the same, and nothing happened to the game.
    ASSERT_TRUE(program.RunUntil([&] { return !program.state.loop.AutoPlayOn; }, 5000));
    EXPECT_FALSE(program.state.loop.PlayHintMode);
    EXPECT_TRUE(program.ProgramClicks().empty());
    EXPECT_EQ(program.browser->Game().View().screen, welcome);
}

TEST_F(AutoPlayFault, EngineWorkersThatCannotStartLeaveTheEngineIdleAndPlayGoesOn) {
    program.refusedWorkers = 3;
    ASSERT_TRUE(program.RunUntil([&] { return program.refusedWorkers.load() == 0; }, 120000));
    EXPECT_FALSE(program.window->engine.EngineBusy.load());
    EXPECT_TRUE(program.state.loop.AutoPlayOn);
    EXPECT_TRUE(program.RunUntil([&] { return Screen() == game::Screen::GameOver; }, 600000))
        << "the game is played to its end";
}

TEST(FaultRun, AMonitorTimerThatCannotBeCreatedSaysSoAndAutoPlayStillStarts) {
    ProgramDesktop program("no-monitor-timer");
    ASSERT_TRUE(program.StartWithGame());
    program.timers.FailNextSetTimers(1);
    program.RunFor(1000);
    EXPECT_FALSE(program.timers.IsArmed(MonitorTimer));
    EXPECT_EQ(program.Status(), kNoTimerStatus);

    // The user's AutoPlay needs no monitor.
    program.ClickButton(ui::kAutoPlayButtonId);
    EXPECT_TRUE(program.state.loop.AutoPlayOn);
    EXPECT_TRUE(program.RunUntil([&] { return !program.ProgramClicks().empty(); }, 10000));
}

TEST(FaultRun, AnAutoPlayTimerThatCannotBeCreatedLeavesAutoPlayOff) {
    ProgramDesktop program("no-auto-play-timer");
    ASSERT_TRUE(program.StartWithGame());
    program.timers.FailNextSetTimers(1);
    program.ClickButton(ui::kAutoPlayButtonId);
    EXPECT_FALSE(program.state.loop.AutoPlayOn) << "no STOP showing over a loop that never ticks";
    EXPECT_EQ(program.Status(), kNoTimerStatus);
    EXPECT_TRUE(program.timers.IsArmed(MonitorTimer));
    EXPECT_EQ(program.window->AutoPlayButton().NormalFaceId(), ui::kAutoPlayFaces.normal);
}

TEST(FaultRun, WithoutItsPicturesTheProgramRunsAndFindsNoGameArea) {
    ProgramDesktop program("no-pictures");
    for (std::uint32_t id = 0; id < 1000; ++id) {
        program.desktop.Resources().RemoveBitmap(id);
    }
    program.WriteIni("[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=missing.wav\n");
    program.OpenBrowser();
    program.Start();
    program.RunFor(3000);
    // Lower case while the zoom reset it asked for is pending.
    EXPECT_TRUE(program.Status() == "Searching for game area" ||
                program.Status() == "searching for game area")
        << program.Status();
    program.ClickButton(ui::kAutoPlayButtonId);
    EXPECT_FALSE(program.state.loop.AutoPlayOn);
    EXPECT_TRUE(program.ProgramClicks().empty());
    EXPECT_EQ(program.desktop.Sound().PlayedFiles().size(), 1U) << "tried once, went on";
}

} // namespace
} // namespace app::testing
