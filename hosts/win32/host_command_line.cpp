#include "hosts/win32/host_command_line.h"

#include "game/practice_game.h"

#include <charconv>

namespace game {

namespace {

std::optional<std::uint64_t> DecimalNumber(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<HostOptions> ParseHostCommandLine(const std::vector<std::string>& arguments,
                                                std::string& error) {
    HostOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name != "--seed" && name != "--spins") {
            error = "unknown argument \"" + name + "\"";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = name;
            error += " needs a number";
            return std::nullopt;
        }
        const std::string& text = arguments[++i];
        const std::optional<std::uint64_t> value = DecimalNumber(text);
        if (name == "--seed") {
            if (!value) {
                error = "the seed \"" + text + "\" is not a number from 0 to 2^64 - 1";
                return std::nullopt;
            }
            options.seed = value;
        } else {
            if (!value || *value < 1 || *value > PracticeGame::kSpinsPerGame) {
                error = "the spins \"" + text + "\" are not a number from 1 to 10";
                return std::nullopt;
            }
            options.spins = static_cast<int>(*value);
        }
    }
    return options;
}

} // namespace game
