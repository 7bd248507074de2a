#include "platform/win32/win32_handles.h"
#include "tests/win32/test_picture.h"
#include "tests/win32/test_window_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::kNoWindow;
using platform::Point;
using platform::Rect;
using platform::ShowCommand;
using platform::WindowHandle;
using win32test::TestWindowProcess;
using win32test::WaitUntil;

namespace {

class Win32WindowSystemTest : public win32test::TestWindowTest {
protected:
    Rect RectOf(WindowHandle window) {
        Rect rect;
        EXPECT_TRUE(windows.WindowRect(window, rect));
        return rect;
    }
};

bool Contains(const std::vector<WindowHandle>& list, WindowHandle window) {
    return std::find(list.begin(), list.end(), window) != list.end();
}

TEST_F(Win32WindowSystemTest, ListsAndDescribesTheWindowAndItsChild) {
    const WindowHandle window = process.Window();
    const WindowHandle child = process.Child();

    // Only top-level windows are found.
    EXPECT_EQ(windows.FindTopLevelWindow(win32test::kChildClass, ""), kNoWindow);

    const std::vector<WindowHandle> topLevel = windows.TopLevelWindows();
    EXPECT_TRUE(Contains(topLevel, window));
    EXPECT_FALSE(Contains(topLevel, child));
    EXPECT_FALSE(Contains(topLevel, windows.DesktopWindow()));
    EXPECT_EQ(windows.DescendantWindows(window), std::vector<WindowHandle>{child});
    EXPECT_TRUE(windows.DescendantWindows(child).empty());
    EXPECT_TRUE(Contains(windows.DescendantWindows(windows.DesktopWindow()), child));

    EXPECT_EQ(windows.ClassName(child), win32test::kChildClass);
    EXPECT_EQ(windows.Title(child), "");
    EXPECT_EQ(windows.Parent(child), window);
    EXPECT_FALSE(windows.IsWindow(kNoWindow));
    EXPECT_TRUE(windows.IsVisible(child));

    // The child sits where the program put it. (Finding and describing the window itself, and
    // its rectangle, are cases of the contract suite.)
    const Point client = process.ClientOrigin();
    const Rect& childRect = win32test::kChildRect;
    EXPECT_EQ(RectOf(child), (Rect{client.x + childRect.left, client.y + childRect.top,
                                   client.x + childRect.right, client.y + childRect.bottom}));
    const Rect desktop = RectOf(windows.DesktopWindow());
    EXPECT_EQ(desktop.left, 0);
    EXPECT_EQ(desktop.top, 0);

    // The deepest window under a point; none off the screen.
    EXPECT_EQ(
        windows.WindowFromPoint(Point{client.x + childRect.left + 5, client.y + childRect.top + 5}),
        child);
    // No window of ours covers the bottom-right corner of the screen.
    EXPECT_EQ(windows.WindowFromPoint(Point{desktop.right - 1, desktop.bottom - 1}),
              windows.DesktopWindow());
    EXPECT_EQ(windows.WindowFromPoint(Point{-5, 10}), kNoWindow);
    EXPECT_EQ(windows.WindowFromPoint(Point{desktop.right, 10}), kNoWindow);
    EXPECT_EQ(windows.WindowFromPoint(Point{10, desktop.bottom + 100}), kNoWindow);
}

TEST_F(Win32WindowSystemTest, ResizesAndMovesWindowsAndChildren) {
    const WindowHandle window = process.Window();
    const Rect before = RectOf(window);

    ASSERT_TRUE(windows.ResizeWindow(window, before.Width() + 30, before.Height() + 20));
    const Rect wider{before.left, before.top, before.right + 30, before.bottom + 20};
    EXPECT_TRUE(WaitUntil([&] { return RectOf(window) == wider; })) << RectOf(window).right;

    const Rect moved{before.left + 40, before.top + 25, before.left + 40 + before.Width(),
                     before.top + 25 + before.Height()};
    ASSERT_TRUE(windows.MoveWindow(window, moved));
    EXPECT_TRUE(WaitUntil([&] { return RectOf(window) == moved; })) << RectOf(window).left;

    // A child's rectangle is given in screen coordinates too.
    const Point client = process.ClientOrigin();
    const Rect childTarget{client.x + 20, client.y + 30, client.x + 20 + 50, client.y + 30 + 10};
    ASSERT_TRUE(windows.MoveWindow(process.Child(), childTarget));
    EXPECT_TRUE(WaitUntil([&] { return RectOf(process.Child()) == childTarget; }));
}

TEST_F(Win32WindowSystemTest, ShowCommandsChangeTheWindowState) {
    const WindowHandle window = process.Window();

    ASSERT_TRUE(windows.ShowWindow(window, ShowCommand::Minimise));
    EXPECT_TRUE(WaitUntil([&] { return windows.IsMinimised(window); }));
    EXPECT_TRUE(windows.IsVisible(window)); // a minimised window is still visible
    const Rect screen = RectOf(windows.DesktopWindow());
    const Rect iconic = RectOf(window);
    EXPECT_TRUE(iconic.right <= screen.left || iconic.left >= screen.right ||
                iconic.bottom <= screen.top || iconic.top >= screen.bottom)
        << "minimised at " << iconic.left << "," << iconic.top;
    ASSERT_TRUE(windows.ShowWindow(window, ShowCommand::Restore));
    EXPECT_TRUE(WaitUntil([&] { return !windows.IsMinimised(window); }));

    ASSERT_TRUE(windows.ShowWindow(window, ShowCommand::Hide));
    EXPECT_TRUE(WaitUntil([&] { return !windows.IsVisible(window); }));
    EXPECT_FALSE(windows.IsVisible(process.Child())); // hidden with its parent
    // Hidden windows are still listed and found.
    EXPECT_TRUE(Contains(windows.TopLevelWindows(), window));
    EXPECT_EQ(windows.FindTopLevelWindow(win32test::kWindowClass, process.Title()), window);
    ASSERT_TRUE(windows.ShowWindow(window, ShowCommand::Show));
    EXPECT_TRUE(WaitUntil([&] { return windows.IsVisible(window); }));

    const auto topMost = [&] {
        return (GetWindowLongA(platform::win32::ToHwnd(window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    };
    ASSERT_TRUE(windows.SetTopMost(window, true));
    EXPECT_TRUE(WaitUntil(topMost));
    ASSERT_TRUE(windows.SetTopMost(window, false));
    EXPECT_TRUE(WaitUntil([&] { return !topMost(); }));
}

TEST_F(Win32WindowSystemTest, ListsWindowsInZOrderAndChangesTheFront) {
    TestWindowProcess second;
    ASSERT_TRUE(second.Start()) << second.Error();
    ASSERT_TRUE(second.BringToFront());
    const WindowHandle first = process.Window();
    const auto firstIsAbove = [&] {
        const std::vector<WindowHandle> order = windows.TopLevelWindows();
        return std::find(order.begin(), order.end(), first) <
               std::find(order.begin(), order.end(), second.Window());
    };
    ASSERT_TRUE(WaitUntil([&] { return !firstIsAbove(); }));

    ASSERT_TRUE(windows.BringWindowToTop(first));
    EXPECT_TRUE(WaitUntil(firstIsAbove));

    // The foreground goes to the top-level window of the child named.
    EXPECT_TRUE(win32test::BecomesForeground(
        [&] { EXPECT_TRUE(windows.SetForegroundWindow(second.Child())); },
        [&] { return windows.ForegroundWindow() == second.Window(); }));
    EXPECT_TRUE(
        win32test::BecomesForeground([&] { EXPECT_TRUE(windows.SetForegroundWindow(first)); },
                                     [&] { return windows.ForegroundWindow() == first; }));
}

// A program may end between listing its windows and asking about them, closing its windows or
// killed outright: every question about them gets its failure value and every change fails.
TEST_F(Win32WindowSystemTest, WindowsOfAnEndedProgramGiveFailureValues) {
    TestWindowProcess killed;
    ASSERT_TRUE(killed.Start()) << killed.Error();
    ASSERT_TRUE(process.Close());
    ASSERT_TRUE(killed.Kill());
    for (const WindowHandle gone :
         {process.Window(), process.Child(), killed.Window(), killed.Child()}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(windows.IsWindow(gone));
        EXPECT_FALSE(Contains(windows.TopLevelWindows(), gone));
        EXPECT_TRUE(windows.DescendantWindows(gone).empty());
        EXPECT_EQ(windows.ClassName(gone), "");
        EXPECT_EQ(windows.Title(gone), "");
        Rect rect{1, 2, 3, 4};
        EXPECT_FALSE(windows.WindowRect(gone, rect));
        EXPECT_FALSE(windows.IsVisible(gone));
        EXPECT_FALSE(windows.IsMinimised(gone));
        EXPECT_EQ(windows.Parent(gone), kNoWindow);
        EXPECT_FALSE(windows.SetForegroundWindow(gone));
        EXPECT_FALSE(windows.BringWindowToTop(gone));
        EXPECT_FALSE(windows.SetTopMost(gone, true));
        EXPECT_FALSE(windows.ResizeWindow(gone, 848, 600));
        EXPECT_FALSE(windows.MoveWindow(gone, Rect{0, 0, 848, 600}));
        EXPECT_FALSE(windows.ShowWindow(gone, ShowCommand::Restore));
        capture.DrawFrame(gone, 0, 0, 10, 10, platform::MakeColour(255, 0, 0));
    }
    EXPECT_EQ(windows.FindTopLevelWindow(win32test::kWindowClass, process.Title()), kNoWindow);
    EXPECT_EQ(windows.FindTopLevelWindow(win32test::kWindowClass, killed.Title()), kNoWindow);
}

} // namespace
