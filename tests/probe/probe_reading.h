#pragma once

#include "game/game_view.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace probetest {

// What `tolvin-probe screen` tells of a picture of the game window: the screen and what the
// game holds on it. Card cells are the numbers only, a marked cell 0.
struct ProbeReading {
    int screenType = 0;
    std::vector<int> card;
    std::vector<int> reel;
    std::size_t markCount = 0;
    std::optional<int> score;
    std::optional<int> tokens;
};

// Runs `probe screen picture` and parses what it prints. False, with the reason in `why`, when
// the probe fails or prints something else than one reading.
bool RunProbeScreen(const std::string& probe, const std::string& picture, ProbeReading& out,
                    std::string& why);

// What the probe must print for a window that shows `view`, with the reader's default settings
// (red stripe marks only).
ProbeReading ExpectedReading(const game::GameView& view);

// The probe's reading equals the expected one; the difference otherwise.
::testing::AssertionResult SameReading(const ProbeReading& read, const ProbeReading& expected);

} // namespace probetest
