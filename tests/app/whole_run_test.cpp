// The whole program on the simulated desktop, driven only as a user drives it: the pointer and
// the mouse button on the skinned buttons and the game, the menus, the notification-area icon,
// the options dialog. The practice game runs in a browser window beside it on virtual time.

#include "app/main_menus.h"
#include "app/program_identity.h"
#include "game/game_view.h"
#include "platform/input.h"
#include "platform/sim/input.h"
#include "settings/program_options.h"
#include "tests/app/program_desktop.h"
#include "ui/main_window_template.h"
#include "ui/skin_dialog.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace app::testing {
namespace {

using platform::sim::SimInputKind;

constexpr int kVkControl = 0x11;
constexpr int kVkAdd = 0x6B;

// A finished game as the game itself tells it: its score and the tokens it paid out.
struct GameResult {
    int score = 0;
    int tokens = 0;
};

// Notes each finished game of the practice game while the program plays.
class GameResults {
public:
    void Observe(const game::GameView& view) {
        if (view.screen == game::Screen::GameOver && results_.count(view.gamesPlayed) == 0) {
            results_[view.gamesPlayed] = {view.score, view.tokensWon};
        }
    }
    int Count() const { return static_cast<int>(results_.size()); }
    int BestScore() const {
        int best = 0;
        for (const auto& [game, result] : results_) {
            best = std::max(best, result.score);
        }
        return best;
    }
    int Tokens() const {
        int tokens = 0;
        for (const auto& [game, result] : results_) {
            tokens += result.tokens;
        }
        return tokens;
    }

private:
    std::map<int, GameResult> results_;
};

// Every click the program made (a synthetic button press) landed on the game's window, and
// none while the user held the primary button.
void ExpectClicksOnlyOnTheGame(ProgramDesktop& program) {
    bool userHolds = false;
    int clicks = 0;
    for (const auto& record : program.desktop.Input().Log()) {
        if (record.kind == SimInputKind::UserButton &&
            record.key.virtualKey == platform::kVkLeftButton) {
            userHolds = (record.key.flags & platform::kKeyUp) == 0;
        }
        if (record.kind != SimInputKind::Mouse || record.dropped ||
            (record.mouse.flags & (platform::kMouseLeftDown | platform::kMouseLeftUp)) == 0) {
            continue;
        }
        ++clicks;
        EXPECT_TRUE(record.target == program.browser->Content() ||
                    record.target == program.browser->Window())
            << "a click at " << record.position.x << "," << record.position.y << " at "
            << record.elapsed << " ms landed on window " << record.target;
        EXPECT_FALSE(userHolds) << "a click at " << record.elapsed
                                << " ms while the user held the button";
    }
    EXPECT_GT(clicks, 0);
}

void ZoomIn(ProgramDesktop& program) {
    program.desktop.Windows().SetForegroundWindow(program.browser->Window());
    program.desktop.Input().UserSetKey(kVkControl, true);
    program.desktop.Input().UserSetKey(kVkAdd, true);
    program.desktop.Input().UserSetKey(kVkAdd, false);
    program.desktop.Input().UserSetKey(kVkControl, false);
    ASSERT_EQ(program.browser->ZoomPercent(), 110);
}

void ExpectIdleButtons(ProgramDesktop& program) {
    EXPECT_EQ(program.window->AutoPlayButton().NormalFaceId(), ui::kAutoPlayFaces.normal);
    EXPECT_TRUE(program.window->PlayHintButton().IsEnabled());
}

TEST(WholeRun, StartsWithTheZeroStatisticsAndReportsWhatItFindsEveryHalfSecond) {
    ProgramDesktop program("startup");
    program.Start();
    CBaseTemplateDlg& window = *program.window;
    auto& windows = program.desktop.Windows();

    EXPECT_EQ(windows.ClassName(program.handle), "#32770");
    EXPECT_EQ(windows.Title(program.handle), kProgramTitle);
    EXPECT_EQ(program.state.loop.MainWindowHandle, program.handle);
    EXPECT_EQ(windows.ForegroundWindow(), program.handle) << "AlwaysOnTop is on by default";
    EXPECT_TRUE(windows.IsTopMost(program.handle));
    EXPECT_EQ(window.TextItem(2), "Games: 0");
    EXPECT_EQ(window.TextItem(3), "HiScore: 0");
    EXPECT_EQ(window.TextItem(4), "Tokens: 0");
    EXPECT_EQ(window.TextItem(0), "");

    program.RunFor(499);
    EXPECT_EQ(program.Status(), "");
    program.RunFor(1);
    EXPECT_EQ(program.Status(), "Game Not Found");

    // The game appears, zoomed in: the reader waits for the browser's zoom reset, then finds
    // the game.
    program.OpenBrowser();
    ZoomIn(program);
    std::vector<std::string> statuses;
    ASSERT_TRUE(program.RunUntil(
        [&] {
            if (statuses.empty() || statuses.back() != program.Status()) {
                statuses.push_back(program.Status());
            }
            return program.Status() == "Monitoring game...";
        },
        10000));
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"searching for game area", "Monitoring game..."}));
    EXPECT_EQ(program.browser->ZoomPercent(), 100);

    // Another window covers the page: the window is still there, the game is not.
    platform::sim::SimWindowOptions cover;
    cover.className = "Notepad";
    cover.title = "notes";
    cover.rect = {250, 100, 1250, 800};
    const platform::WindowHandle covering = windows.AddWindow(cover);
    program.RunFor(1000);
    EXPECT_EQ(program.Status(), "Searching for game area");
    windows.DestroyWindow(covering);
    ASSERT_TRUE(program.RunUntil([&] { return program.Status() == "Monitoring game..."; }, 5000));

    // The browser closes.
    program.browser.reset();
    program.RunFor(1000);
    EXPECT_EQ(program.Status(), "Game Not Found");
    EXPECT_EQ(window.TextItem(1), "") << "the clock line is written only by auto-play";
}

TEST(WholeRun, WithoutAlwaysOnTopTheWindowNeitherTakesTheFrontNorStaysOnTop) {
    ProgramDesktop program("not-on-top");
    program.WriteIni("[GENERAL]\nAlwaysOnTop:=0\n");
    program.OpenBrowser();
    program.desktop.Windows().SetForegroundWindow(program.browser->Window());
    program.Start();
    EXPECT_FALSE(program.desktop.Windows().IsTopMost(program.handle));
    // Shown, the window is in front as any new window is; the program did not ask for it.
    EXPECT_EQ(program.programWindows.requests, std::vector<platform::WindowHandle>{});

    // The same start with the setting on asks for the front for its own window.
    ProgramDesktop onTop("on-top");
    onTop.OpenBrowser();
    onTop.desktop.Windows().SetForegroundWindow(onTop.browser->Window());
    onTop.Start();
    EXPECT_TRUE(onTop.desktop.Windows().IsTopMost(onTop.handle));
    EXPECT_EQ(onTop.programWindows.requests, std::vector<platform::WindowHandle>{onTop.handle});
}

TEST(WholeRun, EngineStillThinkingShowsOnTheStatusLine) {
    ProgramDesktop program("thinking");
    program.OpenBrowser();
    program.Start();
    ASSERT_TRUE(program.RunUntil([&] { return program.Status() == "Monitoring game..."; }, 10000));
    // Auto-play takes the game into its first card with a spun reel, where the engine's worker
    // is held at its start; then the user stops auto-play.
    program.gate.held = true;
    program.ClickButton(ui::kAutoPlayButtonId);
    ASSERT_TRUE(program.state.loop.AutoPlayOn);
    ASSERT_TRUE(program.RunUntil([&] { return program.window->engine.EngineBusy.load(); }, 120000));
    EXPECT_FALSE(program.window->StepReady);
    EXPECT_TRUE(program.window->PlayHintButton().IsEnabled() == false);
    program.ClickButton(ui::kAutoPlayButtonId);
    ASSERT_FALSE(program.state.loop.AutoPlayOn);
    ASSERT_TRUE(program.RunUntil([&] { return program.Status() == "Thinking..."; }, 6000));
    program.gate.held = false;
    ASSERT_TRUE(program.RunUntil([&] { return program.Status() == "Monitoring game..."; }, 6000));
}

TEST(WholeRun, AutoPlaysAnHourOfGamesCountingThemAsTheGameDoesThenStopsAtTheNextGameEnd) {
    ProgramDesktop program("play-time");
    // One hour; the file says not to play again, which a limit overrides.
    program.WriteIni("[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=0\n");
    ASSERT_TRUE(program.StartWithGame(11));
    EXPECT_TRUE(program.state.settings.AlwaysPlayAgain);
    program.ClickButton(ui::kAutoPlayButtonId);
    ASSERT_TRUE(program.state.loop.AutoPlayOn);
    const std::uint64_t start = program.clock.Elapsed();

    GameResults results;
    const Statistics& statistics = program.state.statistics;
    const bool stopped = program.RunUntil(
        [&] {
            results.Observe(program.browser->Game().View());
            return !program.state.loop.AutoPlayOn;
        },
        2 * 3600 * 1000);
    ASSERT_TRUE(stopped) << "games counted: " << statistics.GameCount;
    const std::uint64_t ran = program.clock.Elapsed() - start;
    std::cout << results.Count() << " games in " << ran / 1000 << " s of virtual time\n";

    // The limit switched playing again off; the game then in progress was played to its end,
    // and its end screen stopped auto-play without starting the next game. Switching off
    // forces playing again on once more, as a limit is still chosen.
    EXPECT_GE(ran, 3600U * 1000U);
    EXPECT_LT(ran, 3600U * 1000U + 600U * 1000U);
    EXPECT_TRUE(program.state.settings.AlwaysPlayAgain);
    EXPECT_EQ(program.browser->Game().View().screen, game::Screen::GameOver);
    EXPECT_GE(results.Count(), 20);
    EXPECT_EQ(statistics.GameCount, results.Count());
    EXPECT_EQ(statistics.HighScore, results.BestScore());
    EXPECT_EQ(statistics.TokenTotal, results.Tokens());
    EXPECT_EQ(program.window->TextItem(2), GamesText(results.Count()));
    EXPECT_EQ(program.window->TextItem(3), HighScoreText(results.BestScore()));
    EXPECT_EQ(program.window->TextItem(4), TokensText(results.Tokens()));
    EXPECT_EQ(program.window->TextItem(1).substr(0, 3), "01:") << program.window->TextItem(1);
    ExpectIdleButtons(program);
    ExpectClicksOnlyOnTheGame(program);

    // Monitoring resumes; nothing more is clicked, and the file still holds the user's choice.
    const std::size_t clicks = program.ProgramClicks().size();
    program.RunFor(5000);
    EXPECT_EQ(program.Status(), "Monitoring game...");
    EXPECT_EQ(program.ProgramClicks().size(), clicks);
    EXPECT_EQ(program.browser->Game().View().screen, game::Screen::GameOver);
    std::ifstream ini(program.iniPath);
    const std::string text{std::istreambuf_iterator<char>(ini), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("AlwaysPlayAgain:=0"), std::string::npos) << text;
}

} // namespace
} // namespace app::testing
