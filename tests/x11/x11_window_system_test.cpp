// The X11 window services against real windows on a private Xvfb, with openbox managing them
// and without any window manager.

#include "tests/x11/x11_test_fixture.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <vector>

namespace x11test {
namespace {

using platform::kNoWindow;
using platform::Point;
using platform::Rect;
using platform::ShowCommand;
using platform::WindowHandle;

template <typename Mode> class WindowSystemX11Test : public OnPrivateDisplay<Mode::kManaged> {
protected:
    static constexpr bool kManaged = Mode::kManaged;

    // The listed top-level windows that are among `ours`, in listing order.
    std::vector<WindowHandle> OursInListing(const std::vector<WindowHandle>& ours) {
        std::vector<WindowHandle> listed;
        for (const WindowHandle window : this->windows->TopLevelWindows()) {
            if (std::find(ours.begin(), ours.end(), window) != ours.end()) {
                listed.push_back(window);
            }
        }
        return listed;
    }

    bool ListingBecomes(const std::vector<WindowHandle>& expected) {
        return WaitFor(this->display, [&] { return OursInListing(expected) == expected; });
    }

    // What openbox adds around a client: left, right, top, bottom; zero without a manager.
    std::vector<long> FrameExtents(Window client) {
        std::vector<long> extents(4, 0);
        if (!kManaged) {
            return extents;
        }
        const Atom name = XInternAtom(this->display, "_NET_FRAME_EXTENTS", False);
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(this->display, client, name, 0, 4, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data);
        if (data != nullptr && items == 4) {
            const auto* values = reinterpret_cast<const long*>(data);
            extents.assign(values, values + 4);
        }
        if (data != nullptr) {
            XFree(data);
        }
        return extents;
    }
};

using DisplayModes = ::testing::Types<WithWindowManager, WithoutWindowManager>;
TYPED_TEST_SUITE(WindowSystemX11Test, DisplayModes);

TYPED_TEST(WindowSystemX11Test, ListsTopLevelWindowsTopFirstWithClassesAndTitles) {
    auto game = this->MakeTopLevel(40, 50, 500, 420);
    game->SetNames("Chrome_WidgetWin_1", "Tumbra Quarn \xE2\x80\x93 Spiel");
    auto legacy = this->MakeTopLevel(120, 140, 480, 410);
    legacy->SetNames("Navigator", "", "Caf\xE9");
    auto last = this->MakeTopLevel(200, 230, 460, 405);
    last->SetNames("TolvinTest", "Notes");
    for (TestWindow* window : {game.get(), legacy.get(), last.get()}) {
        ASSERT_TRUE(window->Map(this->kManaged));
    }

    EXPECT_TRUE(this->ListingBecomes({last->Handle(), legacy->Handle(), game->Handle()}));
    EXPECT_EQ(this->windows->ClassName(game->Handle()), "Chrome_WidgetWin_1");
    EXPECT_EQ(this->windows->Title(game->Handle()), "Tumbra Quarn \xE2\x80\x93 Spiel");
    EXPECT_EQ(this->windows->ClassName(legacy->Handle()), "Navigator");
    // Without _NET_WM_NAME, WM_NAME in Latin-1 is the title, as UTF-8.
    EXPECT_EQ(this->windows->Title(legacy->Handle()), "Caf\xC3\xA9");
    EXPECT_EQ(
        this->windows->FindTopLevelWindow("chrome_widgetwin_1", "TUMBRA QUARN \xE2\x80\x93 SPIEL"),
        game->Handle());
    EXPECT_EQ(this->windows->FindTopLevelWindow("Chrome_WidgetWin_1", "Tumbra"), kNoWindow);

    // Raised by its program, the bottom window comes first.
    XRaiseWindow(this->display, game->Id());
    EXPECT_TRUE(this->ListingBecomes({game->Handle(), last->Handle(), legacy->Handle()}));
    // And by the service.
    EXPECT_TRUE(this->windows->BringWindowToTop(legacy->Handle()));
    EXPECT_TRUE(this->ListingBecomes({legacy->Handle(), game->Handle(), last->Handle()}));
}

TYPED_TEST(WindowSystemX11Test, RectanglesAreOuterFramesInScreenCoordinates) {
    auto top = this->MakeTopLevel(200, 150, 400, 300);
    TestWindow child(this->display, top->Id(), 10, 20, 50, 40, 2);
    ASSERT_TRUE(child.Map(this->kManaged));
    ASSERT_TRUE(top->Map(this->kManaged));

    const std::vector<long> frame = this->FrameExtents(top->Id());
    const Point inside = top->InsideOrigin();
    Rect rect;
    ASSERT_TRUE(this->windows->WindowRect(top->Handle(), rect));
    EXPECT_EQ(rect, (Rect{200, 150, static_cast<std::int32_t>(inside.x + 400 + frame[1]),
                          static_cast<std::int32_t>(inside.y + 300 + frame[3])}));
    EXPECT_EQ(
        (Point{rect.left + static_cast<int>(frame[0]), rect.top + static_cast<int>(frame[2])}),
        inside);
    if (this->kManaged) {
        EXPECT_GT(frame[2], 0) << "openbox draws a title bar";
    }

    // A child's rectangle is its own, its border included.
    ASSERT_TRUE(this->windows->WindowRect(child.Handle(), rect));
    EXPECT_EQ(rect, (Rect{inside.x + 10, inside.y + 20, inside.x + 10 + 54, inside.y + 20 + 44}));

    ASSERT_TRUE(this->windows->WindowRect(this->windows->DesktopWindow(), rect));
    EXPECT_EQ(rect, (Rect{0, 0, PrivateDisplay::kWidth, PrivateDisplay::kHeight}));
}

// In a query cycle each window's state and rectangle are asked of the server once: asked again,
// they cost no request. A move by another program shows once the cycle has ended.
TYPED_TEST(WindowSystemX11Test, AQueryCycleAsksTheServerOncePerWindow) {
    auto top = this->MakeTopLevel(200, 150, 400, 300);
    TestWindow child(this->display, top->Id(), 10, 20, 50, 40, 2);
    ASSERT_TRUE(child.Map(this->kManaged));
    ASSERT_TRUE(top->Map(this->kManaged));
    platform::WindowSystem& windows = *this->windows;
    const auto askAll = [&] {
        Rect topRect;
        Rect childRect;
        return std::vector<std::int64_t>{windows.IsWindow(top->Handle()),
                                         windows.IsVisible(top->Handle()),
                                         windows.IsMinimised(top->Handle()),
                                         windows.IsVisible(child.Handle()),
                                         windows.Parent(child.Handle()) == top->Handle(),
                                         windows.WindowRect(top->Handle(), topRect),
                                         topRect.left,
                                         topRect.top,
                                         topRect.right,
                                         topRect.bottom,
                                         windows.WindowRect(child.Handle(), childRect),
                                         childRect.left,
                                         childRect.top,
                                         childRect.right,
                                         childRect.bottom};
    };
    const std::vector<std::int64_t> outside = askAll();

    windows.BeginQueryCycle();
    EXPECT_EQ(askAll(), outside);
    const unsigned long requests = this->connection->RequestsSent();
    EXPECT_EQ(askAll(), outside);
    EXPECT_EQ(this->connection->RequestsSent(), requests);

    XMoveWindow(this->display, child.Id(), 30, 40);
    XSync(this->display, False);
    EXPECT_EQ(askAll(), outside) << "kept until the cycle ends";
    windows.EndQueryCycle();
    Rect moved;
    ASSERT_TRUE(windows.WindowRect(child.Handle(), moved));
    EXPECT_EQ(moved.left - outside[11], 20);
    EXPECT_EQ(moved.top - outside[12], 20);
}

TYPED_TEST(WindowSystemX11Test, ParentsAndDescendantsFollowTheWindowTree) {
    auto top = this->MakeTopLevel(100, 100, 460, 410);
    TestWindow first(this->display, top->Id(), 0, 0, 100, 100);
    TestWindow second(this->display, top->Id(), 150, 0, 100, 100);
    TestWindow grandchild(this->display, first.Id(), 5, 5, 20, 20);
    ASSERT_TRUE(top->Map(this->kManaged));

    // Each child, top of its siblings first, followed by its own descendants; unmapped ones too.
    EXPECT_EQ(this->windows->DescendantWindows(top->Handle()),
              (std::vector<WindowHandle>{second.Handle(), first.Handle(), grandchild.Handle()}));
    EXPECT_EQ(this->windows->Parent(grandchild.Handle()), first.Handle());
    EXPECT_EQ(this->windows->Parent(first.Handle()), top->Handle());
    EXPECT_EQ(this->windows->Parent(top->Handle()), kNoWindow);
    EXPECT_EQ(this->windows->DesktopWindow(), this->root);
    EXPECT_TRUE(this->windows->IsWindow(this->windows->DesktopWindow()));

    // Of the desktop: every top-level window followed by its descendants, never a frame.
    const std::vector<WindowHandle> all =
        this->windows->DescendantWindows(this->windows->DesktopWindow());
    const auto topAt = std::find(all.begin(), all.end(), top->Handle());
    ASSERT_NE(topAt, all.end());
    EXPECT_EQ(std::vector<WindowHandle>(topAt, topAt + 4),
              (std::vector<WindowHandle>{top->Handle(), second.Handle(), first.Handle(),
                                         grandchild.Handle()}));
}

TYPED_TEST(WindowSystemX11Test, AChromiumWindowHasItsInsideAsAContentChild) {
    auto browser = this->MakeTopLevel(100, 100, 460, 410);
    browser->SetNames("Chromium-browser", "Tumbra Quarn");
    TestWindow child(this->display, browser->Id(), 0, 0, 50, 50);
    auto other = this->MakeTopLevel(600, 100, 200, 200);
    other->SetNames("XTerm", "Notes");
    ASSERT_TRUE(browser->Map(this->kManaged));
    ASSERT_TRUE(other->Map(this->kManaged));

    const std::vector<WindowHandle> descendants =
        this->windows->DescendantWindows(browser->Handle());
    ASSERT_EQ(descendants.size(), 2u);
    const WindowHandle content = descendants[0];
    EXPECT_EQ(descendants[1], child.Handle());
    EXPECT_EQ(this->windows->ClassName(content), "Chrome_RenderWidgetHostHWND");
    EXPECT_EQ(this->windows->Title(content), "");
    EXPECT_EQ(this->windows->Parent(content), browser->Handle());
    EXPECT_TRUE(this->windows->IsWindow(content));
    EXPECT_TRUE(this->windows->IsVisible(content));
    EXPECT_FALSE(this->windows->IsMinimised(content));
    Rect inside;
    ASSERT_TRUE(this->windows->WindowRect(content, inside));
    const Point origin = browser->InsideOrigin();
    EXPECT_EQ(inside, (Rect{origin.x, origin.y, origin.x + 460, origin.y + 410}));
    EXPECT_FALSE(this->windows->ResizeWindow(content, 100, 100));
    EXPECT_TRUE(this->windows->DescendantWindows(other->Handle()).empty());
    EXPECT_TRUE(this->windows->DescendantWindows(child.Handle()).empty());

    // Of the desktop: right after its window.
    const std::vector<WindowHandle> all =
        this->windows->DescendantWindows(this->windows->DesktopWindow());
    const auto browserAt = std::find(all.begin(), all.end(), browser->Handle());
    ASSERT_NE(browserAt, all.end());
    ASSERT_NE(browserAt + 1, all.end());
    EXPECT_EQ(*(browserAt + 1), content);

    // Resizing the window resizes its content by as much; closing it ends the content too.
    Rect frame;
    ASSERT_TRUE(this->windows->WindowRect(browser->Handle(), frame));
    const std::int32_t extraWidth = frame.Width() - inside.Width();
    const std::int32_t extraHeight = frame.Height() - inside.Height();
    ASSERT_TRUE(this->windows->ResizeWindow(browser->Handle(), 500, 450));
    EXPECT_TRUE(WaitFor(this->display, [&] {
        return this->windows->WindowRect(content, inside) && inside.Width() == 500 - extraWidth &&
               inside.Height() == 450 - extraHeight;
    }));
    browser->Destroy();
    XSync(this->display, False);
    EXPECT_FALSE(this->windows->IsWindow(content));
    EXPECT_EQ(this->windows->ClassName(content), "");
    EXPECT_FALSE(this->windows->WindowRect(content, inside));
    EXPECT_EQ(this->windows->Parent(content), kNoWindow);
}

TYPED_TEST(WindowSystemX11Test, WindowFromPointFindsTheDeepestWindowOnTop) {
    auto lower = this->MakeTopLevel(100, 100, 460, 410);
    TestWindow child(this->display, lower->Id(), 20, 30, 80, 60);
    ASSERT_TRUE(child.Map(false));
    ASSERT_TRUE(lower->Map(this->kManaged));
    auto upper = this->MakeTopLevel(400, 300, 460, 410);
    ASSERT_TRUE(upper->Map(this->kManaged));
    const Point inside = lower->InsideOrigin();
    const Point upperInside = upper->InsideOrigin();

    struct Case {
        Point point;
        WindowHandle expected;
    };
    const Case cases[] = {
        {{inside.x + 25, inside.y + 35}, child.Handle()},
        {{inside.x + 20, inside.y + 30}, child.Handle()}, // the child's first pixel
        {{inside.x + 5, inside.y + 5}, lower->Handle()},
        {{upperInside.x + 1, upperInside.y + 1}, upper->Handle()}, // where the two overlap
        {{1270, 10}, this->windows->DesktopWindow()},
        {{-1, 10}, kNoWindow},
        {{PrivateDisplay::kWidth, 10}, kNoWindow},
        {{10, PrivateDisplay::kHeight}, kNoWindow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(this->windows->WindowFromPoint(c.point), c.expected)
            << c.point.x << "," << c.point.y;
    }
    if (this->kManaged) {
        // The title bar belongs to the window inside the frame.
        EXPECT_EQ(this->windows->WindowFromPoint({inside.x + 30, inside.y - 3}), lower->Handle());
    }
}

TYPED_TEST(WindowSystemX11Test, VisibilityFollowsMappingAndMinimising) {
    auto top = this->MakeTopLevel(100, 100, 460, 410);
    TestWindow child(this->display, top->Id(), 0, 0, 50, 50);
    ASSERT_TRUE(child.Map(false));
    EXPECT_FALSE(this->windows->IsVisible(top->Handle()));
    EXPECT_FALSE(this->windows->IsVisible(child.Handle())) << "its parent is not mapped";
    ASSERT_TRUE(top->Map(this->kManaged));
    EXPECT_TRUE(this->windows->IsVisible(top->Handle()));
    EXPECT_TRUE(this->windows->IsVisible(child.Handle()));
    EXPECT_FALSE(this->windows->IsMinimised(top->Handle()));

    if (this->kManaged) {
        ASSERT_TRUE(this->windows->ShowWindow(top->Handle(), ShowCommand::Minimise));
        EXPECT_TRUE(this->windows->IsMinimised(top->Handle()));
        // Still visible and listed, as a minimised window is on Windows, but not on the screen.
        EXPECT_TRUE(this->windows->IsVisible(top->Handle()));
        EXPECT_TRUE(this->windows->IsVisible(child.Handle()));
        EXPECT_EQ(this->OursInListing({top->Handle()}), std::vector<WindowHandle>{top->Handle()});
        const Point inside = top->InsideOrigin();
        EXPECT_NE(this->windows->WindowFromPoint({inside.x + 100, inside.y + 100}), top->Handle());

        ASSERT_TRUE(this->windows->ShowWindow(top->Handle(), ShowCommand::Restore));
        EXPECT_TRUE(WaitFor(this->display, [&] {
            return !this->windows->IsMinimised(top->Handle()) &&
                   this->windows->WindowFromPoint({inside.x + 100, inside.y + 100}) ==
                       top->Handle();
        }));
    }

    ASSERT_TRUE(this->windows->ShowWindow(top->Handle(), ShowCommand::Hide));
    EXPECT_FALSE(this->windows->IsVisible(top->Handle()));
    EXPECT_FALSE(this->windows->IsVisible(child.Handle()));
    EXPECT_TRUE(this->windows->IsWindow(top->Handle()));
}

TYPED_TEST(WindowSystemX11Test, ActivationMakesTheTopLevelWindowForeground) {
    auto first = this->MakeTopLevel(100, 100, 460, 410);
    auto second = this->MakeTopLevel(300, 200, 460, 410);
    TestWindow child(this->display, second->Id(), 10, 10, 50, 50);
    ASSERT_TRUE(child.Map(false));
    ASSERT_TRUE(first->Map(this->kManaged));
    ASSERT_TRUE(second->Map(this->kManaged));

    EXPECT_TRUE(this->windows->SetForegroundWindow(first->Handle()));
    EXPECT_EQ(this->windows->ForegroundWindow(), first->Handle());
    EXPECT_TRUE(this->windows->SetForegroundWindow(child.Handle()));
    EXPECT_EQ(this->windows->ForegroundWindow(), second->Handle());
}

TYPED_TEST(WindowSystemX11Test, ResizeKeepsTheCornerAndMoveGoesWhereAsked) {
    auto top = this->MakeTopLevel(100, 120, 460, 410);
    ASSERT_TRUE(top->Map(this->kManaged));
    Rect before;
    ASSERT_TRUE(this->windows->WindowRect(top->Handle(), before));

    ASSERT_TRUE(this->windows->ResizeWindow(top->Handle(), 853, 641));
    Rect after;
    EXPECT_TRUE(WaitFor(this->display,
                        [&] {
                            return this->windows->WindowRect(top->Handle(), after) &&
                                   after == Rect{before.left, before.top, before.left + 853,
                                                 before.top + 641};
                        }))
        << after.left << "," << after.top << "," << after.right << "," << after.bottom;

    const Rect target{30, 40, 30 + 600, 40 + 500};
    ASSERT_TRUE(this->windows->MoveWindow(top->Handle(), target));
    EXPECT_TRUE(
        WaitFor(this->display,
                [&] { return this->windows->WindowRect(top->Handle(), after) && after == target; }))
        << after.left << "," << after.top << "," << after.right << "," << after.bottom;
}

TYPED_TEST(WindowSystemX11Test, AWindowThatVanishedReportsGone) {
    auto top = this->MakeTopLevel(100, 100, 460, 410);
    TestWindow child(this->display, top->Id(), 0, 0, 50, 50);
    ASSERT_TRUE(top->Map(this->kManaged));
    const std::vector<WindowHandle> listed = this->OursInListing({top->Handle()});
    ASSERT_EQ(listed.size(), 1u);
    top->Destroy(); // between listing and asking, as when the user closes the browser
    child.Destroy();

    // Also handles that never named a window: beyond X's 29 bits, and none.
    const WindowHandle kNotAnXid = WindowHandle{0x7FFFFFFF0};
    for (const WindowHandle gone : {listed[0], child.Handle(), kNotAnXid, kNoWindow}) {
        Rect rect{1, 2, 3, 4};
        EXPECT_FALSE(this->windows->IsWindow(gone));
        EXPECT_EQ(this->windows->ClassName(gone), "");
        EXPECT_EQ(this->windows->Title(gone), "");
        EXPECT_FALSE(this->windows->WindowRect(gone, rect));
        EXPECT_FALSE(this->windows->IsVisible(gone));
        EXPECT_FALSE(this->windows->IsMinimised(gone));
        EXPECT_EQ(this->windows->Parent(gone), kNoWindow);
        EXPECT_TRUE(this->windows->DescendantWindows(gone).empty());
        EXPECT_FALSE(this->windows->SetForegroundWindow(gone));
        EXPECT_FALSE(this->windows->BringWindowToTop(gone));
        EXPECT_FALSE(this->windows->SetTopMost(gone, true));
        EXPECT_FALSE(this->windows->ResizeWindow(gone, 500, 500));
        EXPECT_FALSE(this->windows->MoveWindow(gone, Rect{0, 0, 500, 500}));
        EXPECT_FALSE(this->windows->ShowWindow(gone, ShowCommand::Restore));
    }
    // The manager drops it from its list when it learns of it.
    EXPECT_TRUE(WaitFor(this->display, [&] { return this->OursInListing({listed[0]}).empty(); }));
    // The connection is still usable afterwards.
    EXPECT_EQ(this->windows->WindowFromPoint({1270, 1010}), this->windows->DesktopWindow());
}

} // namespace
} // namespace x11test
