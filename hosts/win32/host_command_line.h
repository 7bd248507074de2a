#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// What the Windows host is started with.
struct HostOptions {
    // The game's seed; without --seed the host picks one from the clock.
    std::optional<std::uint64_t> seed;
    // Spins per game, 1 to 10; without --spins the full game.
    std::optional<int> spins;
    // How many times as fast as real time the game's clock runs, 1 to kMaxPace; without --pace
    // real time. Whole runs that watch several games use it to keep them short.
    std::optional<int> pace;
};

inline constexpr int kMaxPace = 4;

// Reads the arguments after the program name: "--seed N" with N a decimal number from 0 to
// 2^64 - 1, "--spins N" with N from 1 to 10, "--pace N" with N from 1 to kMaxPace. Nothing (and
// `error` set) for anything else.
std::optional<HostOptions> ParseHostCommandLine(const std::vector<std::string>& arguments,
                                                std::string& error);

// The usage line shown with an error.
inline constexpr const char* kHostUsage =
    "Usage: tolvin-practice-game.exe [--seed N] [--spins N] [--pace N]";

} // namespace game
