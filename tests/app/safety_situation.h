#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app::testing {

// What one random situation showed: how many of the program's presses were checked against the
// desktop as it stood at that moment, and every broken rule with its virtual time.
struct SafetyReport {
    std::uint64_t seed = 0;
    std::uint64_t clicksChecked = 0;
    std::uint64_t actions = 0;
    std::vector<std::string> violations;
    // The user's actions of the situation, in order, for a reader of a failing seed.
    std::vector<std::string> script;
};

// Runs the whole program on the simulated desktop for `virtualMs` milliseconds beside the
// practice game, while a user chosen by `seed` moves windows, closes and reopens the game,
// takes the front, holds the mouse button, changes the settings and starts and stops the play
// commands. `maxActions` cuts the user's script short (a shrunk case keeps only its start).
SafetyReport RunSafetySituation(std::uint64_t seed, std::uint64_t virtualMs,
                                std::uint64_t maxActions = UINT64_MAX);

} // namespace app::testing
