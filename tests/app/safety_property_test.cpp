// The program moves and clicks the user's real mouse. Over random situations on the simulated
// desktop (windows moved, covered, minimised, closed and reopened, the front taken, the button
// held, captures failing, settings changed, every play command) no press of the program may
// land outside the game, on a window over it, while another window is in front, while the user
// holds a button, or on the next-game button when playing again is off; the pointer goes back
// where the user left it, and a still hold stops auto-play.
//
// The suite runs a fixed list of seeds; the long run (SafetyProperty.LongRun) takes as many
// situations as TOLVIN_SAFETY_SITUATIONS asks, from TOLVIN_SAFETY_FIRST_SEED on (README).

#include "tests/app/safety_situation.h"
#include "tests/input/mouse_test_support.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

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

// The shortest start of a failing seed's script that still fails: the fewest user actions,
// then the shortest run.
struct ShrunkCase {
    std::uint64_t actions = 0;
    std::uint64_t virtualMs = 0;
};

// The smallest value in [low, high] for which `fails` holds, `fails(high)` being true.
template <typename Fails>
std::uint64_t SmallestFailing(std::uint64_t low, std::uint64_t high, const Fails& fails) {
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (fails(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return high;
}

ShrunkCase Shrink(std::uint64_t seed, std::uint64_t actions) {
    const auto fails = [seed](std::uint64_t count, std::uint64_t ms) {
        return !RunSafetySituation(seed, ms, count).violations.empty();
    };
    const std::uint64_t fewest = SmallestFailing(
        0, actions, [&](std::uint64_t count) { return fails(count, kSituationMs); });
    const std::uint64_t shortest =
        SmallestFailing(1000, kSituationMs, [&](std::uint64_t ms) { return fails(fewest, ms); });
    return {fewest, shortest};
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::uint64_t kSuiteSeeds = 1;
#else
constexpr std::uint64_t kSuiteSeeds = 16;
#endif

// The shrunk forms of the failing seeds: a click whose target the pointer cannot reach, or
// that another window covers, presses nothing and gives the pointer back.
TEST(SafetyProperty, AClickPressesOnlyOnTheWindowItAimsAt) {
    enum class Fault { MoveDropped, CoveredByTopMostWindow, TargetOffTheScreen };
    for (const Fault fault :
         {Fault::MoveDropped, Fault::CoveredByTopMostWindow, Fault::TargetOffTheScreen}) {
        SCOPED_TRACE(static_cast<int>(fault));
        MouseFixture fixture;
        auto& windows = fixture.desktop.Windows();
        const platform::Point user{1000, 900};
        fixture.desktop.Input().UserMovePointer(user);
        switch (fault) {
        case Fault::MoveDropped:
            fixture.desktop.Input().DropNextInputs(1);
            break;
        case Fault::CoveredByTopMostWindow: {
            platform::sim::SimWindowOptions tolvin;
            tolvin.className = "TolvinMain";
            tolvin.rect = {250, 150, 450, 400};
            tolvin.topMost = true;
            windows.AddWindow(tolvin);
            break;
        }
        case Fault::TargetOffTheScreen:
            windows.MoveWindow(fixture.window, {-300, 100, 548, 700});
            break;
        }
        fixture.mouse.ClickInRect(fixture.window, 100, 100, 106, 106, input::kPrimaryButton, true,
                                  20, 0);
        for (const SentEvent& event : fixture.Sent()) {
            EXPECT_EQ(event.flags & platform::kMouseLeftDown, 0U) << event.elapsed;
        }
        EXPECT_EQ(fixture.PointerPosition().x, user.x);
        EXPECT_EQ(fixture.PointerPosition().y, user.y);
    }
}

TEST(SafetyProperty, FixedSeedsKeepEveryRule) {
    std::uint64_t clicks = 0;
    // Seeds 104 and 115 once pressed where a dropped move left the pointer and on the
    // program's own top-most window lying over the game. In seed 6687 the user lets the button
    // go over the bug-report form's Cancel, which closes the form just before the user would
    // have cancelled it.
    std::vector<std::uint64_t> seeds = {104, 115, 6687};
    for (std::uint64_t seed = 1; seed <= kSuiteSeeds; ++seed) {
        seeds.push_back(seed);
    }
    for (const std::uint64_t seed : seeds) {
        const SafetyReport report = RunSafetySituation(seed, kSituationMs);
        clicks += report.clicksChecked;
        EXPECT_TRUE(report.violations.empty()) << Describe(report);
    }
    EXPECT_GT(clicks, kSuiteSeeds) << "the situations let the program play";
}

// As many situations as TOLVIN_SAFETY_SITUATIONS asks, from TOLVIN_SAFETY_FIRST_SEED on; with
// TOLVIN_SAFETY_SHRINK=1 each failing seed is also shrunk to the shortest failing start.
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
            if (EnvNumber("TOLVIN_SAFETY_SHRINK", 0) == 0) {
                ADD_FAILURE() << Describe(report);
                continue;
            }
            const ShrunkCase shrunk = Shrink(seed, report.actions);
            ADD_FAILURE() << Describe(report) << " shrunk: RunSafetySituation(" << seed << ", "
                          << shrunk.virtualMs << ", " << shrunk.actions << ") fails:\n"
                          << Describe(RunSafetySituation(seed, shrunk.virtualMs, shrunk.actions));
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
