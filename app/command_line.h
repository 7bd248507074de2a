#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

// What the program's command line asks for. Without arguments the program runs as it always
// does: the window opens, and the user starts everything.
struct CommandLine {
    // Switch auto-play on once the game is first located, as the AutoPlay button does.
    bool autoPlay = false;
    // End the program after this many games, counted as the statistics count them; 0: never.
    std::int32_t games = 0;
    // Print status changes and counted games even when standard output is not a terminal.
    bool verbose = false;
    bool showVersion = false;
    bool showHelp = false;
};

// The answer of ParseCommandLine: the options, or why the arguments are not understood.
struct CommandLineParse {
    std::optional<CommandLine> options;
    std::string error;
};

// The exit code of a program started with arguments it does not understand.
inline constexpr int kBadCommandLineExitCode = 2;
// The most games --games accepts: more than a year of play.
inline constexpr std::int32_t kMaxGames = 1'000'000;

// Reads the arguments after the program's name: --auto-play, --games N (or --games=N),
// --verbose, --version, --help (also -h). Anything else is an error naming the argument.
CommandLineParse ParseCommandLine(std::span<const std::string_view> arguments);

// The text --help prints, naming the program as `programName`.
std::string HelpText(std::string_view programName);
// The text --version prints.
std::string VersionText();

} // namespace app
