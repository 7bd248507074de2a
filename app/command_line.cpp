/*
 * Turns the program's arguments into a CommandLine, or into an error text with no options at all,
 * and builds the help and version texts. ParseCommandLine walks the arguments once from left to
 * right and stops at the first one it cannot accept. It only records what was asked; printing and
 * ending are left to the caller. The list must not include the program's own name, which would be
 * refused as an unknown argument.
 */
#include "app/command_line.h"

#include "app/program_identity.h"

#include <charconv>

namespace app {

namespace {

// The whole text must be a number: "12x" stops before the end, " 5" and "+5" do not parse, and a
// value too large for 32 bits reports an error. "0" parses but fails the range check.
std::optional<std::int32_t> GameCount(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < 1 || value > kMaxGames) {
        return std::nullopt;
    }
    return value;
}

CommandLineParse Failure(std::string error) {
    return CommandLineParse{std::nullopt, std::move(error)};
}

} // namespace

CommandLineParse ParseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        constexpr std::string_view kGamesPrefix = "--games=";
        if (argument == "--auto-play") {
            options.autoPlay = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--version") {
            options.showVersion = true;
        } else if (argument == "--help" || argument == "-h") {
            options.showHelp = true;
        } else if (argument == "--games" || argument.starts_with(kGamesPrefix)) {
            std::string_view value;
            if (argument == "--games") {
                // Without this check, a trailing "--games" would read past the end of the list.
                if (i + 1 == arguments.size()) {
                    return Failure("--games needs a number of games");
                }
                // Takes the next argument as the value whatever it looks like and skips it in the
                // loop, so "--games --verbose" fails on "--verbose" as a number. "--games=" gives
                // an empty value, which fails too.
                value = arguments[++i];
            } else {
                value = argument.substr(kGamesPrefix.size());
            }
            const std::optional<std::int32_t> games = GameCount(value);
            if (!games) {
                return Failure("--games needs a whole number from 1 to " +
                               std::to_string(kMaxGames) + ", not \"" + std::string(value) + "\"");
            }
            // When the option is repeated, the last count wins.
            options.games = *games;
        } else {
            // Options accepted earlier are dropped with the failure, even "--help".
            return Failure("unknown argument \"" + std::string(argument) + "\"");
        }
    }
    return CommandLineParse{options, {}};
}

std::string HelpText(std::string_view programName) {
    const std::string name(programName);
    return "Usage: " + name +
           " [options]\n"
           "Shows hints for the Tumbra Quarn game in your browser and, when asked, plays it.\n"
           "\n"
           "  --auto-play   switch auto-play on as soon as the game is found\n"
           "  --games N     end after N complete games and print the statistics\n"
           "  --verbose     print each status change and each counted game\n"
           "                (printed anyway when the output is a terminal)\n"
           "  --version     print the version and end\n"
           "  --help        print this text and end\n";
}

std::string VersionText() {
    return std::string(kProgramName) + " " + ProgramVersion() + "\n";
}

} // namespace app
