#include "hosts/win32/host_command_line.h"
#include "hosts/win32/host_title.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

TEST(PracticeHostCommandLine, TakesADecimalSeedASpinCountAPaceAndNothingElse) {
    struct Case {
        std::vector<std::string> arguments;
        bool accepted;
        std::optional<std::uint64_t> seed;
        std::optional<int> spins = std::nullopt;
        std::optional<int> pace = std::nullopt;
    };
    const Case cases[] = {
        {{}, true, std::nullopt},
        {{"--seed", "0"}, true, 0},
        {{"--seed", "90210"}, true, 90210},
        {{"--seed", "18446744073709551615"}, true, 18446744073709551615u},
        {{"--seed", "18446744073709551616"}, false, std::nullopt},
        {{"--seed", "-1"}, false, std::nullopt},
        {{"--seed", "12x"}, false, std::nullopt},
        {{"--seed", ""}, false, std::nullopt},
        {{"--seed"}, false, std::nullopt},
        {{"--seed", "1", "--fast"}, false, std::nullopt},
        {{"seed", "1"}, false, std::nullopt},
        {{"--spins", "2", "--seed", "7"}, true, 7, 2},
        {{"--spins", "10"}, true, std::nullopt, 10},
        {{"--spins", "0"}, false, std::nullopt},
        {{"--spins", "11"}, false, std::nullopt},
        {{"--spins", "99999999999999999999"}, false, std::nullopt},
        {{"--spins"}, false, std::nullopt},
        {{"--pace", "3", "--spins", "2"}, true, std::nullopt, 2, 3},
        {{"--pace", "1"}, true, std::nullopt, std::nullopt, 1},
        {{"--pace", "0"}, false, std::nullopt},
        {{"--pace", "5"}, false, std::nullopt},
        {{"--pace"}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        std::string error;
        const auto options = game::ParseHostCommandLine(c.arguments, error);
        ASSERT_EQ(options.has_value(), c.accepted);
        EXPECT_EQ(error.empty(), c.accepted);
        if (options) {
            EXPECT_EQ(options->seed, c.seed);
            EXPECT_EQ(options->spins, c.spins);
            EXPECT_EQ(options->pace, c.pace);
        }
    }
}

TEST(PracticeHostTitle, NamesTheGameTheScreenTheZoomTheFrameAndTheTotals) {
    EXPECT_EQ(game::HostTitle(4, 110, 0x00ab12cdu, {3, 120, 45}),
              "Tumbra Quarn - Practice Game - screen 4 - zoom 110 - frame 00ab12cd - games 3 - "
              "high score 120 - tokens 45");
    // FNV-1a of the bytes 1, 0, 0, 0.
    EXPECT_EQ(game::FrameDigest({1u}), 0xfb69b604u);
    EXPECT_NE(game::FrameDigest({1u}), game::FrameDigest({1u << 8}));
    EXPECT_EQ(game::FrameDigest({}), 2166136261u);
}

TEST(PracticeHostTotals, CountEachEndedGameOnceWithTheBestScoreAndAllTokens) {
    struct Step {
        int gamesPlayed;
        int score;
        int tokensWon;
        game::GameTotals expected;
    };
    const Step steps[] = {
        {0, 40, 6, {0, 0, 0}},   // the first game runs: nothing ended yet
        {1, 50, 7, {1, 50, 7}},  // it ended
        {1, 50, 7, {1, 50, 7}},  // its end seen again
        {1, 90, 3, {1, 50, 7}},  // the second game runs
        {2, 30, 4, {2, 50, 11}}, // a lower score
        {3, 80, 0, {3, 80, 11}}, // a better score without tokens
    };
    game::GameTotals totals;
    for (const Step& step : steps) {
        game::GameView view;
        view.gamesPlayed = step.gamesPlayed;
        view.score = step.score;
        view.tokensWon = step.tokensWon;
        totals.Count(view);
        EXPECT_EQ(totals, step.expected) << step.gamesPlayed << " " << step.score;
    }
}
