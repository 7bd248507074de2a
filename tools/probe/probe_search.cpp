#include "platform/whole_file.h"
#include "screen/colour_count.h"
#include "screen/image/bmp_file.h"
#include "screen/image/cx_image.h"
#include "screen/template_search.h"
#include "tools/probe/probe_commands.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

namespace {

// Larger pictures than any screen are refused before they are read.
constexpr std::size_t kMaxPictureBytes = std::size_t{256} << 20;

std::int32_t ParseInt(const std::string& text, std::int32_t min, std::int32_t max,
                      const std::string& what) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        throw ProbeError(what + " must be a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not \"" + text + "\"");
    }
    return value;
}

double ParsePercent(const std::string& text) {
    char* end = nullptr;
    const double value = text.empty() ? NAN : std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) {
        throw ProbeError("PERCENT must be a number of 0 or more, not \"" + text + "\"");
    }
    return value;
}

} // namespace

screen::CxImage ReadPicture(const std::string& path) {
    std::string bytes;
    switch (platform::ReadWholeFile(path, bytes, kMaxPictureBytes)) {
    case platform::FileReadStatus::Ok:
        break;
    case platform::FileReadStatus::Missing:
        throw ProbeError("no such file: " + path);
    case platform::FileReadStatus::Failed:
        throw ProbeError("cannot read " + path);
    }
    screen::CxImage image = screen::DecodeBmp(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!image.IsValid()) {
        throw ProbeError("not a readable BMP picture: " + path);
    }
    return image;
}

void RunSearchCommand(const std::vector<std::string>& args, std::ostream& out) {
    const std::int32_t tolerance = ParseInt(args.at(2), 0, 255, "TOL");
    const std::optional<double> percent =
        args.size() > 3 ? std::optional<double>(ParsePercent(args[3])) : std::nullopt;
    const screen::CxImage image = ReadPicture(args.at(0));
    const screen::CxImage templ = ReadPicture(args.at(1));
    const std::optional<platform::Point> centre =
        percent ? screen::MatchTemplateCounting(image, templ, tolerance, *percent)
                : screen::MatchTemplate(image, templ, tolerance);
    if (centre) {
        out << "found " << centre->x << ' ' << centre->y << '\n';
    } else {
        out << "none\n";
    }
}

void RunCountCommand(const std::vector<std::string>& args, std::ostream& out) {
    const auto red = static_cast<std::uint8_t>(ParseInt(args.at(1), 0, 255, "R"));
    const auto green = static_cast<std::uint8_t>(ParseInt(args.at(2), 0, 255, "G"));
    const auto blue = static_cast<std::uint8_t>(ParseInt(args.at(3), 0, 255, "B"));
    const std::int32_t tolerance = ParseInt(args.at(4), 0, 255, "TOL");
    const screen::CxImage image = ReadPicture(args.at(0));
    out << screen::CountColourPixels(image, platform::MakeColour(red, green, blue), tolerance)
        << '\n';
}
