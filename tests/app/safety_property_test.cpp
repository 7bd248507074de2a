// The program moves and clicks the user's real mouse. Over random situations on the simulated
// desktop (windows moved, covered, minimised, closed and reopened, the front taken, the button
// held, captures failing, settings changed, every play command) no press of the program may
// land outside the game, on a window over it, while another window is in front, while the user
// holds a button, or on the next-game button when playing again is off; the pointer goes back
// where the user left it, and a still hold stops auto-play.
//
// The suite runs a fixed list of seeds. The long run:
//   TOLVIN_SAFETY_SITUATIONS=10000 [TOLVIN_SAFETY_FIRST_SEED=1] \
//     build/default/tests/tolvin_tests --gtest_filter='SafetyProperty.LongRun'

#include "tests/app/safety_situation.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace app::testing {
namespace {

constexpr std::uint64_t kSituationMs = 150000;

std::string Describe(const SafetyReport& report) {
    std::string text = "seed " + std::to_string(report.seed) + ":\n";
    for (const std::string& violation : report.violations) {
        text += "  " + violation + "\n";
    }
    text += " user's script:\n";
    for (const std::string& step : report.script) {
        text += "  " + step + "\n";
    }
    return text;
}

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::uint64_t kSuiteSeeds = 4;
#else
constexpr std::uint64_t kSuiteSeeds = 40;
#endif

TEST(SafetyProperty, FixedSeedsKeepEveryRule) {
    std::uint64_t clicks = 0;
    for (std::uint64_t seed = 1; seed <= kSuiteSeeds; ++seed) {
        const SafetyReport report = RunSafetySituation(seed, kSituationMs);
        clicks += report.clicksChecked;
        EXPECT_TRUE(report.violations.empty()) << Describe(report);
    }
    EXPECT_GT(clicks, kSuiteSeeds) << "the situations let the program play";
}

// As many situations as TOLVIN_SAFETY_SITUATIONS asks, from TOLVIN_SAFETY_FIRST_SEED on.
TEST(SafetyProperty, LongRun) {
    const std::uint64_t count = EnvNumber("TOLVIN_SAFETY_SITUATIONS", 0);
    if (count == 0) {
        GTEST_SKIP() << "set TOLVIN_SAFETY_SITUATIONS to run";
    }
    const std::uint64_t first = EnvNumber("TOLVIN_SAFETY_FIRST_SEED", 1000);
    const auto started = std::chrono::steady_clock::now();
    std::uint64_t clicks = 0;
    std::uint64_t failing = 0;
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        const SafetyReport report = RunSafetySituation(seed, kSituationMs);
        clicks += report.clicksChecked;
        if (!report.violations.empty()) {
            ++failing;
            ADD_FAILURE() << Describe(report);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << count << " situations of " << kSituationMs / 1000 << " virtual s, " << clicks
              << " presses checked, " << failing << " failing, " << seconds << " s, "
              << static_cast<double>(count) / seconds << " situations/s, "
              << static_cast<double>(count * kSituationMs) / 60000.0 / seconds
              << " virtual minutes/s\n";
}

} // namespace
} // namespace app::testing
