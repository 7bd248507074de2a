/*
 * Finds the game's browser window on an X11 display and then drives and reads it through one
 * shared set of X11 services. Find polls the top-level windows, measures where the client area
 * lies on the screen and stores that origin in the object it returns. Clicks, pointer moves and
 * canvas captures add the origin to content coordinates. It is read only once, so the window has
 * to stay where it was found.
 */
#include "tests/web/chromium_game_window.h"

#include "game/layout.h"
#include "platform/normalised_coordinates.h"
#include "platform/x11/x11_connection.h"

#include <X11/Xlib.h>
#include <thread>

namespace webtest {

namespace {

constexpr const char* kBrowserClass = "Chrome_WidgetWin_1";
constexpr const char* kGameName = "Tumbra Quarn";
constexpr std::chrono::milliseconds kPollInterval{10};

} // namespace

// Members are destroyed in reverse order, so the connection, declared first, outlives the three
// services built on it.
struct ChromiumGameWindow::Services {
    std::unique_ptr<platform::x11::X11Connection> connection;
    std::unique_ptr<platform::x11::X11WindowSystem> windows;
    std::unique_ptr<platform::x11::X11ScreenCapture> capture;
    std::unique_ptr<platform::x11::X11Input> input;
};

std::unique_ptr<ChromiumGameWindow>
ChromiumGameWindow::Find(const std::string& display, std::chrono::milliseconds timeout,
                         const std::function<bool()>& keepWaiting, std::string& why,
                         platform::WindowHandle other) {
    auto services = std::make_unique<Services>();
    services->connection = platform::x11::X11Connection::Open(display);
    if (services->connection == nullptr) {
        why = "cannot open display " + display;
        return nullptr;
    }
    services->windows = std::make_unique<platform::x11::X11WindowSystem>(*services->connection);
    services->capture = std::make_unique<platform::x11::X11ScreenCapture>(*services->connection);
    services->input = std::make_unique<platform::x11::X11Input>(*services->connection);

    platform::WindowHandle window = platform::kNoWindow;
    // A steady clock keeps the timeout right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (window == platform::kNoWindow) {
        for (const platform::WindowHandle candidate : services->windows->TopLevelWindows()) {
            // The class must match exactly, but the title only has to begin with the name: rfind
            // with position 0 can match nowhere else. The rest of the title may therefore vary.
            if (candidate != other && services->windows->ClassName(candidate) == kBrowserClass &&
                services->windows->Title(candidate).rfind(kGameName, 0) == 0 &&
                services->windows->IsVisible(candidate)) {
                window = candidate;
                break;
            }
        }
        if (window == platform::kNoWindow) {
            // Asked only after a scan that found nothing, so a window already on the screen is
            // returned whatever the callback says, and a dead browser ends the wait before the
            // timeout.
            if (!keepWaiting()) {
                why = "Chromium ended without showing the game";
                return nullptr;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                why = "no Chromium window showing the game appeared";
                return nullptr;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    // Where the client area is on the screen, and whether it holds the whole canvas.
    Display* xlib = XOpenDisplay(display.c_str());
    if (xlib == nullptr) {
        why = "cannot open display " + display;
        return nullptr;
    }
    const Window client = static_cast<Window>(window);
    int originX = 0;
    int originY = 0;
    Window child = 0;
    XWindowAttributes attributes{};
    // Translating the client's point (0, 0) to the root window gives its place on the screen,
    // without the decoration around it. The call requires the child argument, whose result is not
    // used.
    const bool placed = XGetWindowAttributes(xlib, client, &attributes) != 0 &&
                        XTranslateCoordinates(xlib, client, DefaultRootWindow(xlib), 0, 0, &originX,
                                              &originY, &child) != 0;
    // Closed before the results are judged, so that the early returns below need no cleanup. This
    // connection serves only the measurement; the services keep their own.
    XCloseDisplay(xlib);
    if (!placed) {
        why = "the game's window vanished";
        return nullptr;
    }
    // A larger client area is fine, because the canvas sits at its top-left corner; a smaller one
    // would cut off part of what CaptureContent reads.
    if (attributes.width < game::kContentWidth || attributes.height < game::kContentHeight) {
        why = "the window's client area is " + std::to_string(attributes.width) + " x " +
              std::to_string(attributes.height) + ", too small for the canvas";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ChromiumGameWindow>(
        new ChromiumGameWindow(std::move(services), window, originX, originY));
}

ChromiumGameWindow::ChromiumGameWindow(std::unique_ptr<Services> services,
                                       platform::WindowHandle window, int originX, int originY)
    : services_(std::move(services)), window_(window), originX_(originX), originY_(originY) {}

// Defined here, where Services is a complete type, as unique_ptr needs in order to delete it.
ChromiumGameWindow::~ChromiumGameWindow() = default;

// The reference, like those from Screen and Input, is valid only as long as this object lives.
platform::WindowSystem& ChromiumGameWindow::Windows() {
    return *services_->windows;
}

platform::ScreenCapture& ChromiumGameWindow::Screen() {
    return *services_->capture;
}

platform::Input& ChromiumGameWindow::Input() {
    return *services_->input;
}

std::string ChromiumGameWindow::Title() {
    return services_->windows->Title(window_);
}

// The title is read before the deadline is tested, so even a zero timeout looks once, and the last
// reading is left in `last` on success and failure alike.
bool ChromiumGameWindow::WaitForTitle(const std::string& expected,
                                      std::chrono::milliseconds timeout, std::string& last) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        last = Title();
        if (last == expected) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Absolute motion takes coordinates normalised to the screen size, not pixels. With the origin at
// (10, 30), content point (5, 5) is screen pixel (15, 35), which is then scaled by the screen's
// width and height.
bool ChromiumGameWindow::MovePointer(int x, int y) {
    platform::Input& input = *services_->input;
    platform::MouseInput move;
    move.dx = platform::NormalisedFromPixel(originX_ + x, input.ScreenWidth());
    move.dy = platform::NormalisedFromPixel(originY_ + y, input.ScreenHeight());
    move.flags = platform::kMouseMove | platform::kMouseAbsolute;
    return input.SendMouseInput(move);
}

bool ChromiumGameWindow::PressControlAnd(std::uint16_t virtualKey) {
    platform::Input& input = *services_->input;
    // The && chain fixes the order: Control down, key down, key up, Control up. The key must go
    // down and up while Control is held to count as a combination.
    return input.SendKeyInput({platform::kVkControl, 0}) && input.SendKeyInput({virtualKey, 0}) &&
           input.SendKeyInput({virtualKey, platform::kKeyUp}) &&
           input.SendKeyInput({platform::kVkControl, platform::kKeyUp});
}

// The button events carry no position and act where the pointer is, so the move has to succeed
// first.
bool ChromiumGameWindow::Click(int x, int y) {
    platform::Input& input = *services_->input;
    platform::MouseInput down;
    down.flags = platform::kMouseLeftDown;
    platform::MouseInput up;
    up.flags = platform::kMouseLeftUp;
    if (!MovePointer(x, y)) {
        return false;
    }
    // The page sees the pointer arrive before the button, as with a hand on the mouse.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!input.SendMouseInput(down)) {
        return false;
    }
    // Holds the button for a moment, so that press and release do not arrive together.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return input.SendMouseInput(up);
}

bool ChromiumGameWindow::CaptureContent(std::vector<std::uint32_t>& pixels) {
    platform::Bitmap bitmap;
    // The capture takes inclusive right and bottom edges, hence the - 1: from originX 10, a canvas
    // 848 wide covers columns 10 to 857. A bitmap of any other size is refused, since callers
    // index the pixels by the canvas's width. On failure `pixels` is left as it was.
    if (!services_->capture->CaptureScreenRect(originX_, originY_,
                                               originX_ + game::kContentWidth - 1,
                                               originY_ + game::kContentHeight - 1, bitmap) ||
        bitmap.width != game::kContentWidth || bitmap.height != game::kContentHeight ||
        bitmap.bitsPerPixel < 24) {
        return false;
    }
    pixels = std::move(bitmap.pixels);
    return true;
}

bool ChromiumGameWindow::CaptureWindow(int& width, int& height,
                                       std::vector<std::uint32_t>& pixels) {
    platform::Rect rect;
    platform::Bitmap bitmap;
    // WindowRect's right and bottom lie one past the window, while the capture includes its last
    // column and row. For left 10 and right 110 it reads columns 10 to 109, which is 100 pixels.
    if (!services_->windows->WindowRect(window_, rect) ||
        !services_->capture->CaptureScreenRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1,
                                               bitmap) ||
        bitmap.bitsPerPixel < 24) {
        return false;
    }
    width = bitmap.width;
    height = bitmap.height;
    pixels = std::move(bitmap.pixels);
    return true;
}

} // namespace webtest
