#pragma once

// GoogleTest before Xlib, whose macros (None, Bool, Status) would break its declarations.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xlib.h>
// clang-format on

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

namespace x11test {

// A private X server (Xvfb, 1280 x 1024 at 24 bits, black root, kept alive between clients), with
// or without the openbox window manager, started for one test suite and stopped with it. A private
// server keeps the tests apart from whatever else runs on the user's display and gives the runs
// without a window manager a display that has none.
class PrivateDisplay {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 1024;

    // Null, with `why` set, when the server or the window manager cannot be started.
    // `screen` is Xvfb's size and depth, for the tests of other depths.
    static std::unique_ptr<PrivateDisplay> Start(bool withWindowManager, std::string& why,
                                                 const std::string& screen = "1280x1024x24");

    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // The display name, ":<number>".
    const std::string& Name() const { return name_; }
    bool HasWindowManager() const { return windowManagerPid_ > 0; }

private:
    PrivateDisplay() = default;

    std::string name_;
    pid_t serverPid_ = -1;
    pid_t windowManagerPid_ = -1;
};

// Why the display tests cannot run here, or empty when they can: they need DISPLAY to be set,
// as the suite runs them under a private display of its own scripts.
std::string DisplayTestsUnavailable();

// Polls `done`, synchronising `display` before each try, until it holds or `timeout` passes.
bool WaitFor(Display* display, const std::function<bool()>& done,
             std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace x11test
