#pragma once

#include "platform/x11/input.h"
#include "platform/x11/screen_capture.h"
#include "platform/x11/window_system.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace webtest {

// The practice game's page in a Chromium app window, seen and played the way Tolvin does it on
// X11: the window found among the top-level windows, clicks sent with XTest, the page's canvas
// read back from the screen. Content coordinates are the canvas's pixels, which the page puts
// 1:1 at the top-left corner of the window's client area.
class ChromiumGameWindow {
public:
    // Waits up to `timeout`, and while `keepWaiting` holds, for a top-level window of class
    // "Chrome_WidgetWin_1" (Chromium) whose title starts with the game's name. Null, with `why`
    // set, when none appears or its client area cannot hold the canvas. A window known already
    // can be passed as `other`, which is then passed over.
    static std::unique_ptr<ChromiumGameWindow>
    Find(const std::string& display, std::chrono::milliseconds timeout,
         const std::function<bool()>& keepWaiting, std::string& why,
         platform::WindowHandle other = platform::kNoWindow);
    ~ChromiumGameWindow();
    ChromiumGameWindow(const ChromiumGameWindow&) = delete;
    ChromiumGameWindow& operator=(const ChromiumGameWindow&) = delete;

    std::string Title();
    // Waits until the title equals `expected`; false after `timeout`, with the last title seen
    // in `last`.
    bool WaitForTitle(const std::string& expected, std::chrono::milliseconds timeout,
                      std::string& last);

    platform::WindowHandle Handle() const { return window_; }
    // The X11 services this window is seen and played through, for the reader under test.
    platform::WindowSystem& Windows();
    platform::ScreenCapture& Screen();
    platform::Input& Input();

    // Ctrl and a key, pressed and released with XTest, to the window that has the focus.
    bool PressControlAnd(std::uint16_t virtualKey);

    // The pointer to a content point, with an XTest motion event.
    bool MovePointer(int x, int y);
    // A left click at a content point: XTest motion, press and release.
    bool Click(int x, int y);

    // The canvas as the screen shows it: 848 x 600 pixels of 0x00BBGGRR, rows top-down.
    bool CaptureContent(std::vector<std::uint32_t>& pixels);
    // The whole window with its decoration, as the screen shows it.
    bool CaptureWindow(int& width, int& height, std::vector<std::uint32_t>& pixels);

private:
    struct Services;
    ChromiumGameWindow(std::unique_ptr<Services> services, platform::WindowHandle window,
                       int originX, int originY);

    std::unique_ptr<Services> services_;
    platform::WindowHandle window_;
    int originX_;
    int originY_;
};

} // namespace webtest
