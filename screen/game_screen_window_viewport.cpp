#include "screen/browser_windows.h"
#include "screen/game_screen.h"

namespace screen {

namespace {

// The content area the game is drawn for: 848 pixels across, and 600 high in Chromium. In Edge
// the content window must reach 520 pixels below the game's home icon.
constexpr std::int32_t kContentWidth = 848;
constexpr std::int32_t kChromiumContentHeight = 600;
constexpr std::int32_t kEdgeHeightBelowHomeIcon = 520;
// A resize that corrects the height makes the window this much too wide; the next cycle then
// finds the height right and narrows it to the width wanted.
constexpr std::int32_t kHeightStepExtraWidth = 5;

} // namespace

void GameScreen::FitViewport() {
    if (!HomeIconSeen || !windows_.IsWindow(GameWindow)) {
        return;
    }
    const std::string className = GameWindowClassName();
    if (!ContainsText(className, kChromiumFrameClass, true) && !IsEdgeFrame(className)) {
        return;
    }

    platform::WindowHandle content =
        FindDescendantByClass(GameWindow, std::string(kChromiumContentClass), false);
    std::int32_t wantContentHeight = kChromiumContentHeight;
    platform::Rect contentRect;
    if (content == platform::kNoWindow) {
        content = FindDescendantByClass(GameWindow, std::string(kCoreContentClass), false);
        if (content == platform::kNoWindow || !windows_.WindowRect(content, contentRect)) {
            return;
        }
        wantContentHeight =
            HomeIconPos.y + WindowRect.top - contentRect.top + kEdgeHeightBelowHomeIcon;
    } else if (!windows_.WindowRect(content, contentRect)) {
        return;
    }
    platform::Rect frameRect;
    if (!windows_.WindowRect(GameWindow, frameRect)) {
        return;
    }

    // The frame around the content keeps its size; the content takes the size wanted.
    const std::int32_t wantWidth = frameRect.Width() - contentRect.Width() + kContentWidth;
    if (contentRect.Height() != wantContentHeight) {
        windows_.ResizeWindow(GameWindow, wantWidth + kHeightStepExtraWidth,
                              frameRect.Height() - contentRect.Height() + wantContentHeight);
    } else if (contentRect.Width() != kContentWidth) {
        windows_.ResizeWindow(GameWindow, wantWidth, frameRect.Height());
    }
}

} // namespace screen
