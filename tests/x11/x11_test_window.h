#pragma once

#include "platform/types.h"
#include "tests/x11/x11_test_display.h"
#include "tests/x11/x11_window_picture.h"

#include <cstdint>
#include <functional>
#include <string>

namespace x11test {

// A window that a test creates with Xlib on its own connection, to be found, read and clicked
// through the services under test.
class TestWindow {
public:
    // An InputOutput window with its outer corner at (x, y) of the parent's inside and an
    // inside of width x height pixels, black. A top-level window (parent = root) asks the
    // window manager for exactly that place.
    TestWindow(Display* display, Window parent, int x, int y, unsigned int width,
               unsigned int height, unsigned int border = 0);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    Window Id() const { return window_; }
    platform::WindowHandle Handle() const { return window_; }

    // WM_CLASS (instance "tolvin-test" and `className`), the title (if any) as _NET_WM_NAME in
    // UTF-8, and `legacyTitle` (if any) as WM_NAME in Latin-1.
    void SetNames(const std::string& className, const std::string& title,
                  const std::string& legacyTitle = {});
    // Only WM_NAME, in Latin-1.
    void SetLegacyTitle(const std::string& title);

    // Gives the window a background picture, which the server paints itself on every expose.
    void Paint(const std::function<platform::Colour(int x, int y)>& colourAt);

    void SelectInput(long mask);

    // Maps the window and waits until it is mapped: a top-level window until it is viewable
    // and, when a window manager runs, the manager has taken it in. False on timeout.
    bool Map(bool managed);
    void Destroy();
    bool Destroyed() const { return destroyed_; }

    // The inside's top-left corner in screen coordinates.
    platform::Point InsideOrigin() const;

private:
    Display* display_;
    Window window_;
    unsigned int width_;
    unsigned int height_;
    bool topLevel_;
    bool destroyed_ = false;
};

} // namespace x11test
