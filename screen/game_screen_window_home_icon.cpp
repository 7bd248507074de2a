#include "screen/game_screen.h"

namespace screen {

namespace {

// The home icon: template 988, searched with some pixels allowed to differ, in a band along the
// window's right edge.
constexpr std::uint32_t kHomeIconTemplate = 988;
constexpr std::int32_t kHomeIconTolerance = 25;
constexpr double kHomeIconDifferingPercent = 15.0;
constexpr std::int32_t kHomeIconBandWidth = 55;
constexpr std::int32_t kHomeIconBandTop = 70;
constexpr std::int32_t kHomeIconBandBottom = 375;

} // namespace

void GameScreen::ProbeHomeIcon() {
    const std::int32_t width = WindowRect.right - WindowRect.left;
    const std::optional<platform::Point> match = capture_.FindTemplateCounting(
        GameWindow, kHomeIconTemplate, width - kHomeIconBandWidth, kHomeIconBandTop, width,
        kHomeIconBandBottom, kHomeIconTolerance, false, false, kHomeIconDifferingPercent);
    HomeIconSeen = match.has_value();
    if (match) {
        HomeIconPos = *match;
    }
}

} // namespace screen
