#include "platform/input.h"
#include "tests/screen/game_window_desktop.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::kKeyUp;
using platform::kNoWindow;
using platform::kVkControl;
using platform::kVkDigit0;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;
using screen::testing::GameWindowDesktop;

namespace {

const Rect kBrowserRect{100, 50, 1100, 850};

// Ctrl+0 as four key events: Control down, 0 down, 0 up, Control up.
void ExpectCtrlZero(GameWindowDesktop& desk, WindowHandle target) {
    const auto keys = desk.KeysSent();
    ASSERT_EQ(keys.size(), 4u);
    const std::uint16_t vk[] = {kVkControl, kVkDigit0, kVkDigit0, kVkControl};
    const std::uint32_t flags[] = {0, 0, kKeyUp, kKeyUp};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(keys[i].key.virtualKey, vk[i]) << i;
        EXPECT_EQ(keys[i].key.flags, flags[i]) << i;
        EXPECT_EQ(keys[i].target, target) << i;
        EXPECT_FALSE(keys[i].dropped) << i;
    }
}

} // namespace

TEST(GameWindowTracking, MovingKeepsTheAreaResizingOrReplacingClearsIt) {
    GameWindowDesktop desk;
    const WindowHandle game = desk.AddBrowser(kBrowserRect);
    ASSERT_TRUE(desk.CycleLocatingAt({300, 400}));
    EXPECT_EQ(desk.reader.WindowRect, kBrowserRect);
    EXPECT_EQ(desk.reader.PreviousRect, kBrowserRect);
    EXPECT_EQ(desk.reader.PreviousWindow, game);

    desk.windows.MoveWindow(game, {160, 90, 1160, 890});
    ASSERT_TRUE(desk.Cycle());
    EXPECT_TRUE(desk.reader.AreaLocated);
    EXPECT_EQ(desk.reader.WindowRect, (Rect{160, 90, 1160, 890}));

    for (const Rect& resized : {Rect{160, 90, 1161, 890}, Rect{160, 90, 1161, 889}}) {
        desk.reader.AreaLocated = true;
        desk.windows.MoveWindow(game, resized);
        ASSERT_TRUE(desk.Cycle());
        EXPECT_FALSE(desk.reader.AreaLocated) << resized.right << "," << resized.bottom;
    }

    // Another window of the very same size takes its place.
    desk.reader.AreaLocated = true;
    desk.windows.DestroyWindow(game);
    const WindowHandle same = desk.AddBrowser({160, 90, 1161, 889});
    desk.reader.GameOrigin = {0, 0};
    ASSERT_TRUE(desk.Cycle());
    EXPECT_EQ(desk.reader.GameWindow, same);
    EXPECT_FALSE(desk.reader.AreaLocated);
    EXPECT_TRUE(desk.reader.ZoomResetPending);
}

TEST(GameWindowTracking, ZoomResetWaitsThreeSecondsInFront) {
    // Tick counts that wrap around during the wait must not matter.
    for (const std::uint32_t startTick : {0u, 0xFFFFF000u}) {
        GameWindowDesktop desk(startTick);
        const WindowHandle game = desk.AddBrowser(kBrowserRect);
        desk.windows.SetForegroundWindow(game);
        desk.clock.Advance(700); // the first cycle is not at the start of time
        ASSERT_TRUE(desk.Cycle());
        EXPECT_TRUE(desk.reader.ZoomResetPending);
        EXPECT_EQ(desk.reader.WindowChangeTime, startTick + 700);

        desk.clock.Advance(2999);
        ASSERT_TRUE(desk.Cycle());
        EXPECT_TRUE(desk.KeysSent().empty()) << startTick;

        desk.clock.Advance(1);
        ASSERT_TRUE(desk.Cycle());
        EXPECT_FALSE(desk.reader.ZoomResetPending);
        ExpectCtrlZero(desk, game);

        desk.clock.Advance(5000);
        ASSERT_TRUE(desk.Cycle());
        EXPECT_EQ(desk.KeysSent().size(), 4u) << "once per window";
    }
}

TEST(GameWindowTracking, ZoomResetWaitsUntilTheGameIsInFront) {
    GameWindowDesktop desk;
    const WindowHandle game = desk.AddBrowser(kBrowserRect);
    const WindowHandle notes = desk.Add("Notepad", "Notes", {0, 0, 300, 200});
    desk.windows.StealForeground(notes);
    ASSERT_TRUE(desk.Cycle());
    desk.clock.Advance(60000);
    ASSERT_TRUE(desk.Cycle());
    EXPECT_TRUE(desk.KeysSent().empty());
    EXPECT_TRUE(desk.reader.ZoomResetPending);

    desk.windows.StealForeground(game);
    ASSERT_TRUE(desk.Cycle());
    ExpectCtrlZero(desk, game);
}

TEST(GameWindowTracking, ZoomResetOnlyForBrowsers) {
    struct Case {
        const char* className;
        const char* innerTitle; // title of a child window, if any
        bool browser;
    };
    const Case cases[] = {
        {"IEFrame", nullptr, true},
        {"Chrome_WidgetWin_1", nullptr, true},
        {"MozillaWindowClass", nullptr, true},
        {"ApplicationFrameWindow", "New tab - microsoft EDGE", true},
        {"ApplicationFrameWindow", "Calculator", false},
        {"ApplicationFrameWindow", nullptr, false},
        {"chrome_widgetwin_1", nullptr, false},
        {"SunAwtFrame", nullptr, false},
    };
    for (const Case& c : cases) {
        GameWindowDesktop desk;
        const WindowHandle game = desk.Add(c.className, "Game", kBrowserRect);
        if (c.innerTitle != nullptr) {
            const WindowHandle view = desk.Add("View", "", {0, 0, 900, 700}, game);
            desk.Add("Inner", c.innerTitle, {0, 0, 900, 700}, view);
        }
        desk.windows.SetForegroundWindow(game);
        ASSERT_TRUE(desk.Cycle());
        desk.clock.Advance(3000);
        ASSERT_TRUE(desk.Cycle());
        EXPECT_FALSE(desk.reader.ZoomResetPending) << c.className;
        EXPECT_EQ(desk.KeysSent().size(), c.browser ? 4u : 0u) << c.className;
    }
}

namespace {

// A frame of the class given, with a content window that keeps its margins inside the frame
// across every resize, as a browser lays out its page.
WindowHandle AddFittingFrame(GameWindowDesktop& desk, const std::string& frameClass,
                             const std::string& contentClass, Rect content) {
    const WindowHandle frame = desk.Add(frameClass, "Game", kBrowserRect);
    const WindowHandle child = desk.Add(contentClass, "", content, frame);
    const Rect margin{content.left, content.top, kBrowserRect.Width() - content.right,
                      kBrowserRect.Height() - content.bottom};
    desk.windows.SetMoveHandler(frame, [&desk, child, margin](const Rect& r) {
        desk.windows.MoveWindow(child, {r.left + margin.left, r.top + margin.top,
                                        r.right - margin.right, r.bottom - margin.bottom});
    });
    return frame;
}

Point SizeOf(GameWindowDesktop& desk, WindowHandle window) {
    const Rect rect = desk.RectOf(window);
    return {rect.Width(), rect.Height()};
}

struct FitCase {
    const char* name;
    const char* frameClass;
    const char* contentClass;
    Rect content;             // relative to the 1000 x 800 frame
    std::vector<Point> sizes; // the frame's size after each cycle with the home icon seen
};

} // namespace

TEST(GameWindowViewport, ContentAreaIsFittedInTwoSteps) {
    const char* chromium = "Chrome_WidgetWin_1";
    const char* chromiumContent = "Chrome_RenderWidgetHostHWND";
    const char* edge = "ApplicationFrameWindow";
    const char* edgeContent = "Windows.UI.Core.CoreWindow";
    // In Edge the home icon is at y = 100 in the window, whose top is at 50; content 90 below
    // the window's top must then be 100 + 50 - 140 + 520 = 530 high.
    const std::vector<FitCase> cases = {
        {"right size", chromium, chromiumContent, {8, 80, 856, 680}, {{1000, 800}}},
        {"8 too narrow", chromium, chromiumContent, {8, 80, 848, 680}, {{1008, 800}, {1008, 800}}},
        {"10 too low",
         chromium,
         chromiumContent,
         {8, 80, 856, 670},
         {{1005, 810}, {1000, 810}, {1000, 810}}},
        {"both wrong",
         chromium,
         chromiumContent,
         {8, 80, 500, 400},
         {{1361, 1080}, {1356, 1080}, {1356, 1080}}},
        {"content class ignores case",
         chromium,
         "chrome_renderwidgethosthwnd",
         {8, 80, 848, 680},
         {{1008, 800}}},
        {"edge", edge, edgeContent, {8, 90, 848, 590}, {{1013, 830}, {1008, 830}, {1008, 830}}},
        {"edge right size", edge, edgeContent, {8, 90, 856, 620}, {{1000, 800}}},
        {"edge with chromium content", edge, chromiumContent, {8, 80, 848, 680}, {{1008, 800}}},
        {"no content window",
         chromium,
         "Intermediate D3D Window",
         {8, 80, 848, 680},
         {{1000, 800}}},
        {"firefox is not fitted",
         "MozillaWindowClass",
         chromiumContent,
         {8, 80, 848, 680},
         {{1000, 800}}},
        {"edge frame without edge", edge, edgeContent, {8, 90, 848, 590}, {{1000, 800}}},
    };
    for (const FitCase& c : cases) {
        GameWindowDesktop desk;
        const WindowHandle frame = AddFittingFrame(desk, c.frameClass, c.contentClass, c.content);
        if (std::string(c.frameClass) == edge && std::string(c.name) != "edge frame without edge") {
            desk.Add("ApplicationFrameTitleBarWindow", "Tumbra Quarn - Microsoft Edge",
                     {0, 0, 1000, 30}, frame);
        }
        ASSERT_TRUE(desk.Cycle()) << c.name;
        EXPECT_EQ(SizeOf(desk, frame), (Point{1000, 800})) << c.name << ": icon not seen yet";
        desk.reader.HomeIconPos = {950, 100};
        Point previousStart = SizeOf(desk, frame);
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const Point start = SizeOf(desk, frame);
            desk.reader.HomeIconSeen = true;
            desk.reader.AreaLocated = true;
            ASSERT_TRUE(desk.Cycle());
            EXPECT_EQ(SizeOf(desk, frame), c.sizes[i]) << c.name << ", cycle " << i;
            EXPECT_EQ(desk.RectOf(frame).left, kBrowserRect.left) << c.name;
            EXPECT_EQ(desk.RectOf(frame).top, kBrowserRect.top) << c.name;
            // A resize by the previous cycle makes this one search the area afresh.
            EXPECT_EQ(desk.reader.AreaLocated, start == previousStart) << c.name << ", cycle " << i;
            previousStart = start;
        }
    }
}

TEST(GameWindowViewport, NotFittedInTheCycleOfTheZoomReset) {
    GameWindowDesktop desk;
    const WindowHandle frame = AddFittingFrame(desk, "Chrome_WidgetWin_1",
                                               "Chrome_RenderWidgetHostHWND", {8, 80, 848, 680});
    desk.windows.SetForegroundWindow(frame);
    ASSERT_TRUE(desk.Cycle());
    desk.clock.Advance(3000);
    desk.reader.HomeIconSeen = true;
    ASSERT_TRUE(desk.Cycle());
    EXPECT_EQ(desk.KeysSent().size(), 4u);
    EXPECT_EQ(SizeOf(desk, frame), (Point{1000, 800}));
    ASSERT_TRUE(desk.Cycle());
    EXPECT_EQ(SizeOf(desk, frame), (Point{1008, 800}));
}
