#include "game/layout.h"
#include "game/practice_game.h"
#include "game/sim_browser/browser_chrome.h"
#include "game/sim_browser/browser_zoom.h"
#include "game/win32_host/host_title.h"
#include "platform/bitmap.h"
#include "platform/input.h"
#include "platform/normalised_coordinates.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_screen_capture.h"
#include "platform/win32/win32_window_system.h"
#include "tests/win32/practice_host_process.h"
#include "tests/win32/screenshot_file.h"
#include "tests/win32/test_window_process.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::kContentHeight;
using game::kContentWidth;
using platform::Bitmap;
using platform::Point;
using platform::Rect;
using win32test::WaitUntil;

namespace {

constexpr std::uint64_t kSeed = 90210;
constexpr int kVkOemPlus = 0xBB;

// The host under wine, and the same game run here: every click goes to both.
class PracticeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Start(kSeed)) << host.Error();
        ASSERT_TRUE(host.BringToFront());
    }

    // The native game's picture at the zoom, as the page should show it on a page of the
    // game's size.
    Bitmap Expected(int zoom = game::kDefaultZoom) const {
        std::vector<std::uint32_t> frame(std::size_t{kContentWidth} * kContentHeight);
        native.Render(frame.data());
        Bitmap page{kContentWidth, kContentHeight, 24, frame, {}};
        game::DrawZoomedPage(frame, kContentWidth, kContentHeight, zoom,
                             game::kBrowserPageBackground, page);
        return page;
    }

    std::string ExpectedTitle(int zoom = game::kDefaultZoom) const {
        std::vector<std::uint32_t> frame(std::size_t{kContentWidth} * kContentHeight);
        native.Render(frame.data());
        return game::HostTitle(static_cast<int>(native.CurrentScreen()), zoom,
                               game::FrameDigest(frame));
    }

    Rect PageRect() {
        Rect page;
        EXPECT_TRUE(windows.WindowRect(host.Page(), page));
        return page;
    }

    Bitmap CapturePage() {
        const Rect page = PageRect();
        Bitmap out;
        EXPECT_TRUE(
            capture.CaptureScreenRect(page.left, page.top, page.right - 1, page.bottom - 1, out));
        return out;
    }

    // The title names the native game's state, and the page shows its picture; under wine the
    // painting reaches the screen a moment after the title changes.
    testing::AssertionResult ShowsTheNativeGame(int zoom = game::kDefaultZoom) {
        const std::string title = ExpectedTitle(zoom);
        if (!WaitUntil([&] { return host.Title() == title; })) {
            return testing::AssertionFailure()
                   << "title \"" << host.Title() << "\", expected \"" << title << "\"";
        }
        const Bitmap expected = Expected(zoom);
        Bitmap shown;
        const bool same = WaitUntil([&] {
            shown = CapturePage();
            return shown.width == expected.width && shown.height == expected.height &&
                   shown.pixels == expected.pixels;
        });
        if (same) {
            return testing::AssertionSuccess();
        }
        if (shown.width != expected.width || shown.height != expected.height) {
            return testing::AssertionFailure()
                   << "page of " << shown.width << " x " << shown.height << " pixels";
        }
        std::size_t differing = 0;
        std::size_t first = shown.pixels.size();
        for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
            if (shown.pixels[i] != expected.pixels[i]) {
                first = std::min(first, i);
                ++differing;
            }
        }
        return testing::AssertionFailure()
               << differing << " pixels differ, the first at (" << first % shown.width << ", "
               << first / shown.width << "): " << std::hex << shown.pixels[first] << " instead of "
               << expected.pixels[first];
    }

    // A click on a point of the game, in the host and in the native game.
    void Click(game::Box box) {
        const Point point{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        const Rect page = PageRect();
        const platform::MouseInput move{
            platform::NormalisedFromPixel(page.left + point.x, input.ScreenWidth()),
            platform::NormalisedFromPixel(page.top + point.y, input.ScreenHeight()), 0,
            platform::kMouseMove | platform::kMouseAbsolute};
        ASSERT_TRUE(input.SendMouseInput(move));
        ASSERT_TRUE(host.Sync());
        ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftDown}));
        ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftUp}));
        ASSERT_TRUE(host.Sync());
        native.Click(point.x, point.y);
    }

    void ControlAnd(int virtualKey) {
        const auto send = [&](int key, std::uint32_t flags) {
            ASSERT_TRUE(input.SendKeyInput({static_cast<std::uint16_t>(key), flags}));
        };
        send(platform::kVkControl, 0);
        send(virtualKey, 0);
        send(virtualKey, platform::kKeyUp);
        send(platform::kVkControl, platform::kKeyUp);
        ASSERT_TRUE(host.Sync());
    }

    // The whole window as a person sees it, into the build folder.
    void SaveScreenshot(const std::string& name) {
        Rect outer;
        ASSERT_TRUE(windows.WindowRect(host.Window(), outer));
        Bitmap screenshot;
        ASSERT_TRUE(capture.CaptureScreenRect(outer.left, outer.top, outer.right - 1,
                                              outer.bottom - 1, screenshot));
        EXPECT_TRUE(
            win32test::WriteScreenshot(win32test::ExecutableFolder() + name + ".bmp", screenshot));
    }

    win32test::PracticeHostProcess host;
    platform::win32::Win32WindowSystem windows;
    platform::win32::Win32ScreenCapture capture;
    platform::win32::Win32Input input;
    game::PracticeGame native{kSeed};
};

} // namespace

TEST_F(PracticeHostTest, ShowsTheSameFramesAsTheGameRunHereScreenAfterScreen) {
    EXPECT_EQ(windows.ClassName(host.Window()), "Chrome_WidgetWin_1");
    EXPECT_EQ(windows.ClassName(host.Page()), "Chrome_RenderWidgetHostHWND");
    EXPECT_EQ(windows.Parent(host.Page()), host.Window());
    EXPECT_EQ(PageRect().Width(), kContentWidth);
    EXPECT_EQ(PageRect().Height(), kContentHeight);

    ASSERT_TRUE(ShowsTheNativeGame());
    SaveScreenshot("practice_host_welcome");

    Click(game::kPlayNowButton);
    ASSERT_EQ(native.CurrentScreen(), game::Screen::Room);
    ASSERT_TRUE(ShowsTheNativeGame());

    Click(game::kEnterButton);
    ASSERT_EQ(native.CurrentScreen(), game::Screen::CardShop);
    ASSERT_TRUE(ShowsTheNativeGame());
    SaveScreenshot("practice_host_shop");

    Click(game::ShopTile(2));
    Click(game::kGoButton);
    ASSERT_EQ(native.CurrentScreen(), game::Screen::Playing);
    ASSERT_TRUE(ShowsTheNativeGame());
    SaveScreenshot("practice_host_playing");

    DWORD exitCode = 1;
    EXPECT_TRUE(host.Close(exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(PracticeHostTest, ZoomsWithControlPlusAndComesBackToTheExactPictureOnControlZero) {
    ASSERT_TRUE(ShowsTheNativeGame());
    ControlAnd(kVkOemPlus);
    EXPECT_TRUE(ShowsTheNativeGame(110));
    SaveScreenshot("practice_host_zoomed");

    // Zoomed, a click lands on the game pixel under the pointer.
    const game::Box button = game::kPlayNowButton;
    const int x = (button.left + button.right) / 2 * 110 / 100;
    const int y = (button.top + button.bottom) / 2 * 110 / 100;
    Click({x, y, x, y});
    native = game::PracticeGame(kSeed);
    native.Click(x * 100 / 110, y * 100 / 110);
    ASSERT_EQ(native.CurrentScreen(), game::Screen::Room);
    EXPECT_TRUE(ShowsTheNativeGame(110));

    ControlAnd(platform::kVkDigit0);
    EXPECT_TRUE(ShowsTheNativeGame());
}
