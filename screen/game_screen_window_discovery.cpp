#include "input/point_geometry.h"
#include "input/window_coordinates.h"
#include "screen/candidate_windows.h"
#include "screen/game_screen.h"

namespace screen {

GameScreen::GameScreen(platform::WindowSystem& windows, platform::Input& input,
                       platform::Clock& clock, Capture& capture, const LoopState& loopState,
                       const settings::Settings& settings, engine::GameModel& model,
                       input::MouseAutomation& mouse, std::span<const std::int32_t> glyphTemplates)
    : windows_(windows), input_(input), clock_(clock), capture_(capture), loopState_(loopState),
      settings_(settings), model_(model), mouse_(mouse), digitReader_(learning_, glyphTemplates) {}

std::size_t GameScreen::EnumCandidateWindows(std::vector<platform::WindowHandle>& out) {
    return screen::EnumCandidateWindows(windows_, out);
}

bool GameScreen::FindGameWindow() {
    GameWindow = platform::kNoWindow;
    const platform::WindowHandle desktop = windows_.DesktopWindow();

    // A confirmed window is kept without looking at the others while it stays usable.
    if (ConfirmedWindow != platform::kNoWindow && windows_.IsWindow(ConfirmedWindow) &&
        windows_.IsVisible(ConfirmedWindow) && !windows_.IsMinimised(ConfirmedWindow) &&
        ConfirmedWindow != desktop) {
        GameWindow = ConfirmedWindow;
        return true;
    }

    std::vector<platform::WindowHandle> candidates;
    EnumCandidateWindows(candidates);
    for (platform::WindowHandle candidate : candidates) {
        if (candidate == loopState_.MainWindowHandle || candidate == desktop) {
            continue;
        }
        GameWindow = candidate;
        break; // the top-most one; whatever lies below it is not looked at
    }
    if (GameWindow == platform::kNoWindow) {
        return false;
    }

    // Once the game area has been found, the window chosen must be the one showing it.
    if (!input::PointEquals(GameOrigin, platform::Point{0, 0}) && !ConfirmCandidate(GameWindow)) {
        ConfirmedWindow = platform::kNoWindow;
        GameWindow = platform::kNoWindow;
        return false;
    }
    return true;
}

bool GameScreen::ConfirmCandidate(platform::WindowHandle candidate) {
    if (ConfirmedWindow == platform::kNoWindow) {
        const std::optional<platform::Point> origin =
            input::WindowToScreen(windows_, candidate, GameOrigin);
        if (origin) {
            const platform::WindowHandle underOrigin = windows_.WindowFromPoint(*origin);
            if (input::GetTopLevelAncestor(windows_, underOrigin) == candidate) {
                ConfirmedWindow = candidate;
            }
        }
    }
    return ConfirmedWindow == candidate;
}

} // namespace screen
