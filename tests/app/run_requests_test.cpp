// The command line's requests on the whole program: auto-play once the game is found, the end
// after a number of games, and the lines a console follows the run by.

#include "app/command_line.h"
#include "app/program_main.h"
#include "app/sim/sim_platform.h"
#include "app/status_lines.h"
#include "game/game_view.h"
#include "hosts/sim_browser/sim_browser.h"
#include "tests/app/program_desktop.h"
#include "ui/main_window_template.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace app::testing {
namespace {

// Keeps what the program tells a console, and writes it as the console would see it.
class RecordedEvents : public ProgramEvents {
public:
    void StatusChanged(std::string_view text) override {
        // The view is copied into a string, since the text it refers to may not outlive the call.
        statuses.emplace_back(text);
        lines.StatusChanged(text);
    }
    void GameCounted(const Statistics& statistics, std::int32_t score,
                     std::int32_t tokensWon) override {
        // A copy per call keeps the totals as they stood after each game, even if the program goes
        // on counting in the same object.
        counted.push_back(statistics);
        lines.GameCounted(statistics, score, tokensWon);
    }
    std::vector<std::string> statuses;
    std::vector<Statistics> counted;
    std::ostringstream console;
    // Must stay below `console`: members are initialised in declaration order and this one is
    // built on the stream.
    StatusLines lines{console};
};

TEST(RunRequests, AutoPlayStartsOnceTheGameIsFoundAndTheProgramEndsAfterTheGamesAsked) {
    // Declared before the program, which holds a pointer to it, so that it is still there when the
    // program's destructor closes a window left open.
    RecordedEvents events;
    ProgramDesktop program("run-requests",
                           {.autoPlayWhenLocated = true, .gamesToPlay = 2, .events = &events});
    program.OpenBrowser(5);
    program.Start();
    ASSERT_TRUE(program.RunUntil([&] { return program.state.loop.AutoPlayOn; }, 5000))
        << "nobody clicked AutoPlay";

    // Keyed by the number of games played: the end screen is seen at many timer expiries, and each
    // sighting overwrites the same entry instead of adding a game.
    std::map<int, int> scores;
    std::map<int, int> tokens;
    ASSERT_TRUE(program.RunUntil(
        [&] {
            const game::GameView view = program.browser->Game().View();
            // The screen is read before the window is asked whether it has ended, so the last
            // game's result is noted even on the pass that stops the run.
            if (view.screen == game::Screen::GameOver) {
                scores[view.gamesPlayed] = view.score;
                tokens[view.gamesPlayed] = view.tokensWon;
            }
            return program.window->IsEnded();
        },
        20 * 60 * 1000));

    // These size checks also guard the accesses below: with two entries, begin() is the first
    // game, rbegin() the second, and back() exists.
    ASSERT_EQ(scores.size(), 2u) << "the program ended at the second game's end screen";
    ASSERT_EQ(events.counted.size(), 2u);
    const Statistics& last = events.counted.back();
    EXPECT_EQ(last.GameCount, 2);
    // The game's own screens supply the expected totals. Scores of 300 and 500 with 4 and 6
    // tokens, for instance, must give a high score of 500 and a token total of 10.
    EXPECT_EQ(last.HighScore, std::max(scores.begin()->second, scores.rbegin()->second));
    EXPECT_EQ(last.TokenTotal, tokens.begin()->second + tokens.rbegin()->second);
    EXPECT_EQ(StatisticsLine(program.state.statistics),
              "Games: 2, HiScore: " + std::to_string(last.HighScore) +
                  ", Tokens: " + std::to_string(last.TokenTotal));

    // Each status change is told once, in order.
    ASSERT_FALSE(events.statuses.empty());
    for (std::size_t i = 1; i < events.statuses.size(); ++i) {
        EXPECT_NE(events.statuses[i], events.statuses[i - 1]);
    }
    EXPECT_EQ(events.statuses.front(), "Monitoring game...");
    const std::string console = events.console.str();
    // rfind with position 0 can match at the very start only, which makes this a "starts with"
    // test.
    EXPECT_EQ(console.rfind("status: Monitoring game...\n", 0), 0u) << console;
    EXPECT_NE(console.find("game over: score " + std::to_string(scores.begin()->second) +
                           ", tokens won " + std::to_string(tokens.begin()->second) +
                           "; Games: 1, HiScore: "),
              std::string::npos)
        << console;
}

// The request to start auto-play counts once: after the user's STOP, five more virtual seconds of
// monitoring must not start it again.
TEST(RunRequests, AUserWhoStopsTheRequestedAutoPlayIsNotOverruled) {
    ProgramDesktop program("run-requests-stopped", {.autoPlayWhenLocated = true});
    program.OpenBrowser();
    program.Start();
    ASSERT_TRUE(program.RunUntil([&] { return program.state.loop.AutoPlayOn; }, 5000));
    program.ClickButton(ui::kAutoPlayButtonId);
    ASSERT_FALSE(program.state.loop.AutoPlayOn);
    program.RunFor(5000);
    EXPECT_FALSE(program.state.loop.AutoPlayOn);
    EXPECT_EQ(program.Status(), "Monitoring game...");
}

TEST(CommandLine, ReadsTheOptionsAndNamesWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<std::string_view> arguments;
        bool ok;
        CommandLine expected;
        // A fragment to look for in the message, used when `ok` is false; `expected` is used when
        // it is true.
        std::string error;
    };
    // The number of games is accepted at 1000000 and refused at 0 and 1000001. A value after
    // "--games" is taken as its number even when it is empty or starts with a dash, so "-2" is
    // reported as a bad number and not as an unknown argument.
    const std::vector<Case> cases = {
        {{}, true, {}, ""},
        {{"--auto-play", "--games", "3", "--verbose"},
         true,
         {.autoPlay = true, .games = 3, .verbose = true},
         ""},
        {{"--games=1000000"}, true, {.games = 1000000}, ""},
        {{"--version"}, true, {.showVersion = true}, ""},
        {{"-h"}, true, {.showHelp = true}, ""},
        {{"--games"}, false, {}, "--games needs a number of games"},
        {{"--games", "0"}, false, {}, "not \"0\""},
        {{"--games=3x"}, false, {}, "not \"3x\""},
        {{"--games", "-2"}, false, {}, "not \"-2\""},
        {{"--games", "1000001"}, false, {}, "not \"1000001\""},
        {{"--games", ""}, false, {}, "not \"\""},
        {{"--auto-play", "play"}, false, {}, "unknown argument \"play\""},
        {{"--Auto-Play"}, false, {}, "unknown argument \"--Auto-Play\""},
    };
    for (const Case& c : cases) {
        const CommandLineParse parse = ParseCommandLine(c.arguments);
        // front() on an empty vector is undefined, hence the separate label for the case without
        // arguments.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : std::string(c.arguments.front()));
        // Has to be an ASSERT, because the options are dereferenced below; a mismatch ends the
        // whole test, not just this case.
        ASSERT_EQ(parse.options.has_value(), c.ok) << parse.error;
        if (c.ok) {
            EXPECT_EQ(parse.options->autoPlay, c.expected.autoPlay);
            EXPECT_EQ(parse.options->games, c.expected.games);
            EXPECT_EQ(parse.options->verbose, c.expected.verbose);
            EXPECT_EQ(parse.options->showVersion, c.expected.showVersion);
            EXPECT_EQ(parse.options->showHelp, c.expected.showHelp);
        } else {
            EXPECT_NE(parse.error.find(c.error), std::string::npos) << parse.error;
        }
    }
    EXPECT_NE(HelpText("tolvin").find("Usage: tolvin [options]"), std::string::npos);
    EXPECT_EQ(VersionText(), "Tumbra Quarn Tolvin 1.8\n");
}

TEST(RunProgram, PlaysTheGamesAskedAndPrintsTheStatistics) {
    sim::SimPlatform platform(std::filesystem::temp_directory_path() / "tolvin-run-program");
    // Declared after the platform, so that it is destroyed before the desktop it was opened on.
    game::SimBrowser browser(platform.desktop, 3, game::SimBrowser::FittedFrame({300, 60}));
    std::uint64_t limitMs = 20 * 60 * 1000;
    // Stands in for the user's session: it runs the virtual clock until the window ends or the
    // limit is reached. The limit is captured by reference, so the value set further down applies
    // to the second run.
    platform.script = [&](CBaseTemplateDlg& window) {
        platform.timers.RunUntil([&] { return window.IsEnded(); }, limitMs);
    };
    std::ostringstream out;
    EXPECT_EQ(RunProgram(platform.Services(), {.autoPlay = true, .games = 1}, out, true), 0);
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("status: Monitoring game...\n", 0), 0u) << text;
    // The leading "; " ties this to the line of a finished game, while the leading line break
    // below asks for statistics on a line of their own; one piece of output cannot satisfy both.
    EXPECT_NE(text.find("; Games: 1, HiScore: "), std::string::npos) << text;
    EXPECT_NE(text.rfind("\nGames: 1, HiScore: "), std::string::npos) << "the statistics last";

    // Without requests the window stays open until the user closes it (here after 3 s).
    limitMs = 3000;
    // A new stream, so that the first run's output cannot hide or fake anything printed by the
    // second.
    std::ostringstream quiet;
    EXPECT_EQ(RunProgram(platform.Services(), {}, quiet, false), 0);
    EXPECT_EQ(quiet.str(), "") << "nothing asked, nothing printed";
}

TEST(RunProgram, AnswersHelpVersionAndBadArgumentsWithoutRunning) {
    // An empty result means that the program should go on and run; otherwise it holds the text and
    // exit code to finish with.
    const auto answer = [](std::vector<std::string_view> arguments) {
        return AnswerBeforeRunning(ParseCommandLine(arguments), "tolvin");
    };
    EXPECT_FALSE(answer({"--auto-play"}).has_value());
    // Help wins over a valid request to play that stands before it.
    const auto help = answer({"--games", "2", "--help"});
    ASSERT_TRUE(help.has_value());
    EXPECT_EQ(help->exitCode, 0);
    EXPECT_FALSE(help->isError);
    EXPECT_EQ(help->text, HelpText("tolvin"));
    const auto version = answer({"--version"});
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->text, VersionText());
    const auto bad = answer({"--fast"});
    ASSERT_TRUE(bad.has_value());
    // A bad argument differs from help in both the exit code and the error flag, and its text uses
    // the program name passed in, once as prefix and once in the hint.
    EXPECT_EQ(bad->exitCode, 2);
    EXPECT_TRUE(bad->isError);
    EXPECT_EQ(bad->text, "tolvin: unknown argument \"--fast\"\nTry 'tolvin --help'.\n");
}

} // namespace
} // namespace app::testing
