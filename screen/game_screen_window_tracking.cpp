#include "platform/input.h"
#include "screen/browser_windows.h"
#include "screen/candidate_windows.h"
#include "screen/game_screen.h"

namespace screen {

namespace {

// How long a newly taken game window is left alone before its zoom is reset, so that the page
// has loaded and the user has settled on it.
constexpr std::uint32_t kZoomResetDelayMs = 3000;

} // namespace

void GameScreen::TrackGameWindow() {
    platform::Rect rect;
    if (!windows_.WindowRect(GameWindow, rect)) {
        rect = platform::Rect{}; // the window closed: nothing of it is located any more
    }
    WindowRect = rect;
    // Positions are window-relative, so a move keeps the area; a change of size does not.
    if (WindowRect.Width() != PreviousRect.Width() ||
        WindowRect.Height() != PreviousRect.Height()) {
        AreaLocated = false;
    }
    PreviousRect = WindowRect;

    const std::uint32_t now = clock_.TickCount();
    if (!tracked_) {
        tracked_ = true;
        WindowChangeTime = now;
    }
    if (GameWindow != PreviousWindow) {
        AreaLocated = false;
        if (GameWindow != platform::kNoWindow) {
            ZoomResetPending = true;
            WindowChangeTime = now;
        }
    }

    if (!ResetZoomIfDue(now)) {
        FitViewport();
    }
    PreviousWindow = GameWindow;
}

bool GameScreen::ResetZoomIfDue(std::uint32_t now) {
    if (!ZoomResetPending || windows_.ForegroundWindow() != GameWindow ||
        platform::TicksSince(now, WindowChangeTime) < kZoomResetDelayMs) {
        return false;
    }
    ZoomResetPending = false; // one attempt per window, browser or not

    const std::string className = GameWindowClassName();
    const bool isBrowser = ContainsText(className, kInternetExplorerFrameClass, true) ||
                           ContainsText(className, kChromiumFrameClass, true) ||
                           ContainsText(className, kFirefoxFrameClass, true) ||
                           IsEdgeFrame(className);
    if (isBrowser) {
        // Ctrl+0, the browsers' shortcut for 100 % zoom; it goes to the foreground window, which
        // is the game window now.
        const platform::KeyInput keys[] = {
            {platform::kVkControl, 0},
            {platform::kVkDigit0, 0},
            {platform::kVkDigit0, platform::kKeyUp},
            {platform::kVkControl, platform::kKeyUp},
        };
        for (const platform::KeyInput& key : keys) {
            input_.SendKeyInput(key);
        }
    }
    return true;
}

std::string GameScreen::GameWindowClassName() {
    return CutToBuffer(windows_.ClassName(GameWindow), kClassNameBufferSize);
}

bool GameScreen::IsEdgeFrame(const std::string& className) {
    return ContainsText(className, kApplicationFrameClass, true) &&
           FindDescendantByTitle(GameWindow, std::string(kEdgeTitle), false) != platform::kNoWindow;
}

} // namespace screen
