/*
 * Checks the window side of the simulated desktop: stacking order, lookup by point, tree queries,
 * minimising, moving, and windows that disappear. Each test builds a small tree of windows on a
 * 400 x 300 screen, changes it, and compares the answers with hand-computed handles and
 * rectangles. Child rectangles are given relative to the parent but reported in screen
 * coordinates, so the expected numbers are sums along the parent chain. State builds up within a
 * test, so the order of its steps matters. The last tests move the clock to make scheduled changes
 * take effect.
 */
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::kNoWindow;
using platform::Point;
using platform::Rect;
using platform::ShowCommand;
using platform::WindowHandle;
using platform::sim::SimClock;
using platform::sim::SimDesktop;
using platform::sim::SimWindowOptions;
using platform::sim::SimWindowSystem;

namespace {

using Handles = std::vector<WindowHandle>;

// The order of members matters: the desktop is constructed with the clock, and the reference is
// bound to a part of the desktop, so each must come after what it uses.
struct SimWindowsTest : ::testing::Test {
    SimClock clock;
    SimDesktop desktop{clock, 400, 300};
    SimWindowSystem& windows = desktop.Windows();

    // The title is derived from the class name, so a test can look a window up by both while
    // naming it once.
    WindowHandle Add(const std::string& className, Rect rect, WindowHandle parent = kNoWindow) {
        SimWindowOptions options;
        options.className = className;
        options.title = className + " title";
        options.rect = rect;
        options.parent = parent;
        return windows.AddWindow(options);
    }
};

} // namespace

TEST_F(SimWindowsTest, TopLevelZOrderFollowsCreationRaisingAndTheTopMostBand) {
    const WindowHandle a = Add("A", {0, 0, 50, 50});
    const WindowHandle b = Add("B", {0, 0, 50, 50});
    const WindowHandle c = Add("C", {0, 0, 50, 50});
    // The list runs from top to bottom, and each new window starts on top.
    EXPECT_EQ(windows.TopLevelWindows(), (Handles{c, b, a}));

    EXPECT_TRUE(windows.BringWindowToTop(a));
    EXPECT_EQ(windows.TopLevelWindows(), (Handles{a, c, b}));
    EXPECT_EQ(windows.ForegroundWindow(), kNoWindow); // raising is not activating

    // The topmost windows form a band above all ordinary ones. Raising or activating an ordinary
    // window moves it to the top of its own band only, so b stays first until the flag is taken
    // off.
    EXPECT_TRUE(windows.SetTopMost(b, true));
    const WindowHandle d = Add("D", {0, 0, 50, 50}); // new ordinary windows stay below
    EXPECT_EQ(windows.TopLevelWindows(), (Handles{b, d, a, c}));
    EXPECT_TRUE(windows.BringWindowToTop(c));
    EXPECT_EQ(windows.TopLevelWindows(), (Handles{b, c, d, a}));

    EXPECT_TRUE(windows.SetForegroundWindow(a)); // activation raises, as on Windows
    EXPECT_EQ(windows.ForegroundWindow(), a);
    EXPECT_EQ(windows.TopLevelWindows(), (Handles{b, a, c, d}));

    windows.SetRaiseOnForeground(false); // as under wine
    // With raising switched off, d becomes the foreground window yet remains at the bottom of the
    // list.
    EXPECT_TRUE(windows.SetForegroundWindow(d));
    EXPECT_EQ(windows.ForegroundWindow(), d);
    EXPECT_EQ(windows.TopLevelWindows(), (Handles{b, a, c, d}));

    // The list looks the same as before because b was already above the rest. Raising c afterwards
    // proves the change: c can now pass b.
    EXPECT_TRUE(windows.SetTopMost(b, false)); // back to the top of the ordinary band
    EXPECT_EQ(windows.TopLevelWindows(), (Handles{b, a, c, d}));
    EXPECT_TRUE(windows.BringWindowToTop(c));
    EXPECT_EQ(windows.TopLevelWindows(), (Handles{c, b, a, d}));
}

TEST_F(SimWindowsTest, WindowFromPointFindsTheDeepestShownWindow) {
    // A browser-like frame with a content child and a widget in it; a dialog overlapping the
    // frame's right part; a hidden child and a child reaching beyond its parent.
    const WindowHandle frame = Add("Frame", {10, 10, 210, 160});
    // On the screen the content covers (20, 40) to (200, 150), and the widget in it (40, 60) to
    // (80, 100). Right and bottom edges are exclusive, so (79, 99) is the widget's last pixel.
    const WindowHandle content = Add("Content", {10, 30, 190, 140}, frame);
    const WindowHandle widget = Add("Widget", {20, 20, 60, 60}, content);
    const WindowHandle hidden = Add("Hidden", {100, 20, 150, 60}, content);
    // Hidden, it would cover (120, 60) to (170, 100); the point (130, 70) has to fall through to
    // the content.
    windows.SetVisible(hidden, false);
    // This child's rectangle is (170, 140) to (270, 240) on the screen, but only the part inside
    // the content, up to (200, 150), can be hit.
    const WindowHandle spill = Add("Spill", {150, 100, 250, 200}, content);
    const WindowHandle dialog = Add("Dialog", {180, 100, 300, 250});
    // Created last and as large as the screen, this window would catch every point if minimised
    // windows were not skipped.
    const WindowHandle minimised = Add("Minimised", {0, 0, 400, 300});
    windows.SetMinimised(minimised, true);

    // The points sit on corners and just beyond edges, where an off-by-one error or a missing clip
    // to the parent would change the answer.
    const struct {
        Point point;
        WindowHandle expected;
    } cases[] = {
        {{10, 10}, frame},    // the frame's corner
        {{15, 30}, frame},    // frame, outside the content
        {{20, 40}, content},  // content's corner
        {{40, 60}, widget},   // widget inside content inside frame
        {{79, 99}, widget},   // widget's last pixel
        {{80, 100}, content}, // just past the widget
        {{130, 70}, content}, // under the hidden child
        {{175, 145}, spill},  // the child's part inside its parent
        {{175, 155}, frame},  // spill's rect, but outside content: clipped away
        {{220, 165}, dialog}, // spill's rect outside the frame: the dialog
        {{185, 105}, dialog}, // the dialog covers the frame
        {{209, 5}, platform::sim::SimWindowSystem::kDesktopHandle}, // nothing but the desktop
        {{-1, 0}, kNoWindow},                                       // off the screen
        {{400, 10}, kNoWindow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windows.WindowFromPoint(c.point), c.expected)
            << "at " << c.point.x << ", " << c.point.y;
    }

    windows.BringWindowToTop(frame);
    // The same point belonged to the dialog above; with the frame raised, the search goes down
    // into the frame's children.
    EXPECT_EQ(windows.WindowFromPoint({185, 105}), content);
    windows.BringWindowToTop(hidden); // raising a hidden child changes nothing that shows
    EXPECT_EQ(windows.WindowFromPoint({130, 70}), content);
}

TEST_F(SimWindowsTest, TreeQueriesAnswerLikeUser32) {
    const WindowHandle frame = Add("Chrome_WidgetWin_1", {10, 20, 110, 220});
    const WindowHandle first = Add("First", {0, 0, 10, 10}, frame);
    const WindowHandle second = Add("Second", {0, 0, 10, 10}, frame); // on top of first
    const WindowHandle grandchild = Add("Chrome_RenderWidgetHostHWND", {5, 30, 95, 190}, first);
    const WindowHandle other = Add("Other", {0, 0, 5, 5});

    // Children top first, each followed at once by its own descendants.
    EXPECT_EQ(windows.DescendantWindows(frame), (Handles{second, first, grandchild}));
    // The desktop counts as the root, so its descendants are the top-level windows from top to
    // bottom, each followed by its own subtree.
    EXPECT_EQ(windows.DescendantWindows(windows.DesktopWindow()),
              (Handles{other, frame, second, first, grandchild}));
    EXPECT_EQ(windows.Parent(grandchild), first);
    // A top-level window reports no parent, although it appears among the desktop's descendants.
    EXPECT_EQ(windows.Parent(frame), kNoWindow);
    EXPECT_EQ(windows.ClassName(grandchild), "Chrome_RenderWidgetHostHWND");
    EXPECT_EQ(windows.Title(grandchild), "Chrome_RenderWidgetHostHWND title");
    EXPECT_EQ(windows.ClassName(windows.DesktopWindow()), "#32769");

    Rect rect;
    ASSERT_TRUE(windows.WindowRect(grandchild, rect)); // a child's rect is in screen coordinates
    // The corners add up along the chain: 10 + 0 + 5 = 15 across and 20 + 0 + 30 = 50 down. The
    // size of 90 x 160 is unchanged.
    EXPECT_EQ(rect, (Rect{15, 50, 105, 210}));
    ASSERT_TRUE(windows.WindowRect(windows.DesktopWindow(), rect));
    EXPECT_EQ(rect, (Rect{0, 0, 400, 300}));

    // Visibility is inherited; minimising keeps a window visible.
    windows.SetVisible(frame, false);
    EXPECT_FALSE(windows.IsVisible(grandchild));
    windows.SetVisible(frame, true);
    // Hiding the frame did not alter the grandchild's own setting, so it shows again without being
    // touched.
    EXPECT_TRUE(windows.IsVisible(grandchild));

    // FindWindow: exact names, case ignored, hidden windows too.
    windows.SetVisible(other, false);
    EXPECT_EQ(windows.FindTopLevelWindow("OTHER", "other TITLE"), other);
    // The title matches here, so the shortened class name alone must make the search fail.
    EXPECT_EQ(windows.FindTopLevelWindow("Othe", "Other title"), kNoWindow);
    EXPECT_EQ(windows.FindTopLevelWindow("First", "First title"), kNoWindow); // children no
}

TEST_F(SimWindowsTest, MinimisedWindowsReportTheIconicRectangleAndLoseTheForeground) {
    const WindowHandle back = Add("Back", {0, 0, 100, 100});
    const WindowHandle game = Add("Game", {50, 60, 950, 760});
    const WindowHandle content = Add("Content", {8, 80, 856, 680}, game);
    ASSERT_TRUE(windows.SetForegroundWindow(game));

    // Minimising the foreground window passes the foreground on to the next window, while the
    // minimised one still counts as visible.
    ASSERT_TRUE(windows.ShowWindow(game, ShowCommand::Minimise));
    EXPECT_TRUE(windows.IsMinimised(game));
    EXPECT_TRUE(windows.IsVisible(game));
    EXPECT_EQ(windows.ForegroundWindow(), back);
    Rect rect;
    ASSERT_TRUE(windows.WindowRect(game, rect));
    // The place is far off the screen and the size is 160 x 28. The window's real rectangle has to
    // be kept elsewhere, since restoring brings it back below.
    EXPECT_EQ(rect, (Rect{-32000, -32000, -31840, -31972}));
    ASSERT_TRUE(windows.WindowRect(content, rect));
    // Children keep their offset from the parent's corner, so they move off the screen with it.
    EXPECT_EQ(rect.left, -32000 + 8);

    // Restoring also activates: the foreground returns to the game without a separate call.
    ASSERT_TRUE(windows.ShowWindow(game, ShowCommand::Restore));
    EXPECT_FALSE(windows.IsMinimised(game));
    EXPECT_EQ(windows.ForegroundWindow(), game);
    ASSERT_TRUE(windows.WindowRect(game, rect));
    EXPECT_EQ(rect, (Rect{50, 60, 950, 760}));

    ASSERT_TRUE(windows.ShowWindow(game, ShowCommand::Hide));
    EXPECT_FALSE(windows.IsVisible(content));
    EXPECT_EQ(windows.ForegroundWindow(), back);
    ASSERT_TRUE(windows.ShowWindow(back, ShowCommand::Hide));
    // With both top-level windows hidden, no candidate is left and the foreground is empty.
    EXPECT_EQ(windows.ForegroundWindow(), kNoWindow);
}

TEST_F(SimWindowsTest, ResizeKeepsTheCornerAndChildrenMoveWithTheirParent) {
    const WindowHandle frame = Add("Frame", {100, 50, 300, 250});
    const WindowHandle content = Add("Content", {10, 40, 190, 190}, frame);
    std::vector<Rect> told;
    // The handler is told the new screen rectangle, once for each change, and resizing counts as a
    // change.
    windows.SetMoveHandler(frame, [&](const Rect& r) { told.push_back(r); });

    ASSERT_TRUE(windows.ResizeWindow(frame, 853, 610));
    ASSERT_TRUE(windows.MoveWindow(frame, {0, 0, 200, 150}));
    // Resizing keeps the corner at (100, 50), so the far corner becomes 100 + 853 = 953 and 50 +
    // 610 = 660.
    EXPECT_EQ(told, (std::vector<Rect>{{100, 50, 953, 660}, {0, 0, 200, 150}}));
    Rect rect;
    ASSERT_TRUE(windows.WindowRect(content, rect));
    // The frame's corner is now (0, 0), so the content's screen position equals its offset (10,
    // 40). Its size has not followed the frame's.
    EXPECT_EQ(rect, (Rect{10, 40, 190, 190}));

    ASSERT_TRUE(windows.MoveWindow(content, {20, 30, 60, 90})); // screen coordinates
    ASSERT_TRUE(windows.WindowRect(content, rect));
    EXPECT_EQ(rect, (Rect{20, 30, 60, 90}));
    // Only the negative side is raised to 0; the height of 10 is kept.
    ASSERT_TRUE(windows.ResizeWindow(frame, -5, 10)); // a negative size is empty
    ASSERT_TRUE(windows.WindowRect(frame, rect));
    EXPECT_EQ(rect, (Rect{0, 0, 0, 10}));

    // Extreme rectangles are brought within the limits instead of overflowing.
    constexpr std::int32_t limit = SimWindowSystem::kCoordinateLimit;
    constexpr std::int32_t side = SimWindowSystem::kMaxWindowSide;
    // The width asked for is 2^32 - 1, which a signed 32-bit subtraction cannot hold. The corner
    // is clamped first and the side is limited on its own.
    ASSERT_TRUE(windows.MoveWindow(frame, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}));
    ASSERT_TRUE(windows.WindowRect(frame, rect));
    EXPECT_EQ(rect, (Rect{-limit, -limit, -limit + side, -limit + side}));
    // The content is one pixel wide at the far end of the range while its parent sits at the
    // opposite limit. The width must survive even though the position cannot be kept as given.
    ASSERT_TRUE(windows.MoveWindow(content, {INT32_MAX - 1, 0, INT32_MAX, 1}));
    ASSERT_TRUE(windows.WindowRect(content, rect));
    EXPECT_EQ(rect.Width(), 1);
    ASSERT_TRUE(windows.ResizeWindow(frame, INT32_MAX, 5));
    ASSERT_TRUE(windows.WindowRect(frame, rect));
    EXPECT_EQ(rect.Width(), side);
}

TEST_F(SimWindowsTest, EveryQueryOnAVanishedWindowFailsQuietly) {
    const WindowHandle back = Add("Back", {0, 0, 100, 100});
    const WindowHandle game = Add("Game", {0, 0, 200, 200});
    const WindowHandle content = Add("Content", {0, 0, 100, 100}, game);
    windows.SetForegroundWindow(game);
    // Destroying a window takes its children with it, which is why the content is in the list
    // below although nobody destroyed it directly.
    windows.DestroyWindow(game);

    // Four ways for a handle to be invalid: destroyed, lost with its parent, never issued, and the
    // null handle. Queries must return empty values, and changes must return false.
    for (const WindowHandle gone : {game, content, WindowHandle{0xDEAD}, kNoWindow}) {
        Rect rect{1, 2, 3, 4};
        EXPECT_FALSE(windows.IsWindow(gone));
        EXPECT_EQ(windows.ClassName(gone), "");
        EXPECT_EQ(windows.Title(gone), "");
        EXPECT_FALSE(windows.WindowRect(gone, rect));
        EXPECT_FALSE(windows.IsVisible(gone));
        EXPECT_FALSE(windows.IsMinimised(gone));
        EXPECT_EQ(windows.Parent(gone), kNoWindow);
        EXPECT_TRUE(windows.DescendantWindows(gone).empty());
        EXPECT_FALSE(windows.SetForegroundWindow(gone));
        EXPECT_FALSE(windows.BringWindowToTop(gone));
        EXPECT_FALSE(windows.SetTopMost(gone, true));
        EXPECT_FALSE(windows.ResizeWindow(gone, 10, 10));
        EXPECT_FALSE(windows.MoveWindow(gone, {0, 0, 1, 1}));
        EXPECT_FALSE(windows.ShowWindow(gone, ShowCommand::Restore));
    }
    // Checked after the loop, so this also shows that none of the refused changes disturbed the
    // remaining window.
    EXPECT_EQ(windows.TopLevelWindows(), (Handles{back}));
    // Nobody activated this window; it took over the foreground when the game was destroyed.
    EXPECT_EQ(windows.ForegroundWindow(), back);
    SimWindowOptions orphan;
    orphan.parent = game;
    // A window cannot be created under a parent that is gone; the null handle reports the failure,
    // and no top-level window is made instead.
    EXPECT_EQ(windows.AddWindow(orphan), kNoWindow);
    const WindowHandle next = Add("Next", {0, 0, 1, 1}); // handles are never reused
    EXPECT_NE(next, game);
    EXPECT_NE(next, content);
}

TEST_F(SimWindowsTest, AWindowCanVanishBetweenListingAndQuerying) {
    const WindowHandle game = Add("Game", {0, 0, 500, 500});
    // This imitates a window closing between two calls of the program. The order of the checks
    // below is essential, because the first query that names the window uses up the fault.
    windows.VanishOnNextQuery(game);
    EXPECT_EQ(windows.TopLevelWindows(), (Handles{game})); // listing does not name it
    // Finding the window by a point does not set the fault off either, so a caller can be handed a
    // handle that is about to fail.
    EXPECT_EQ(windows.WindowFromPoint({10, 10}), game);
    EXPECT_EQ(windows.ClassName(game), ""); // the first look finds it gone
    EXPECT_FALSE(windows.IsWindow(game));
    EXPECT_TRUE(windows.TopLevelWindows().empty());
}

TEST_F(SimWindowsTest, ScheduledFaultsStrikeAtTheFirstLookAfterTheirTime) {
    const WindowHandle game = Add("Game", {0, 0, 500, 500});
    const WindowHandle thief = Add("Thief", {0, 0, 50, 50});
    windows.SetForegroundWindow(game);
    // Four actions share the time 1000: this one, the vanishing, and the two that write to the
    // order list. Those with equal times run in the order they were added.
    desktop.StealForegroundAt(1000, thief);
    desktop.VanishAt(1000, game);
    std::vector<int> order;
    desktop.Schedule().At(1000, [&] {
        // An action may schedule another while the queue is being worked off. The new one is due
        // at 500, earlier than the remaining one of 1000, so the order is 1, 3, 2.
        order.push_back(1);
        desktop.Schedule().At(
            500, [&] { order.push_back(3); }); // already due: runs before the next of 1000
    });
    desktop.Schedule().At(1000, [&] { order.push_back(2); });

    // One unit before the time nothing may have happened yet, so the next sleep of 1 pins the
    // exact moment.
    clock.Sleep(999);
    EXPECT_EQ(windows.ForegroundWindow(), game);
    EXPECT_TRUE(windows.IsWindow(game));
    clock.Sleep(1);
    EXPECT_FALSE(windows.IsWindow(game));
    EXPECT_EQ(windows.ForegroundWindow(), thief);
    EXPECT_EQ(windows.TopLevelWindows(), (Handles{thief}));
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2})); // in order of their times
    // The action added during the run is finished too, so nothing is left waiting.
    EXPECT_EQ(desktop.Schedule().Pending(), 0u);

    windows.SetForegroundRefused(true);
    const WindowHandle other = Add("Other", {0, 0, 50, 50});
    // The handle is valid, so the refusal alone makes the call fail, and the foreground stays
    // where it was.
    EXPECT_FALSE(windows.SetForegroundWindow(other));
    EXPECT_EQ(windows.ForegroundWindow(), thief);
}
