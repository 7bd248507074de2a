#include "engine/game_model.h"
#include "game/layout.h"
#include "game/practice_game.h"
#include "hosts/browser_frame/browser_frame.h"
#include "hosts/sim_browser/sim_browser.h"
#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/bitmap.h"
#include "platform/input.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/types.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/loop_state.h"
#include "settings/settings.h"
#include "tests/screen/game_screen_desktop.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using game::kContentHeight;
using game::kContentWidth;
using game::PracticeGame;
using game::Screen;
using game::SimBrowser;
using platform::Bitmap;
using platform::Point;
using platform::Rect;

namespace {

constexpr std::uint64_t kSeed = 4242;
constexpr int kVkOemPlus = 0xBB;
constexpr int kVkOemMinus = 0xBD;
constexpr int kVkAdd = 0x6B;
constexpr int kVkNumpad0 = 0x60;

// A desktop with the simulated browser in front, its page fitted to the game.
struct BrowserDesktop {
    platform::sim::SimClock clock{1000};
    platform::sim::SimDesktop desktop{clock, 1600, 1200};
    SimBrowser browser{desktop, kSeed, SimBrowser::FittedFrame({100, 60})};

    explicit BrowserDesktop(Rect frame = SimBrowser::FittedFrame({100, 60})) {
        desktop.Windows().MoveWindow(browser.Window(), frame);
        desktop.Windows().SetForegroundWindow(browser.Window());
    }

    Rect RectOf(platform::WindowHandle window) {
        Rect rect;
        desktop.Windows().WindowRect(window, rect);
        return rect;
    }

    // What the screen shows of the page.
    Bitmap Page() {
        const Rect page = RectOf(browser.Content());
        return desktop.Screen().Compose(page.left, page.top, page.right - 1, page.bottom - 1);
    }

    // A point of the page in screen coordinates.
    Point OnPage(Point page) {
        const Rect rect = RectOf(browser.Content());
        return {rect.left + page.x, rect.top + page.y};
    }

    void Press(Point screen) {
        desktop.Input().SetCursorPos(screen);
        desktop.Input().SendMouseInput({0, 0, 0, platform::kMouseLeftDown});
    }
    void Release(Point screen) {
        desktop.Input().SetCursorPos(screen);
        desktop.Input().SendMouseInput({0, 0, 0, platform::kMouseLeftUp});
    }
    void Click(Point screen) {
        Press(screen);
        Release(screen);
    }

    // A key pressed and released, with Control held around it when asked.
    void Key(int virtualKey, bool withControl = true) {
        platform::Input& input = desktop.Input();
        const auto send = [&](int key, bool down) {
            input.SendKeyInput({static_cast<std::uint16_t>(key), down ? 0u : platform::kKeyUp});
        };
        if (withControl) {
            send(platform::kVkControl, true);
        }
        send(virtualKey, true);
        send(virtualKey, false);
        if (withControl) {
            send(platform::kVkControl, false);
        }
    }
};

// The game's picture as a 848 x 600 bitmap.
Bitmap Picture(const PracticeGame& game) {
    Bitmap picture{kContentWidth,
                   kContentHeight,
                   24,
                   std::vector<std::uint32_t>(std::size_t{kContentWidth} * kContentHeight),
                   {}};
    game.Render(picture.pixels.data());
    return picture;
}

// The part of `picture` from (x, y), width x height pixels.
Bitmap Part(const Bitmap& picture, int x, int y, int width, int height) {
    Bitmap part{width, height, 24, {}, {}};
    for (int row = y; row < y + height; ++row) {
        const auto from = picture.pixels.begin() + row * picture.width + x;
        part.pixels.insert(part.pixels.end(), from, from + width);
    }
    return part;
}

testing::AssertionResult SamePixels(const Bitmap& actual, const Bitmap& expected) {
    if (actual.width != expected.width || actual.height != expected.height) {
        return testing::AssertionFailure()
               << "size " << actual.width << " x " << actual.height << ", expected "
               << expected.width << " x " << expected.height;
    }
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        if (actual.pixels[i] != expected.pixels[i]) {
            return testing::AssertionFailure()
                   << "first difference at (" << i % actual.width << ", " << i / actual.width
                   << "): " << std::hex << actual.pixels[i] << " instead of " << expected.pixels[i];
        }
    }
    return testing::AssertionSuccess();
}

Point Centre(game::Box box) {
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// The reader with the practice templates, reading the browser of a desktop.
struct BrowserReader {
    explicit BrowserReader(BrowserDesktop& desktop) : d(desktop) {
        screen::testing::AddPracticeTemplates(d.desktop.Resources());
    }

    BrowserDesktop& d;
    screen::Capture capture{d.desktop.Windows(), d.desktop.Screen(), d.desktop.Resources()};
    LoopState loop;
    settings::Settings settings;
    engine::GameModel model;
    input::CrtRandomSource random{3};
    input::MouseAutomation mouse{d.desktop.Input(), d.desktop.Windows(), d.clock, random};
    screen::GameScreen reader{
        d.desktop.Windows(), d.desktop.Input(), d.clock, capture, loop, settings, model, mouse};
};

} // namespace

TEST(SimBrowser, IsABrowserFrameWithThePageAsItsChild) {
    BrowserDesktop d;
    platform::sim::SimWindowSystem& windows = d.desktop.Windows();
    const platform::WindowHandle frame = d.browser.Window();
    const platform::WindowHandle page = d.browser.Content();

    EXPECT_EQ(windows.TopLevelWindows().front(), frame);
    EXPECT_EQ(windows.ClassName(frame), "Chrome_WidgetWin_1");
    EXPECT_NE(windows.Title(frame).find("Tumbra Quarn"), std::string::npos);
    EXPECT_EQ(windows.DescendantWindows(frame), std::vector<platform::WindowHandle>{page});
    EXPECT_EQ(windows.ClassName(page), "Chrome_RenderWidgetHostHWND");
    EXPECT_EQ(windows.Parent(page), frame);

    // Frame and toolbar around a page of exactly the game's size.
    const Rect outer = d.RectOf(frame);
    EXPECT_EQ(
        d.RectOf(page),
        (Rect{outer.left + game::kBrowserFrameBorder, outer.top + game::kBrowserToolbarHeight,
              outer.right - game::kBrowserFrameBorder, outer.bottom - game::kBrowserFrameBorder}));
    EXPECT_EQ(d.RectOf(page).Width(), kContentWidth);
    EXPECT_EQ(d.RectOf(page).Height(), kContentHeight);

    // The page shows the game 1:1; the browser draws its own parts above it.
    EXPECT_TRUE(SamePixels(d.Page(), Picture(PracticeGame(kSeed))));
    const Bitmap toolbar = d.desktop.Screen().Compose(outer.left, outer.top, outer.right - 1,
                                                      outer.top + game::kBrowserToolbarHeight - 1);
    std::size_t differing = 0;
    for (const platform::Colour pixel : toolbar.pixels) {
        differing += pixel != toolbar.pixels.front() ? 1 : 0;
    }
    EXPECT_GT(differing, toolbar.pixels.size() / 4) << "the toolbar draws its buttons and bar";
}

TEST(SimBrowser, ClicksReachTheGameInPageCoordinatesAndTheGameFollowsTheClock) {
    BrowserDesktop d;
    PracticeGame reference(kSeed);

    // Clicks on the browser's own parts, and a press on the game released off it, do nothing.
    const Point toolbar{d.OnPage({0, 0}).x + 300, d.OnPage({0, 0}).y - 40};
    d.Click(toolbar);
    d.Press(d.OnPage(Centre(game::kPlayNowButton)));
    d.Release(toolbar);
    EXPECT_EQ(d.browser.Game().CurrentScreen(), Screen::Welcome);

    d.Click(d.OnPage(Centre(game::kPlayNowButton)));
    reference.Click(Centre(game::kPlayNowButton).x, Centre(game::kPlayNowButton).y);
    ASSERT_EQ(d.browser.Game().CurrentScreen(), Screen::Room);
    d.Click(d.OnPage(Centre(game::kEnterButton)));
    reference.Click(Centre(game::kEnterButton).x, Centre(game::kEnterButton).y);
    d.Click(d.OnPage(Centre(game::kGoButton)));
    reference.Click(Centre(game::kGoButton).x, Centre(game::kGoButton).y);
    ASSERT_EQ(d.browser.Game().CurrentScreen(), Screen::Playing);

    // A spin rolls for a while on the desktop's clock, then shows its symbols.
    d.Click(d.OnPage(Centre(game::kSpinButton)));
    reference.Click(Centre(game::kSpinButton).x, Centre(game::kSpinButton).y);
    EXPECT_TRUE(d.browser.Game().View().rolling);
    d.clock.Advance(PracticeGame::kRollMs + 100);
    reference.Advance(PracticeGame::kRollMs + 100);
    EXPECT_FALSE(d.browser.Game().View().rolling);
    EXPECT_TRUE(SamePixels(d.Page(), Picture(reference)));
}

TEST(SimBrowser, ZoomsWithControlPlusAndMinusAndResetsOnControlZero) {
    struct Case {
        const char* name;
        std::vector<int> keys; // each pressed with Control held
        int zoom;
    };
    const Case cases[] = {
        {"plus", {kVkOemPlus}, 110},
        {"number pad plus twice", {kVkAdd, kVkAdd}, 125},
        {"minus", {kVkOemMinus}, 90},
        {"in and out", {kVkOemPlus, kVkOemMinus}, 100},
        {"plus, then 0", {kVkOemPlus, kVkOemPlus, platform::kVkDigit0}, 100},
        {"minus, then number pad 0", {kVkOemMinus, kVkNumpad0}, 100},
        {"stops at the largest step", std::vector<int>(20, kVkOemPlus), 200},
        {"stops at the smallest step", std::vector<int>(20, kVkOemMinus), 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrowserDesktop d;
        for (const int key : c.keys) {
            d.Key(key);
        }
        EXPECT_EQ(d.browser.ZoomPercent(), c.zoom);
    }

    // Without Control the keys are the page's own.
    BrowserDesktop d;
    d.Key(kVkOemPlus, false);
    EXPECT_EQ(d.browser.ZoomPercent(), 100);

    // At 110 % every page pixel shows the game pixel under it, scaled up; clicks land on the
    // game pixel under the pointer.
    d.Key(kVkOemPlus);
    ASSERT_EQ(d.browser.ZoomPercent(), 110);
    const Bitmap picture = Picture(PracticeGame(kSeed));
    const Bitmap zoomed = d.Page();
    EXPECT_FALSE(SamePixels(zoomed, picture));
    for (const Point page : {Point{0, 0}, Point{110, 55}, Point{500, 300}, Point{847, 599}}) {
        const Point shown{page.x * 100 / 110, page.y * 100 / 110};
        EXPECT_EQ(zoomed.pixels[static_cast<std::size_t>(page.y * zoomed.width + page.x)],
                  picture.pixels[static_cast<std::size_t>(shown.y * picture.width + shown.x)])
            << page.x << ", " << page.y;
    }
    const Point button = Centre(game::kPlayNowButton);
    d.Click(d.OnPage({button.x * 110 / 100, button.y * 110 / 100}));
    EXPECT_EQ(d.browser.Game().CurrentScreen(), Screen::Room);

    // Ctrl+0 brings the exact picture back.
    d.Key(platform::kVkDigit0);
    PracticeGame reference(kSeed);
    reference.Click(button.x, button.y);
    EXPECT_TRUE(SamePixels(d.Page(), Picture(reference)));
}

TEST(SimBrowser, ThePageFollowsTheWindowsSizeWithTheGameAtItsTopLeft) {
    BrowserDesktop d;
    const Bitmap picture = Picture(PracticeGame(kSeed));
    platform::sim::SimWindowSystem& windows = d.desktop.Windows();

    // Larger: the game at the top-left, the rest of the page filled.
    ASSERT_TRUE(windows.ResizeWindow(d.browser.Window(), 1000, 760));
    const Rect outer = d.RectOf(d.browser.Window());
    EXPECT_EQ(d.RectOf(d.browser.Content()),
              (Rect{outer.left + 8, outer.top + 80, outer.left + 992, outer.top + 752}));
    Bitmap page = d.Page();
    EXPECT_TRUE(SamePixels(Part(page, 0, 0, kContentWidth, kContentHeight), picture));
    const platform::Colour fill = page.pixels[static_cast<std::size_t>(page.width - 1)];
    for (const Point beyond : {Point{848, 0}, Point{983, 300}, Point{0, 600}, Point{983, 671}}) {
        EXPECT_EQ(page.pixels[static_cast<std::size_t>(beyond.y * page.width + beyond.x)], fill);
    }
    EXPECT_NE(picture.pixels[std::size_t{kContentWidth} - 1], fill);

    // Smaller: the page shows what fits of the game. Moving keeps the page in its place.
    ASSERT_TRUE(windows.ResizeWindow(d.browser.Window(), 700, 500));
    ASSERT_TRUE(windows.MoveWindow(d.browser.Window(), Rect{300, 200, 1000, 700}));
    EXPECT_EQ(d.RectOf(d.browser.Content()), (Rect{308, 280, 992, 692}));
    EXPECT_TRUE(SamePixels(d.Page(), Part(picture, 0, 0, 684, 412)));

    // Too small for a page at all: nothing breaks.
    ASSERT_TRUE(windows.ResizeWindow(d.browser.Window(), 10, 10));
    EXPECT_EQ(d.RectOf(d.browser.Content()).Width(), 0);
    EXPECT_EQ(d.RectOf(d.browser.Content()).Height(), 0);
    EXPECT_FALSE(d.desktop.Screen().Compose(300, 200, 309, 209).IsEmpty());
}

TEST(SimBrowser, TheReaderFindsConfirmsAndFitsTheBrowserAfterResettingItsZoom) {
    // A page 8 pixels too narrow and 10 too low, zoomed to 110 %.
    const Rect fitted = SimBrowser::FittedFrame({120, 40});
    BrowserDesktop d(Rect{fitted.left, fitted.top, fitted.right - 8, fitted.bottom - 10});
    d.Key(kVkOemPlus);
    d.desktop.Input().ClearLog();
    BrowserReader browserReader(d);
    screen::GameScreen& reader = browserReader.reader;

    // Locate cycles every 500 ms, as the play loop runs them.
    std::optional<std::uint64_t> zoomResetAt;
    std::optional<std::uint64_t> firstLocatedAt;
    for (int cycle = 0; cycle < 16; ++cycle) {
        const bool located = reader.LocateGameArea();
        if (!zoomResetAt && d.browser.ZoomPercent() == 100) {
            zoomResetAt = d.clock.Elapsed();
        }
        if (located && !firstLocatedAt) {
            firstLocatedAt = d.clock.Elapsed();
        }
        d.clock.Advance(500);
    }
    // Zoomed, the page matched nothing; Ctrl+0 came after three seconds, once.
    EXPECT_EQ(zoomResetAt, 3000u);
    ASSERT_TRUE(firstLocatedAt.has_value());
    EXPECT_GE(*firstLocatedAt, 3000u);
    std::size_t keys = 0;
    for (const auto& record : d.desktop.Input().Log()) {
        keys += record.kind == platform::sim::SimInputKind::Key ? 1 : 0;
    }
    EXPECT_EQ(keys, 4u);

    // The home icon was seen on the rail, the page was fitted to the game, and the window was
    // confirmed with the welcome screen in it.
    EXPECT_TRUE(reader.HomeIconSeen);
    const game::Box icon = game::kHomeIcon;
    EXPECT_TRUE(
        (game::Box{icon.left + game::kBrowserFrameBorder, icon.top + game::kBrowserToolbarHeight,
                   icon.right + game::kBrowserFrameBorder,
                   icon.bottom + game::kBrowserToolbarHeight})
            .Contains(reader.HomeIconPos.x, reader.HomeIconPos.y))
        << reader.HomeIconPos.x << ", " << reader.HomeIconPos.y;
    EXPECT_EQ(d.RectOf(d.browser.Content()).Width(), kContentWidth);
    EXPECT_EQ(d.RectOf(d.browser.Content()).Height(), kContentHeight);
    EXPECT_EQ(d.RectOf(d.browser.Window()), fitted);
    EXPECT_EQ(reader.ConfirmedWindow, d.browser.Window());
    EXPECT_TRUE(reader.IsLocated());
    EXPECT_EQ(reader.ScreenType, 1);
    EXPECT_EQ(reader.GameOrigin, (Point{game::kBrowserFrameBorder + game::kWelcomeAnchor.x,
                                        game::kBrowserToolbarHeight + game::kWelcomeAnchor.y}));
}

TEST(SimBrowser, EveryPointOfTheReadersPlayNowRectangleStartsTheGame) {
    // The rectangle the reader clicks in after finding the button: the button's columns, its
    // rows without the outermost orange row at the top and the bottom.
    BrowserDesktop d;
    BrowserReader browserReader(d);
    screen::GameScreen& reader = browserReader.reader;
    for (int cycle = 0; cycle < 6 && !reader.IsLocated(); ++cycle) {
        reader.LocateGameArea();
    }
    ASSERT_TRUE(reader.IsLocated());
    ASSERT_EQ(reader.ReadScreen(), ".X............");
    const game::Box button = game::kPlayNowButton;
    const int x = game::kBrowserFrameBorder;
    const int y = game::kBrowserToolbarHeight;
    const Rect rect = reader.ElementRects[1];
    EXPECT_EQ(rect,
              (Rect{button.left + x, button.top + 1 + y, button.right + x, button.bottom - 1 + y}))
        << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom;

    // A click on any corner of it, on a fresh game, leaves the welcome screen.
    const Point corners[] = {{rect.left, rect.top},
                             {rect.right, rect.top},
                             {rect.left, rect.bottom},
                             {rect.right, rect.bottom}};
    for (const Point corner : corners) {
        BrowserDesktop fresh;
        const Rect window = fresh.RectOf(fresh.browser.Window());
        fresh.Click({window.left + corner.x, window.top + corner.y});
        EXPECT_EQ(fresh.browser.Game().CurrentScreen(), Screen::Room)
            << corner.x << ", " << corner.y;
    }
}
