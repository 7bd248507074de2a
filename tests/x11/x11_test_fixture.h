#pragma once

#include "platform/x11/input.h"
#include "platform/x11/screen_capture.h"
#include "platform/x11/window_system.h"
#include "tests/x11/x11_test_display.h"
#include "tests/x11/x11_test_window.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace x11test {

// Called after the test's connection has closed. The next test's connection gets the same
// window ids; a manager that still tidies up after this test's windows would take the new ones
// for them.
inline void WaitUntilTheManagerHasLetGo(platform::WindowSystem& windows) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!windows.TopLevelWindows().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

struct WithWindowManager {
    static constexpr bool kManaged = true;
};
struct WithoutWindowManager {
    static constexpr bool kManaged = false;
};

// A test on the suite's private display (see PrivateDisplay): the services under test on their
// own connection, and the test's Xlib connection for making windows and watching events. The
// test's windows go away with its connection at the end of each test.
template <bool kManaged> class OnPrivateDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        whyNot_ = DisplayTestsUnavailable();
        if (whyNot_.empty()) {
            server_ = PrivateDisplay::Start(kManaged, whyNot_);
        }
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (server_ == nullptr) {
            GTEST_SKIP() << whyNot_;
        }
        connection = platform::x11::X11Connection::Open(server_->Name());
        ASSERT_NE(connection, nullptr);
        display = XOpenDisplay(server_->Name().c_str());
        ASSERT_NE(display, nullptr);
        root = DefaultRootWindow(display);
        windows = std::make_unique<platform::x11::X11WindowSystem>(*connection);
        input = std::make_unique<platform::x11::X11Input>(*connection);
    }

    void TearDown() override {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        if (kManaged && windows != nullptr) {
            WaitUntilTheManagerHasLetGo(*windows);
        }
        windows.reset();
        input.reset();
        connection.reset();
    }

    // A top-level test window of the given inside size with its outer corner at (x, y).
    std::unique_ptr<TestWindow> MakeTopLevel(int x, int y, unsigned int width,
                                             unsigned int height) {
        return std::make_unique<TestWindow>(display, root, x, y, width, height);
    }

    static inline std::unique_ptr<PrivateDisplay> server_;
    static inline std::string whyNot_;

    std::unique_ptr<platform::x11::X11Connection> connection;
    Display* display = nullptr;
    Window root = None;
    std::unique_ptr<platform::x11::X11WindowSystem> windows;
    std::unique_ptr<platform::x11::X11Input> input;
};

} // namespace x11test
