#pragma once

// The window system's contract: finding, describing, activating and losing a top-level window.

#include "platform/window_system.h"
#include "tests/platform/contract/contract_desktop.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace contract {

template <typename Desktop> class WindowSystemContract : public OnContractDesktop<Desktop> {
protected:
    platform::WindowSystem& Windows() { return this->desktop->Windows(); }

    // The position of `window` among the listed top-level windows, top first; -1 when absent.
    int ListingPosition(platform::WindowHandle window) {
        const std::vector<platform::WindowHandle> listed = Windows().TopLevelWindows();
        const auto at = std::find(listed.begin(), listed.end(), window);
        return at == listed.end() ? -1 : static_cast<int>(at - listed.begin());
    }
};

TYPED_TEST_SUITE_P(WindowSystemContract);

TYPED_TEST_P(WindowSystemContract, FindsAndDescribesATopLevelWindowByClassAndTitle) {
    const ContractWindow window = this->Open();
    platform::WindowSystem& windows = this->Windows();

    EXPECT_EQ(windows.FindTopLevelWindow(kWindowClass, window.title), window.handle);
    EXPECT_EQ(windows.FindTopLevelWindow(kWindowClass, window.title + "x"), platform::kNoWindow);
    EXPECT_EQ(windows.FindTopLevelWindow("TolvinNoSuchClass", window.title), platform::kNoWindow);
    // Class and title compare without regard to case, as user32's FindWindow does.
    std::string upperTitle = window.title;
    std::transform(upperTitle.begin(), upperTitle.end(), upperTitle.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(windows.FindTopLevelWindow("TOLVINTESTWINDOW", upperTitle), window.handle);

    EXPECT_GE(this->ListingPosition(window.handle), 0);
    EXPECT_EQ(windows.ClassName(window.handle), kWindowClass);
    EXPECT_EQ(windows.Title(window.handle), window.title);
    EXPECT_TRUE(windows.IsWindow(window.handle));
    EXPECT_TRUE(windows.IsVisible(window.handle));
    EXPECT_FALSE(windows.IsMinimised(window.handle));
    EXPECT_EQ(windows.Parent(window.handle), platform::kNoWindow);
    EXPECT_TRUE(windows.IsWindow(windows.DesktopWindow()));
    EXPECT_EQ(windows.Parent(windows.DesktopWindow()), platform::kNoWindow);
}

// The window's rectangle is its outer frame in screen coordinates and holds the client area;
// the desktop window covers the screen; the window is found under a point of its client area.
TYPED_TEST_P(WindowSystemContract, RectanglesHoldTheClientAreaInScreenCoordinates) {
    const ContractWindow window = this->Open();
    platform::WindowSystem& windows = this->Windows();
    const platform::Point client = this->desktop->ClientOrigin(window);

    platform::Rect outer;
    ASSERT_TRUE(windows.WindowRect(window.handle, outer));
    EXPECT_LE(outer.left, client.x);
    EXPECT_LE(outer.top, client.y);
    EXPECT_GE(outer.right, client.x + kClientWidth);
    EXPECT_GE(outer.bottom, client.y + kClientHeight);
    if (!TypeParam::kHasFrames) {
        EXPECT_EQ(outer, (platform::Rect{client.x, client.y, client.x + kClientWidth,
                                         client.y + kClientHeight}));
    }

    platform::Rect screen;
    ASSERT_TRUE(windows.WindowRect(windows.DesktopWindow(), screen));
    EXPECT_EQ(screen, (platform::Rect{0, 0, this->desktop->Input().ScreenWidth(),
                                      this->desktop->Input().ScreenHeight()}));

    for (const platform::Point at : {platform::Point{0, 0}, platform::Point{200, 150},
                                     platform::Point{kClientWidth - 1, kClientHeight - 1}}) {
        EXPECT_EQ(windows.WindowFromPoint({client.x + at.x, client.y + at.y}), window.handle)
            << at.x << "," << at.y;
    }
}

// SetForegroundWindow puts the window in front: the foreground window, listed above the other
// where kActivationRestacks holds. Every backend returns with the window in front.
TYPED_TEST_P(WindowSystemContract, SetForegroundWindowReturnsWithTheWindowInFront) {
    const ContractWindow first = this->Open();
    const ContractWindow second = this->Open();
    platform::WindowSystem& windows = this->Windows();

    for (const ContractWindow* front : {&first, &second, &first}) {
        const ContractWindow* back = front == &first ? &second : &first;
        // Known difference: under wine activation leaves the listing's order as it was.
        const auto inFront = [&] {
            return windows.ForegroundWindow() == front->handle &&
                   (!TypeParam::kActivationRestacks ||
                    this->ListingPosition(front->handle) < this->ListingPosition(back->handle));
        };
        // Known difference: Windows may turn an activation down while the desktop is busy (the
        // call answers false); a program asks again. The others never refuse.
        bool activated = false;
        for (int attempt = 0; attempt < (TypeParam::kMayRefuseActivation ? 10 : 1) && !activated;
             ++attempt) {
            activated = windows.SetForegroundWindow(front->handle);
        }
        ASSERT_TRUE(activated) << front->title;
        EXPECT_TRUE(inFront()) << front->title << ": foreground " << windows.ForegroundWindow()
                               << " instead of " << front->handle << ", listed at "
                               << this->ListingPosition(front->handle) << " and the other at "
                               << this->ListingPosition(back->handle);
    }
}

// A window that is gone answers every question with the failure value, at once, and the
// desktop stays usable.
TYPED_TEST_P(WindowSystemContract, AWindowThatIsGoneGivesFailureValues) {
    ContractWindow window = this->Open();
    const platform::WindowHandle gone = window.handle;
    this->desktop->Close(window);
    platform::WindowSystem& windows = this->Windows();

    ASSERT_TRUE(this->desktop->WaitUntil([&] { return !windows.IsWindow(gone); }));
    platform::Rect rect{1, 2, 3, 4};
    EXPECT_EQ(windows.ClassName(gone), "");
    EXPECT_EQ(windows.Title(gone), "");
    EXPECT_FALSE(windows.WindowRect(gone, rect));
    EXPECT_FALSE(windows.IsVisible(gone));
    EXPECT_FALSE(windows.IsMinimised(gone));
    EXPECT_EQ(windows.Parent(gone), platform::kNoWindow);
    EXPECT_TRUE(windows.DescendantWindows(gone).empty());
    EXPECT_FALSE(windows.SetForegroundWindow(gone));
    EXPECT_FALSE(windows.BringWindowToTop(gone));
    EXPECT_FALSE(windows.SetTopMost(gone, true));
    EXPECT_FALSE(windows.ResizeWindow(gone, 500, 500));
    EXPECT_FALSE(windows.MoveWindow(gone, platform::Rect{0, 0, 500, 500}));
    EXPECT_FALSE(windows.ShowWindow(gone, platform::ShowCommand::Restore));
    EXPECT_TRUE(this->desktop->WaitUntil([&] {
        return windows.FindTopLevelWindow(kWindowClass, window.title) == platform::kNoWindow &&
               this->ListingPosition(gone) < 0;
    }));
    EXPECT_NE(this->Open().handle, platform::kNoWindow);
}

// In a query cycle the answers are those given outside it; a change the program makes through
// the window system ends the cycle, and so does EndQueryCycle or the next BeginQueryCycle, so
// that a window moved or gone is never answered from what the cycle learnt before.
TYPED_TEST_P(WindowSystemContract, AQueryCycleAnswersAsOutsideAndEndsWithAChange) {
    ContractWindow window = this->Open();
    platform::WindowSystem& windows = this->Windows();
    platform::Rect before;
    ASSERT_TRUE(windows.WindowRect(window.handle, before));

    windows.BeginQueryCycle();
    for (int ask = 0; ask < 2; ++ask) {
        platform::Rect rect;
        EXPECT_TRUE(windows.IsWindow(window.handle));
        EXPECT_TRUE(windows.IsVisible(window.handle));
        EXPECT_FALSE(windows.IsMinimised(window.handle));
        EXPECT_EQ(windows.Parent(window.handle), platform::kNoWindow);
        ASSERT_TRUE(windows.WindowRect(window.handle, rect));
        EXPECT_EQ(rect, before);
    }
    const platform::Rect moved{before.left + 30, before.top + 20, before.right + 30,
                               before.bottom + 20};
    ASSERT_TRUE(windows.MoveWindow(window.handle, moved));
    EXPECT_TRUE(this->desktop->WaitUntil([&] {
        platform::Rect rect;
        return windows.WindowRect(window.handle, rect) && rect == moved;
    }));
    windows.EndQueryCycle();

    // Closed by its program during a cycle: a later cycle finds it gone.
    const platform::WindowHandle gone = window.handle;
    windows.BeginQueryCycle();
    EXPECT_TRUE(windows.IsWindow(gone));
    this->desktop->Close(window);
    EXPECT_TRUE(this->desktop->WaitUntil([&] {
        windows.BeginQueryCycle();
        platform::Rect rect;
        return !windows.IsWindow(gone) && !windows.IsVisible(gone) &&
               !windows.WindowRect(gone, rect);
    }));
    windows.EndQueryCycle();
    EXPECT_FALSE(windows.IsWindow(gone));
}

REGISTER_TYPED_TEST_SUITE_P(WindowSystemContract, FindsAndDescribesATopLevelWindowByClassAndTitle,
                            RectanglesHoldTheClientAreaInScreenCoordinates,
                            SetForegroundWindowReturnsWithTheWindowInFront,
                            AQueryCycleAnswersAsOutsideAndEndsWithAChange,
                            AWindowThatIsGoneGivesFailureValues);

} // namespace contract
