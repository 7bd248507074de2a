// The statistics bar and the clock line in whole runs: the clock's first minute, an end of game
// that is counted once however often it is seen, an end screen at the left of a wide window, and
// numbers that read negative.

#include "game/practice_game.h"
#include "game/template_catalog.h"
#include "platform/sim/sim_window.h"
#include "tests/app/program_desktop.h"
#include "tests/screen/framed_game_picture.h"
#include "tests/screen/practice_glyphs.h"
#include "ui/main_window_template.h"
#include "ui/tolvin_display.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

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

// The program beside a plain window, 1300 pixels wide (its left third ends at x = 433), that
// shows whichever game screen a test puts in it, wherever in the window the test puts it.
class ShownScreens {
public:
    static constexpr platform::Rect kFrame{260, 40, 260 + 1300, 40 + 700};
    // Where the game's content lies in the window: its end screen's anchor (x 420 in the content)
    // to the right of the third, or in it.
    static constexpr int kRight = 440;
    static constexpr int kLeftThird = 0;

    // `glyphs`: the digit templates the program reads with.
    explicit ShownScreens(const std::string& name,
                          std::vector<std::int32_t> glyphs = {recog::GlyphTemplates.begin(),
                                                              recog::GlyphTemplates.end()})
        : glyphs_(std::move(glyphs)), program(name, {}, glyphs_) {
        program.Start();
        platform::sim::SimWindowOptions options;
        options.className = "TumbraHostWindow";
        options.title = "Tumbra Quarn";
        options.rect = kFrame;
        options.painter = [this](platform::Bitmap& canvas) {
            platform::sim::ShowPicture(picture_)(canvas);
        };
        auto& windows = program.desktop.Windows();
        windows.SetForegroundWindow(windows.AddWindow(options));
    }

    // Shows the view with the content's left edge at `contentX` and runs the program until its
    // reading shows it.
    bool Show(const game::GameView& view, int contentX) {
        picture_ = screen::testing::FramedGamePicture(view, kFrame.Width(), kFrame.Height(),
                                                      {contentX, 50});
        const bool endScreen = view.screen == game::Screen::GameOver;
        return program.RunUntil(
            [&] {
                const engine::ScreenStatus& state = program.window->display.ScreenState();
                // Empty before the first reading; all dots while nothing is recognised.
                return state.size() == engine::EmptyScreenStatus().size() &&
                       state != engine::EmptyScreenStatus() && (state[9] == 'X') == endScreen;
            },
            10000);
    }

    static game::GameView EndScreen(int score, int tokens) {
        game::GameView view = game::SceneView(game::Scene::GameOverSomeTumbras);
        view.score = score;
        view.tokensWon = tokens;
        return view;
    }

    std::string Bar() const {
        return program.window->TextItem(2) + ", " + program.window->TextItem(3) + ", " +
               program.window->TextItem(4);
    }

private:
    std::vector<std::int32_t> glyphs_;

public:
    ProgramDesktop program;

private:
    platform::Bitmap picture_;
};

TEST(StatisticsRun, AnEndScreenInTheLeftThirdAddsTokensAndScoreButNoGame) {
    ShownScreens screens("left-third");
    ASSERT_TRUE(screens.Show(ShownScreens::EndScreen(480, 12), ShownScreens::kRight));
    EXPECT_FALSE(screens.program.window->reader.AnchorInLeftThird);
    EXPECT_EQ(screens.Bar(), "Games: 1, HiScore: 480, Tokens: 12");

    ASSERT_TRUE(screens.Show(game::SceneView(game::Scene::Welcome), ShownScreens::kRight));
    ASSERT_TRUE(screens.Show(ShownScreens::EndScreen(1180, 3), ShownScreens::kLeftThird));
    EXPECT_TRUE(screens.program.window->reader.AnchorInLeftThird);
    EXPECT_EQ(screens.Bar(), "Games: 1, HiScore: 1180, Tokens: 15");
}

TEST(StatisticsRun, NegativeReadingsOfTheEndScreenCountAsNothing) {
    // A digit table in which the game's 9 reads as a minus sign: a score of 950 reads -50 and
    // 95 tokens read -5.
    ShownScreens screens("negative", screen::testing::PracticeGlyphTable("012345678-"));
    ASSERT_TRUE(screens.Show(ShownScreens::EndScreen(480, 12), ShownScreens::kRight));
    EXPECT_EQ(screens.Bar(), "Games: 1, HiScore: 480, Tokens: 12");

    ASSERT_TRUE(screens.Show(game::SceneView(game::Scene::Welcome), ShownScreens::kRight));
    ASSERT_TRUE(screens.Show(ShownScreens::EndScreen(950, 95), ShownScreens::kRight));
    EXPECT_EQ(screens.program.window->reader.ReadScore(), -50);
    EXPECT_EQ(screens.program.window->reader.ReadTokensWon(), -5);
    EXPECT_EQ(screens.Bar(), "Games: 2, HiScore: 480, Tokens: 12");
}

} // namespace
} // namespace app::testing
