#include "game/layout.h"
#include "game/practice_game.h"
#include "platform/input.h"
#include "tests/win32/practice_host_fixture.h"

#include <gtest/gtest.h>
#include <windows.h>

using game::kContentHeight;
using game::kContentWidth;

// The host under wine, and the same game run here: every click goes to both.
using PracticeHostTest = win32test::PracticeHostFixture;

namespace {

constexpr int kVkOemPlus = 0xBB;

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
