#pragma once

// The contract suites run the same cases against every backend of the platform interface. A
// backend takes part with a small desktop class (see sim_contract_desktop.h) that offers:
//
//   static void SetUpTestSuite(), TearDownTestSuite()  what the suite shares, e.g. a display
//   static std::string Unavailable()        why the backend cannot run here; empty when it can
//   static constexpr bool kHasFrames  whether the window system's rectangles include
//                                           a frame around the client area (else they are the
//                                           client area)
//   static constexpr bool kMayRefuseActivation  whether SetForegroundWindow may answer false
//                                           for a window that is there (Windows may turn an
//                                           activation down while the desktop is busy)
//   static constexpr bool kActivationRestacks  whether activating a window moves it to the top
//                                           of TopLevelWindows (under wine it does not)
//   platform::WindowSystem& Windows(); platform::ScreenCapture& Capture(); platform::Input&
//   Input(); ContractWindow OpenWindow()             a new top-level window in front, showing the
//   test
//                                           picture in a client area of kClientWidth x
//                                           kClientHeight, and logging the clicks it receives
//   platform::Point ClientOrigin(const ContractWindow&)  the client area's screen position
//   void Close(ContractWindow&)             the window is destroyed (its program ends)
//   void Sync(const ContractWindow&)        returns once the window's program has handled
//                                           everything sent to it so far
//   std::vector<ContractClick> Clicks(const ContractWindow&)  the button messages so far
//   bool WaitUntil(std::function<bool()>)   polls until it holds (a few seconds at most); the
//                                           real desktops change asynchronously, the simulated
//                                           one at once
//
// The test picture is win32test::TestPictureAt, computed by the same code that paints it.

#include "platform/types.h"
#include "tests/win32/test_picture.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace contract {

using win32test::kClientHeight;
using win32test::kClientWidth;

// Every backend's test window has this class; each has a title of its own.
constexpr char kWindowClass[] = "TolvinTestWindow";

struct ContractWindow {
    platform::WindowHandle handle = platform::kNoWindow;
    std::string title;
};

// A mouse button message as the test window received it: the logical button (0 primary,
// 1 secondary, 2 middle) at a point of its client area.
struct ContractClick {
    bool down = true;
    int button = 0;
    platform::Point client;

    friend bool operator==(const ContractClick&, const ContractClick&) = default;
};

inline void PrintTo(const ContractClick& click, std::ostream* out) {
    *out << (click.down ? "down " : "up ") << click.button << " at " << click.client.x << ","
         << click.client.y;
}

// The fixture of every contract suite: the backend's desktop, fresh for each test.
template <typename Desktop> class OnContractDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Desktop::SetUpTestSuite(); }
    static void TearDownTestSuite() { Desktop::TearDownTestSuite(); }

    void SetUp() override {
        const std::string whyNot = Desktop::Unavailable();
        if (!whyNot.empty()) {
            GTEST_SKIP() << whyNot;
        }
        desktop = std::make_unique<Desktop>();
    }
    void TearDown() override { desktop.reset(); }

    // Opens a test window and checks that it came up.
    ContractWindow Open() {
        ContractWindow window = desktop->OpenWindow();
        EXPECT_NE(window.handle, platform::kNoWindow);
        return window;
    }

    std::unique_ptr<Desktop> desktop;
};

} // namespace contract
