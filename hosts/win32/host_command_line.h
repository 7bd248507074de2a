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
};

// Reads the arguments after the program name: "--seed N" with N a decimal number from 0 to
// 2^64 - 1, "--spins N" with N from 1 to 10. Nothing (and `error` set) for anything else.
std::optional<HostOptions> ParseHostCommandLine(const std::vector<std::string>& arguments,
                                                std::string& error);

// The usage line shown with an error.
inline constexpr const char* kHostUsage = "Usage: tolvin-practice-game.exe [--seed N] [--spins N]";

} // namespace game
