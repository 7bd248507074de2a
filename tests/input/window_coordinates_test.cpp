#include "input/window_coordinates.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"

#include <gtest/gtest.h>
#include <optional>

using input::GetTopLevelAncestor;
using input::IsInsideWindow;
using input::ScreenToWindow;
using input::WindowToScreen;
using platform::kNoWindow;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;

namespace {

// A browser window at (200, 100) of 848 x 600 with a content child and a grandchild.
class WindowCoordinatesTest : public testing::Test {
protected:
    WindowCoordinatesTest() {
        platform::sim::SimWindowOptions options;
        options.className = "Chrome_WidgetWin_1";
        options.rect = Rect{200, 100, 1048, 700};
        frame = windows().AddWindow(options);
        options.className = "Chrome_RenderWidgetHostHWND";
        options.rect = Rect{8, 30, 840, 592};
        options.parent = frame;
        content = windows().AddWindow(options);
        options.className = "Inner";
        options.rect = Rect{10, 10, 20, 20};
        options.parent = content;
        inner = windows().AddWindow(options);
    }

    platform::sim::SimWindowSystem& windows() { return desktop.Windows(); }

    platform::sim::SimClock clock;
    platform::sim::SimDesktop desktop{clock};
    WindowHandle frame = kNoWindow;
    WindowHandle content = kNoWindow;
    WindowHandle inner = kNoWindow;
};

} // namespace

TEST_F(WindowCoordinatesTest, ConvertsWithTheRectangleOfTheMomentBothWays) {
    EXPECT_EQ(WindowToScreen(windows(), frame, {10, 20}), (Point{210, 120}));
    EXPECT_EQ(ScreenToWindow(windows(), {210, 120}, frame), (Point{10, 20}));
    EXPECT_EQ(WindowToScreen(windows(), content, {0, 0}), (Point{208, 130}));
    EXPECT_EQ(ScreenToWindow(windows(), {100, 50}, frame), (Point{-100, -50}));

    windows().MoveWindow(frame, Rect{-300, 40, 548, 640});
    EXPECT_EQ(WindowToScreen(windows(), frame, {10, 20}), (Point{-290, 60}));
    EXPECT_EQ(WindowToScreen(windows(), content, {0, 0}), (Point{-292, 70}));

    const WindowHandle desktopWindow = windows().DesktopWindow();
    EXPECT_EQ(WindowToScreen(windows(), desktopWindow, {321, 654}), (Point{321, 654}));
    EXPECT_EQ(ScreenToWindow(windows(), {321, 654}, desktopWindow), (Point{321, 654}));
}

TEST_F(WindowCoordinatesTest, AWindowThatIsGoneConvertsNothing) {
    windows().DestroyWindow(frame);
    EXPECT_EQ(WindowToScreen(windows(), frame, {10, 20}), std::nullopt);
    EXPECT_EQ(ScreenToWindow(windows(), {10, 20}, content), std::nullopt);
    EXPECT_EQ(WindowToScreen(windows(), kNoWindow, {10, 20}), std::nullopt);
    EXPECT_FALSE(IsInsideWindow(windows(), frame, {0, 0}));
}

TEST_F(WindowCoordinatesTest, IsInsideWindowTakesOneColumnAndRowBeyondTheLast) {
    struct Case {
        Point point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},    {{848, 600}, true}, {{-1, 0}, false},     {{0, -1}, false},
        {{849, 0}, false}, {{0, 601}, false},  {{2 - 3, 47}, false}, // a move point at (2, 50): its
                                                                     // square's corner is outside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInsideWindow(windows(), frame, c.point), c.inside)
            << c.point.x << "," << c.point.y;
    }
}

TEST_F(WindowCoordinatesTest, GetTopLevelAncestorStopsBelowTheDesktop) {
    const WindowHandle desktopWindow = windows().DesktopWindow();
    EXPECT_EQ(GetTopLevelAncestor(windows(), inner), frame);
    EXPECT_EQ(GetTopLevelAncestor(windows(), content), frame);
    EXPECT_EQ(GetTopLevelAncestor(windows(), frame), frame);
    EXPECT_EQ(GetTopLevelAncestor(windows(), desktopWindow), desktopWindow);
    EXPECT_EQ(GetTopLevelAncestor(windows(), kNoWindow), kNoWindow);
    windows().DestroyWindow(inner);
    EXPECT_EQ(GetTopLevelAncestor(windows(), inner), inner); // no parent to follow
}
