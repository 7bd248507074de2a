#include "hosts/sim_browser/sim_browser.h"

#include "game/layout.h"
#include "hosts/browser_frame/browser_frame.h"
#include "hosts/browser_frame/browser_zoom.h"
#include "platform/input.h"

#include <algorithm>
#include <cstddef>

namespace game {

namespace {

using platform::sim::SimKeyMessage;
using platform::sim::SimMouseAction;
using platform::sim::SimMouseMessage;

// Keys of the zoom shortcuts besides kVkControl and kVkDigit0: the main keyboard's plus and
// minus, the number pad's, its 0, and the two control keys by side.
constexpr int kVkNumpad0 = 0x60;
constexpr int kVkAdd = 0x6B;
constexpr int kVkSubtract = 0x6D;
constexpr int kVkLeftControl = 0xA2;
constexpr int kVkRightControl = 0xA3;
constexpr int kVkOemPlus = 0xBB;
constexpr int kVkOemMinus = 0xBD;

// The game's clock counts 32-bit milliseconds: longer stretches are handed over in parts.
constexpr std::uint64_t kLongestAdvance = 1u << 30;

} // namespace

SimBrowser::SimBrowser(platform::sim::SimDesktop& desktop, std::uint64_t seed, platform::Rect frame,
                       int spinsPerGame)
    : desktop_(desktop), game_(seed, spinsPerGame), gameTime_(desktop.Clock().Elapsed()),
      picture_(static_cast<std::size_t>(kContentWidth) * kContentHeight), zoom_(kDefaultZoom) {
    platform::sim::SimWindowSystem& windows = desktop_.Windows();
    platform::sim::SimWindowOptions frameOptions;
    frameOptions.className = kFrameClass;
    frameOptions.title = kTitle;
    frameOptions.rect = frame;
    frameOptions.painter = [this](platform::Bitmap& canvas) { PaintFrame(canvas); };
    frameOptions.onMouse = [this](const SimMouseMessage& message) { OnFrameMouse(message); };
    frameOptions.onKey = [this](const SimKeyMessage& message) { OnKey(message); };
    frame_ = windows.AddWindow(frameOptions);

    platform::sim::SimWindowOptions pageOptions;
    pageOptions.className = kContentClass;
    pageOptions.rect = BrowserContentArea(frame.Width(), frame.Height());
    pageOptions.parent = frame_;
    pageOptions.background = kBrowserPageBackground;
    pageOptions.painter = [this](platform::Bitmap& canvas) { PaintPage(canvas); };
    pageOptions.onMouse = [this](const SimMouseMessage& message) { OnPageMouse(message); };
    pageOptions.onKey = [this](const SimKeyMessage& message) { OnKey(message); };
    content_ = windows.AddWindow(pageOptions);

    // Set last: the page must exist before the first resize lays it out.
    windows.SetMoveHandler(frame_, [this](const platform::Rect& rect) { OnFrameMoved(rect); });
}

SimBrowser::~SimBrowser() {
    // The handlers point at this object: the window must not outlive it.
    platform::sim::SimWindowSystem& windows = desktop_.Windows();
    if (windows.IsWindow(frame_)) {
        windows.DestroyWindow(frame_);
    }
}

platform::Rect SimBrowser::FittedFrame(platform::Point topLeft) {
    return platform::Rect{topLeft.x, topLeft.y, topLeft.x + kContentWidth + 2 * kBrowserFrameBorder,
                          topLeft.y + kContentHeight + kBrowserToolbarHeight + kBrowserFrameBorder};
}

const PracticeGame& SimBrowser::Game() {
    CatchUp();
    return game_;
}

const std::vector<std::uint32_t>& SimBrowser::GamePicture() {
    CatchUp();
    if (pictureStale_) {
        game_.Render(picture_);
        pictureStale_ = false;
    }
    return picture_;
}

void SimBrowser::CatchUp() {
    const std::uint64_t now = desktop_.Clock().Elapsed();
    while (gameTime_ < now) {
        const std::uint64_t step = std::min(now - gameTime_, kLongestAdvance);
        game_.Advance(static_cast<std::uint32_t>(step));
        gameTime_ += step;
        pictureStale_ = true;
    }
}

void SimBrowser::PaintFrame(platform::Bitmap& canvas) {
    // The browser's own parts change only with the window's size and the zoom: drawn once for
    // each, since the desktop paints the window at every capture.
    if (chrome_.width != canvas.width || chrome_.height != canvas.height || chromeZoom_ != zoom_) {
        chrome_ = canvas;
        chromeZoom_ = zoom_;
        DrawBrowserFrame(chrome_, kTitle, zoom_);
    }
    if (chrome_.pixels.size() == canvas.pixels.size()) {
        std::copy(chrome_.pixels.begin(), chrome_.pixels.end(), canvas.pixels.begin());
    }
}

void SimBrowser::PaintPage(platform::Bitmap& canvas) {
    DrawZoomedPage(GamePicture(), kContentWidth, kContentHeight, zoom_, kBrowserPageBackground,
                   canvas);
}

void SimBrowser::OnPageMouse(const SimMouseMessage& message) {
    CatchUp();
    platform::Point at;
    const bool onGame = PagePointAt(message.window, zoom_, kContentWidth, kContentHeight, at);
    switch (message.action) {
    case SimMouseAction::Move:
        if (onGame) {
            game_.MovePointer(at.x, at.y);
        } else {
            game_.MovePointer(-1, -1);
        }
        break;
    case SimMouseAction::ButtonDown:
        if (message.button == 0) {
            pressedOnPage_ = onGame;
        }
        break;
    case SimMouseAction::ButtonUp:
        // A click is a press and a release of the primary button, both on the game.
        if (message.button == 0 && pressedOnPage_ && onGame) {
            game_.Click(at.x, at.y);
        }
        if (message.button == 0) {
            pressedOnPage_ = false;
        }
        break;
    }
    pictureStale_ = true;
}

void SimBrowser::OnFrameMouse(const SimMouseMessage& message) {
    CatchUp();
    if (message.action == SimMouseAction::Move) {
        // The pointer has left the page for the browser's own parts.
        game_.MovePointer(-1, -1);
        pictureStale_ = true;
    }
    if (message.button == 0 && message.action != SimMouseAction::Move) {
        pressedOnPage_ = false;
    }
}

bool SimBrowser::ControlHeld() {
    platform::Input& input = desktop_.Input();
    for (const int key : {platform::kVkControl, kVkLeftControl, kVkRightControl}) {
        if ((input.AsyncKeyState(key) & platform::kKeyStateDown) != 0) {
            return true;
        }
    }
    return false;
}

void SimBrowser::OnKey(const SimKeyMessage& message) {
    if (!message.down || !ControlHeld()) {
        return;
    }
    switch (message.virtualKey) {
    case kVkOemPlus:
    case kVkAdd:
        zoom_ = ZoomIn(zoom_);
        break;
    case kVkOemMinus:
    case kVkSubtract:
        zoom_ = ZoomOut(zoom_);
        break;
    case platform::kVkDigit0:
    case kVkNumpad0:
        zoom_ = kDefaultZoom;
        break;
    default:
        break;
    }
}

void SimBrowser::OnFrameMoved(const platform::Rect& screenRect) {
    // The page fills the window inside the browser's own parts, whatever its size.
    const platform::Rect area = BrowserContentArea(screenRect.Width(), screenRect.Height());
    desktop_.Windows().MoveWindow(
        content_, platform::Rect{screenRect.left + area.left, screenRect.top + area.top,
                                 screenRect.left + area.right, screenRect.top + area.bottom});
}

} // namespace game
