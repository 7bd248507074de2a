/*
 * Checks two pieces of the host without starting it: reading arguments into an optional seed and
 * spin count, and composing a title that carries a frame digest. The first test runs a table of
 * argument lists through the parser. The second compares results with fixed values.
 */
#include "hosts/win32/host_command_line.h"
#include "hosts/win32/host_title.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

TEST(PracticeHostCommandLine, TakesADecimalSeedASpinCountAndNothingElse) {
    struct Case {
        std::vector<std::string> arguments;
        bool accepted;
        std::optional<std::uint64_t> seed;
        std::optional<int> spins;
    };
    // A row that leaves out its last field expects an empty optional, so the seed-only rows also
    // demand that no spin count is reported. 18446744073709551615 is 2^64 - 1, the largest seed;
    // one more must be refused, not wrapped to 0.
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
        }
    }
}

TEST(PracticeHostTitle, NamesTheGameTheScreenTheZoomAndTheFrame) {
    EXPECT_EQ(game::HostTitle(4, 110, 0x00ab12cdu),
              "Tumbra Quarn - Practice Game - screen 4 - zoom 110 - frame 00ab12cd");
    // FNV-1a of the bytes 1, 0, 0, 0.
    EXPECT_EQ(game::FrameDigest({1u}), 0xfb69b604u);
    // The second value has the bytes 0, 1, 0, 0, so the digest must depend on where a byte stands.
    EXPECT_NE(game::FrameDigest({1u}), game::FrameDigest({1u << 8}));
    // With no input the 32-bit FNV-1a offset basis comes back unchanged.
    EXPECT_EQ(game::FrameDigest({}), 2166136261u);
}
