#include "hosts/win32/host_command_line.h"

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
        if (arguments[i] != "--seed") {
            error = "unknown argument \"" + arguments[i] + "\"";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = "--seed needs a number";
            return std::nullopt;
        }
        options.seed = DecimalNumber(arguments[++i]);
        if (!options.seed) {
            error = "the seed \"" + arguments[i] + "\" is not a number from 0 to 2^64 - 1";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace game
