#include "platform/bitmap.h"
#include "platform/sim/sim_window.h"
#include "tests/screen/game_window_desktop.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

using platform::Bitmap;
using platform::Colour;
using platform::MakeColour;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;
using screen::testing::GameWindowDesktop;

namespace {

const Rect kBrowserRect{100, 50, 1100, 850}; // 1000 x 800
const Colour kNavy = MakeColour(10, 46, 64);
const Colour kWhite = MakeColour(255, 255, 255);
const Colour kGrey = MakeColour(128, 128, 128);

// A 23 x 23 stand-in for the home icon: white and dark navy in an irregular pattern, so that
// no shifted position comes close to matching.
Bitmap HomeIcon() {
    Bitmap icon{23, 23, 24, std::vector<std::uint32_t>(23 * 23, kNavy), {}};
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 23; ++x) {
            if ((x * x * 3 + y * y * 5 + x * y) % 7 < 3) {
                icon.pixels[static_cast<std::size_t>(y * 23 + x)] = kWhite;
            }
        }
    }
    return icon;
}

// A grey picture of the window's size with the icon pasted at `topLeft`; `changed` pixels of the
// icon (from its first row on) are made grey and every other one shifted by `shift` per channel
// towards the middle.
Bitmap WindowPicture(Point topLeft, int changed, int shift) {
    Bitmap picture{1000, 800, 24, std::vector<std::uint32_t>(1000 * 800, kGrey), {}};
    const Bitmap icon = HomeIcon();
    for (int i = 0; i < 23 * 23; ++i) {
        const Colour c = icon.pixels[static_cast<std::size_t>(i)];
        const auto move = [shift](std::uint8_t v) {
            return static_cast<std::uint8_t>(v > 127 ? v - shift : v + shift);
        };
        const Colour shown = i < changed
                                 ? kGrey
                                 : MakeColour(move(platform::RedOf(c)), move(platform::GreenOf(c)),
                                              move(platform::BlueOf(c)));
        picture.pixels[static_cast<std::size_t>((topLeft.y + i / 23) * 1000 + topLeft.x + i % 23)] =
            shown;
    }
    return picture;
}

struct ProbeCase {
    const char* name;
    Point topLeft;
    int changed;
    int shift;
    bool seen;
};

} // namespace

TEST(HomeIconProbe, SearchesTheBandAlongTheRightEdge) {
    // The band is x 945..1000, y 70..375 of the 1000 x 800 window.
    const ProbeCase cases[] = {
        {"exact", {960, 150}, 0, 0, true},
        {"at the band's corners", {945, 70}, 0, 0, true},
        {"lowest", {977, 353}, 0, 0, true},
        {"colours off by 25", {960, 150}, 0, 25, true},
        {"colours off by 26", {960, 150}, 0, 26, false},
        {"79 pixels differ", {960, 150}, 79, 0, true},
        {"80 pixels differ", {960, 150}, 80, 0, false},
        {"left of the band", {920, 150}, 0, 0, false},
        {"above the band", {960, 40}, 0, 0, false},
        {"below the band", {960, 380}, 0, 0, false},
    };
    for (const ProbeCase& c : cases) {
        GameWindowDesktop desk;
        desk.desktop.Resources().AddBitmap(988, HomeIcon());
        const WindowHandle game = desk.Add("Chrome_WidgetWin_1", "Game", kBrowserRect);
        desk.windows.SetPainter(
            game, platform::sim::ShowPicture(WindowPicture(c.topLeft, c.changed, c.shift)));
        desk.reader.HomeIconPos = {-7, -7};
        ASSERT_TRUE(desk.Cycle());
        ASSERT_TRUE(desk.capture.TakeSnapshot(game));
        desk.reader.ProbeHomeIcon();
        EXPECT_EQ(desk.reader.HomeIconSeen, c.seen) << c.name;
        const Point expected = c.seen ? Point{c.topLeft.x + 11, c.topLeft.y + 11} : Point{-7, -7};
        EXPECT_EQ(desk.reader.HomeIconPos, expected) << c.name; // kept when not seen
    }
}

TEST(HomeIconProbe, WithoutTheTemplateNothingIsSeen) {
    GameWindowDesktop desk;
    const WindowHandle game = desk.Add("Chrome_WidgetWin_1", "Game", kBrowserRect);
    desk.windows.SetPainter(game, platform::sim::ShowPicture(WindowPicture({960, 150}, 0, 0)));
    desk.reader.HomeIconSeen = true;
    ASSERT_TRUE(desk.Cycle());
    ASSERT_TRUE(desk.capture.TakeSnapshot(game));
    desk.reader.ProbeHomeIcon();
    EXPECT_FALSE(desk.reader.HomeIconSeen);
}

TEST(HomeIconProbe, ASeenIconLetsTheNextCycleFitTheViewport) {
    GameWindowDesktop desk;
    desk.desktop.Resources().AddBitmap(988, HomeIcon());
    WindowHandle content = 0;
    // The content window is 840 x 600 and leaves the icon's band uncovered.
    const WindowHandle game = desk.AddBrowser(kBrowserRect, "Chrome_WidgetWin_1",
                                              "Chrome_RenderWidgetHostHWND", &content);
    desk.windows.MoveWindow(content, {108, 130, 948, 730});
    desk.windows.SetPainter(game, platform::sim::ShowPicture(WindowPicture({960, 150}, 0, 0)));

    ASSERT_TRUE(desk.Cycle());
    ASSERT_TRUE(desk.capture.TakeSnapshot(game));
    desk.reader.ProbeHomeIcon();
    ASSERT_TRUE(desk.reader.HomeIconSeen);
    EXPECT_EQ(desk.RectOf(game), kBrowserRect); // fitted only in the cycle after

    ASSERT_TRUE(desk.Cycle());
    EXPECT_EQ(desk.RectOf(game), (Rect{100, 50, 1108, 850}));
}
