#include "tests/screen/game_window_desktop.h"

#include <gtest/gtest.h>

using platform::kNoWindow;
using platform::Point;
using platform::Rect;
using platform::ShowCommand;
using platform::WindowHandle;
using screen::testing::GameWindowDesktop;

namespace {

const Rect kBrowserRect{100, 50, 1100, 850};
// Where the game area lies inside the browser window, window-relative.
const Point kOrigin{300, 400};

struct DiscoveryTest : ::testing::Test {
    GameWindowDesktop desk;
};

} // namespace

TEST_F(DiscoveryTest, NoCandidateMeansNoGame) {
    desk.Add("Chrome_WidgetWin_1", "Game", {0, 0, 400, 300}); // too small
    desk.Add("Progman", "Program Manager", {0, 0, 1600, 1200});
    EXPECT_FALSE(desk.reader.FindGameWindow());
    EXPECT_FALSE(desk.reader.HasWindow());
    EXPECT_FALSE(desk.reader.IsLocated());
    EXPECT_EQ(desk.reader.GameWindow, kNoWindow);
}

TEST_F(DiscoveryTest, TakesTheTopMostCandidateButNeverTheProgramsOwnWindow) {
    const WindowHandle lower = desk.AddBrowser(kBrowserRect);
    const WindowHandle upper = desk.AddBrowser({200, 100, 1200, 900});
    // The program's main window, made to look like a candidate: it is skipped by its handle.
    const WindowHandle own = desk.Add("TolvinMainWindow", "Tolvin", {0, 0, 600, 500});
    desk.loop.MainWindowHandle = own;

    ASSERT_TRUE(desk.reader.FindGameWindow());
    EXPECT_EQ(desk.reader.GameWindow, upper);
    EXPECT_TRUE(desk.reader.HasWindow());

    // With the game in the lower window, nothing finds it there while the other is above;
    // once the user brings it up, it is the one searched.
    desk.windows.SetForegroundWindow(lower);
    ASSERT_TRUE(desk.reader.FindGameWindow());
    EXPECT_EQ(desk.reader.GameWindow, lower);

    desk.windows.DestroyWindow(lower);
    desk.windows.DestroyWindow(upper);
    EXPECT_FALSE(desk.reader.FindGameWindow());
    EXPECT_EQ(desk.reader.GameWindow, kNoWindow);
}

TEST_F(DiscoveryTest, ConfirmsTheWindowUnderTheGameAreaAndThenKeepsIt) {
    const WindowHandle game = desk.AddBrowser(kBrowserRect);
    ASSERT_TRUE(desk.CycleLocatingAt(kOrigin));
    EXPECT_EQ(desk.reader.ConfirmedWindow, kNoWindow); // no confirmation before the area is known

    // The next cycle enumerates and proves that the pixel at the origin belongs to the window.
    ASSERT_TRUE(desk.Cycle());
    EXPECT_EQ(desk.reader.GameWindow, game);
    EXPECT_EQ(desk.reader.ConfirmedWindow, game);

    // A confirmed window is kept while usable, even when another candidate comes above it.
    const WindowHandle other = desk.AddBrowser(kBrowserRect);
    desk.windows.SetForegroundWindow(other);
    ASSERT_TRUE(desk.Cycle());
    EXPECT_EQ(desk.reader.GameWindow, game);
    EXPECT_TRUE(desk.reader.IsLocated());
}

TEST_F(DiscoveryTest, AWindowCoveringTheGameAreaPreventsConfirmation) {
    const WindowHandle game = desk.AddBrowser(kBrowserRect);
    ASSERT_TRUE(desk.CycleLocatingAt(kOrigin));
    // A small always-on-top window (no candidate) over the game area's origin.
    const Point screenOrigin{kBrowserRect.left + kOrigin.x, kBrowserRect.top + kOrigin.y};
    const WindowHandle cover = desk.Add(
        "Sticky", "Note", {screenOrigin.x - 5, screenOrigin.y - 5, screenOrigin.x + 50, 500});
    desk.windows.SetTopMost(cover, true);

    EXPECT_FALSE(desk.Cycle());
    EXPECT_EQ(desk.reader.GameWindow, kNoWindow);
    EXPECT_EQ(desk.reader.ConfirmedWindow, kNoWindow);
    EXPECT_EQ(desk.reader.GameOrigin, (Point{0, 0}));

    // The area forgotten, the top-most candidate is searched afresh.
    ASSERT_TRUE(desk.Cycle());
    EXPECT_EQ(desk.reader.GameWindow, game);
}

TEST_F(DiscoveryTest, MinimisingLosesTheGameAndRestoringSearchesAfresh) {
    const WindowHandle game = desk.AddBrowser(kBrowserRect);
    ASSERT_TRUE(desk.CycleLocatingAt(kOrigin));
    ASSERT_TRUE(desk.Cycle());
    ASSERT_EQ(desk.reader.ConfirmedWindow, game);

    desk.windows.ShowWindow(game, ShowCommand::Minimise);
    EXPECT_FALSE(desk.Cycle());
    EXPECT_FALSE(desk.reader.HasWindow());
    EXPECT_EQ(desk.reader.GameOrigin, (Point{0, 0}));
    EXPECT_FALSE(desk.Cycle()); // nothing else qualifies meanwhile

    desk.windows.ShowWindow(game, ShowCommand::Restore);
    ASSERT_TRUE(desk.Cycle());
    EXPECT_EQ(desk.reader.GameWindow, game);
    EXPECT_FALSE(desk.reader.AreaLocated);
    EXPECT_FALSE(desk.reader.IsLocated());
}

TEST_F(DiscoveryTest, HiddenOrClosedConfirmedWindowFallsBackToTheOthers) {
    for (const bool close : {false, true}) {
        GameWindowDesktop fresh;
        const WindowHandle other = fresh.AddBrowser({0, 0, 900, 700});
        const WindowHandle game = fresh.AddBrowser(kBrowserRect);
        ASSERT_TRUE(fresh.CycleLocatingAt(kOrigin));
        ASSERT_TRUE(fresh.Cycle());
        ASSERT_EQ(fresh.reader.ConfirmedWindow, game);

        if (close) {
            fresh.windows.VanishOnNextQuery(game); // closes while the reader looks at it
        } else {
            fresh.windows.SetVisible(game, false);
        }
        // The other window is no proof of the game while the old origin stands.
        EXPECT_FALSE(fresh.Cycle()) << close;
        ASSERT_TRUE(fresh.Cycle()) << close;
        EXPECT_EQ(fresh.reader.GameWindow, other) << close;
    }
}

TEST_F(DiscoveryTest, WindowClosingInTheMiddleOfACycle) {
    const WindowHandle game = desk.AddBrowser(kBrowserRect);
    ASSERT_TRUE(desk.CycleLocatingAt(kOrigin));
    ASSERT_TRUE(desk.Cycle());

    // Chosen, then gone before its rectangle is read.
    ASSERT_TRUE(desk.reader.FindGameWindow());
    desk.windows.DestroyWindow(game);
    desk.reader.TrackGameWindow();
    EXPECT_EQ(desk.reader.WindowRect, (Rect{}));
    EXPECT_FALSE(desk.reader.AreaLocated);
    EXPECT_FALSE(desk.capture.TakeSnapshot(game));
    desk.reader.ProbeHomeIcon();
    EXPECT_FALSE(desk.reader.HomeIconSeen);

    EXPECT_FALSE(desk.Cycle());
    EXPECT_FALSE(desk.reader.HasWindow());
}

TEST_F(DiscoveryTest, WindowQueriesOfThePlayLoop) {
    const WindowHandle game = desk.AddBrowser(kBrowserRect);
    const WindowHandle other = desk.Add("Notepad", "Notes", {0, 0, 300, 200});
    desk.windows.SetForegroundWindow(other);
    ASSERT_TRUE(desk.Cycle());
    EXPECT_TRUE(desk.reader.HasWindow());
    EXPECT_FALSE(desk.reader.IsLocated());

    struct Case {
        Point origin;
        bool located;
    };
    for (const Case& c : {Case{{0, 0}, false}, Case{{0, 5}, false}, Case{{5, 0}, false},
                          Case{{5, 5}, true}, Case{{-5, -5}, true}}) {
        desk.reader.GameOrigin = c.origin;
        EXPECT_EQ(desk.reader.IsLocated(), c.located) << c.origin.x << "," << c.origin.y;
    }

    EXPECT_FALSE(desk.reader.IsGameForeground());
    desk.reader.BringGameToFront();
    EXPECT_EQ(desk.windows.ForegroundWindow(), game);
    EXPECT_TRUE(desk.reader.IsGameForeground());
    desk.reader.GameOrigin = {0, 0};
    EXPECT_FALSE(desk.reader.IsGameForeground()); // in front, but not located
}
