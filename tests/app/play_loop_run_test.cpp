// The play loop's rules as a user meets them: starting and stopping auto-play, its tick
// periods, the hold-to-stop rule, the foreground keeper and play-hint runs.

#include "app/main_window_timers.h"
#include "game/practice_game.h"
#include "platform/input.h"
#include "tests/app/program_desktop.h"
#include "ui/main_window_template.h"
#include "ui/skin_dialog.h"
#include "ui/tolvin_display.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

// A point of the game's content where no screen of the practice game has anything to click.
constexpr platform::Point kQuietSpot{4, 4};

void ExpectIdleButtons(ProgramDesktop& program) {
    CBaseTemplateDlg& window = *program.window;
    EXPECT_EQ(window.AutoPlayButton().NormalFaceId(), ui::kAutoPlayFaces.normal);
    EXPECT_TRUE(window.ShowHintButton().IsEnabled());
    EXPECT_TRUE(window.PlayHintButton().IsEnabled());
}

void ExpectRunningButtons(ProgramDesktop& program) {
    CBaseTemplateDlg& window = *program.window;
    EXPECT_EQ(window.AutoPlayButton().NormalFaceId(), ui::kStopFaces.normal);
    EXPECT_FALSE(window.ShowHintButton().IsEnabled());
    EXPECT_FALSE(window.PlayHintButton().IsEnabled());
}

TEST(PlayLoopRun, PlayButtonsWithoutAGameAreaChangeNothing) {
    ProgramDesktop program("no-game-area");
    program.Start();
    program.RunFor(600);
    program.ClickButton(ui::kAutoPlayButtonId);
    EXPECT_FALSE(program.state.loop.AutoPlayOn);
    EXPECT_TRUE(program.timers.IsArmed(MonitorTimer));
    for (const std::uint32_t id : {AutoPlayTimer, ClockTimer, ForegroundTimer, PlayTimeTimer}) {
        EXPECT_FALSE(program.timers.IsArmed(id)) << id;
    }
    ExpectIdleButtons(program);

    // Show Hint and Play Hint need the game area as well.
    program.ClickButton(ui::kShowHintButtonId);
    program.ClickButton(ui::kPlayHintButtonId);
    EXPECT_FALSE(program.state.loop.AutoPlayOn);
    EXPECT_FALSE(program.state.loop.PlayHintMode);
    EXPECT_FALSE(program.timers.IsArmed(HintPollTimer));
    EXPECT_EQ(program.window->display.HintPoints[0], ui::TolvinDisplay::kNoMarker);
}

TEST(PlayLoopRun, AutoPlayStartsLiftingThePointerTicksAtItsSpeedAndStopsOnStop) {
    for (const int speed : {2, 10}) {
        SCOPED_TRACE(speed);
        ProgramDesktop program("speed-" + std::to_string(speed));
        program.WriteIni("[SPEED]\nPlaySpeed:=" + std::to_string(speed) + "\n");
        ASSERT_TRUE(program.StartWithGame());
        const platform::Point button = program.user.ControlCentre(*program.window, 1003);
        program.ClickButton(ui::kAutoPlayButtonId);
        ASSERT_TRUE(program.state.loop.AutoPlayOn);
        ExpectRunningButtons(program);
        platform::Point pointer;
        program.desktop.Input().CursorPos(pointer);
        EXPECT_EQ(pointer.x, button.x);
        EXPECT_EQ(pointer.y, button.y - 25);
        EXPECT_FALSE(program.timers.IsArmed(MonitorTimer));
        EXPECT_EQ(program.desktop.Windows().ForegroundWindow(), program.browser->Window());

        // The first tick half a second after the start, then one every PlaySpeed x 400 ms while
        // the steps need no worker (the game's first screens).
        const std::uint64_t start = program.clock.Elapsed();
        program.RunFor(500 + 3 * 400 * static_cast<std::uint64_t>(speed) + 200);
        const auto ticks = program.timerLog.Times(AutoPlayTimer, start);
        ASSERT_GE(ticks.size(), 4U);
        EXPECT_EQ(ticks[0], start + 500);
        for (std::size_t i = 1; i < 4; ++i) {
            // A step's clicks sleep a little; the next period starts after them.
            const std::uint64_t period = static_cast<std::uint64_t>(speed) * 400;
            EXPECT_GE(ticks[i] - ticks[i - 1], period) << i;
            EXPECT_LT(ticks[i] - ticks[i - 1], period + 100) << i;
        }

        program.UserClick(program.user.ControlCentre(*program.window, ui::kAutoPlayButtonId));
        EXPECT_FALSE(program.state.loop.AutoPlayOn);
        ExpectIdleButtons(program);
        EXPECT_TRUE(program.timers.IsArmed(MonitorTimer));
        for (const std::uint32_t id : {AutoPlayTimer, ClockTimer, ForegroundTimer}) {
            EXPECT_FALSE(program.timers.IsArmed(id)) << id;
        }
    }
}

// Auto-play running at speed 2 on the practice game, the user's pointer resting on the game.
class HoldWatchRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.StartWithGame());
        program.ClickButton(ui::kAutoPlayButtonId);
        ASSERT_TRUE(program.state.loop.AutoPlayOn);
        program.RunFor(2000);
    }

    void Press(platform::Point point) {
        program.desktop.Input().UserMovePointer(point);
        program.desktop.Input().UserSetKey(platform::kVkLeftButton, true);
        pressedAt = program.clock.Elapsed();
    }
    void Release() {
        program.desktop.Input().UserSetKey(platform::kVkLeftButton, false);
        program.host.Synchronise();
    }

    ProgramDesktop program{"hold-watch"};
    std::uint64_t pressedAt = 0;
};

TEST_F(HoldWatchRun, HoldingStillOnTheGameStopsAutoPlayAfterFourTicks) {
    Press(program.OnPage(kQuietSpot));
    ASSERT_TRUE(program.RunUntil([&] { return !program.state.loop.AutoPlayOn; }, 6000));
    const std::uint64_t held = program.clock.Elapsed() - pressedAt;
    // The first tick that sees the hold anchors it; the fourth after it, 3200 ms on, stops.
    EXPECT_GE(held, 3200U);
    EXPECT_LE(held, 4000U + 100U);
    ExpectIdleButtons(program);
    Release();
    const std::size_t clicks = program.ProgramClicks().size();
    program.RunFor(2000);
    EXPECT_EQ(program.ProgramClicks().size(), clicks) << "auto-play stays off";
}

TEST_F(HoldWatchRun, ReleasingInTimeOrDraggingKeepsAutoPlayRunning) {
    Press(program.OnPage(kQuietSpot));
    program.RunFor(2900);
    Release();
    program.RunFor(4000);
    EXPECT_TRUE(program.state.loop.AutoPlayOn) << "released before the three seconds";

    Press(program.OnPage(kQuietSpot));
    for (int step = 1; step <= 16; ++step) {
        program.RunFor(400);
        program.desktop.Input().UserMovePointer(
            program.OnPage({kQuietSpot.x + step * 20, kQuietSpot.y}));
    }
    EXPECT_TRUE(program.state.loop.AutoPlayOn) << "dragging re-anchors the hold";
    Release();
}

TEST_F(HoldWatchRun, HoldingOnTheStopButtonLeavesTheStopToTheButtonsClick) {
    Press(program.user.ControlCentre(*program.window, ui::kAutoPlayButtonId));
    program.RunFor(5000);
    EXPECT_TRUE(program.state.loop.AutoPlayOn);
    Release();
    EXPECT_FALSE(program.state.loop.AutoPlayOn) << "the release completes a click on STOP";
}

TEST_F(HoldWatchRun, NoClickLandsWhileTheUserHoldsTheButton) {
    Press(program.OnPage(kQuietSpot));
    const std::size_t clicks = program.ProgramClicks().size();
    program.RunFor(2500);
    EXPECT_EQ(program.ProgramClicks().size(), clicks);
    Release();
}

TEST(PlayLoopRun, ForegroundKeeperGivesAnotherWindowThreeSecondsOnce) {
    ProgramDesktop program("foreground");
    ASSERT_TRUE(program.StartWithGame());
    program.ClickButton(ui::kAutoPlayButtonId);
    platform::sim::SimWindowOptions other;
    other.className = "Notepad";
    other.title = "notes";
    other.rect = {1200, 900, 1500, 1100};
    const platform::WindowHandle notes = program.desktop.Windows().AddWindow(other);
    auto& windows = program.desktop.Windows();
    const PlayLoopState& loop = program.state.playLoop;
    const auto stealAndWait = [&] {
        windows.StealForeground(notes);
        const std::uint64_t stolen = program.clock.Elapsed();
        EXPECT_TRUE(program.RunUntil(
            [&] { return windows.ForegroundWindow() == program.browser->Window(); }, 6000));
        return program.clock.Elapsed() - stolen;
    };

    // Between two of the game's screens the game is not located, which the keeper takes for a
    // lost front: its grace period has begun and the game came back by itself, so the keeper
    // mends the next loss at its next check.
    ASSERT_TRUE(program.RunUntil(
        [&] {
            return program.browser->Game().View().screen == game::Screen::Playing &&
                   loop.ForegroundGrace && program.window->reader.IsGameForeground();
        },
        60000));
    EXPECT_LE(stealAndWait(), 500U);
    EXPECT_FALSE(loop.ForegroundGrace);

    // With the grace period used up, the next loss gets three seconds once.
    program.RunFor(600);
    const std::uint64_t away = stealAndWait();
    EXPECT_GT(away, 3000U);
    EXPECT_LE(away, 3500U);
}

TEST(PlayLoopRun, PlayHintPlaysOneMoveWithoutMovingThePointer) {
    ProgramDesktop program("play-hint");
    ASSERT_TRUE(program.StartWithGame());
    const platform::Point button =
        program.user.ControlCentre(*program.window, ui::kPlayHintButtonId);
    program.ClickButton(ui::kPlayHintButtonId);
    ASSERT_TRUE(program.state.loop.AutoPlayOn);
    EXPECT_TRUE(program.state.loop.PlayHintMode);
    ExpectRunningButtons(program);
    platform::Point pointer;
    program.desktop.Input().CursorPos(pointer);
    EXPECT_EQ(pointer.x, button.x);
    EXPECT_EQ(pointer.y, button.y);

    const auto welcome = program.browser->Game().View().screen;
    ASSERT_TRUE(program.RunUntil([&] { return !program.state.loop.AutoPlayOn; }, 1000));
    EXPECT_EQ(program.ProgramClicks().size(), 1U);
    EXPECT_NE(program.browser->Game().View().screen, welcome) << "the game moved on";
    EXPECT_FALSE(program.state.loop.PlayHintMode);
    ExpectIdleButtons(program);

    // STOP ends a play-hint run at once and clears its mode.
    ASSERT_TRUE(program.RunUntil(
        [&] { return program.window->reader.IsLocated() && program.window->StepReady; }, 10000));
    program.ClickButton(ui::kPlayHintButtonId);
    ASSERT_TRUE(program.state.loop.AutoPlayOn);
    program.ClickButton(ui::kAutoPlayButtonId);
    EXPECT_FALSE(program.state.loop.AutoPlayOn);
    EXPECT_FALSE(program.state.loop.PlayHintMode);
}

} // namespace
} // namespace app::testing
