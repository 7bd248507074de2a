#include "platform/normalised_coordinates.h"
#include "tests/win32/test_picture.h"
#include "tests/win32/test_window_fixture.h"

#include <gtest/gtest.h>
#include <string>

using platform::KeyInput;
using platform::MouseInput;
using platform::Point;
using win32test::WaitUntil;

namespace {

class Win32InputTest : public win32test::TestWindowTest {
protected:
    // One absolute move to a screen pixel, with the smallest normalised value that lands on it.
    void MoveTo(Point screen) {
        const MouseInput move{platform::NormalisedFromPixel(screen.x, input.ScreenWidth()),
                              platform::NormalisedFromPixel(screen.y, input.ScreenHeight()), 0,
                              platform::kMouseMove | platform::kMouseAbsolute};
        ASSERT_TRUE(input.SendMouseInput(move));
        ASSERT_TRUE(WaitUntil([&] { return Cursor() == screen; }))
            << Cursor().x << "," << Cursor().y << " instead of " << screen.x << "," << screen.y;
        // Under wine the window under the pointer hears of each move from the X server too, and
        // reports it back as a move of its own: a late report of an earlier move would carry the
        // pointer back there. Let the window catch up before anything else is sent.
        ASSERT_TRUE(process.Sync());
        ASSERT_EQ(Cursor(), screen);
    }

    Point Cursor() {
        Point position{-1, -1};
        EXPECT_TRUE(input.CursorPos(position));
        return position;
    }

    bool ButtonDown(int virtualKey) {
        return (input.AsyncKeyState(virtualKey) & platform::kKeyStateDown) != 0;
    }
};

TEST_F(Win32InputTest, ScreenMetricsAndButtonSwap) {
    platform::Rect desktop;
    ASSERT_TRUE(windows.WindowRect(windows.DesktopWindow(), desktop));
    EXPECT_EQ(input.ScreenWidth(), desktop.Width());
    EXPECT_EQ(input.ScreenHeight(), desktop.Height());

    EXPECT_FALSE(input.ButtonsSwapped());
    SwapMouseButton(TRUE);
    EXPECT_TRUE(input.ButtonsSwapped());
    SwapMouseButton(FALSE);
    EXPECT_FALSE(input.ButtonsSwapped());
}

// Each button pressed and released over the window: the window receives both at the client
// point, the button reads down in between and up afterwards, and the pointer goes back.
TEST_F(Win32InputTest, ClicksArriveAtTheClientPointAndThePointerComesBack) {
    struct Click {
        int button;
        int virtualKey;
        std::uint32_t down;
        std::uint32_t up;
        Point client;
    };
    const Click clicks[] = {
        {0, platform::kVkLeftButton, platform::kMouseLeftDown, platform::kMouseLeftUp, {37, 45}},
        {1,
         platform::kVkRightButton,
         platform::kMouseRightDown,
         platform::kMouseRightUp,
         {250, 121}},
        {2,
         platform::kVkMiddleButton,
         platform::kMouseMiddleDown,
         platform::kMouseMiddleUp,
         {399, 299}},
        {0, platform::kVkLeftButton, platform::kMouseLeftDown, platform::kMouseLeftUp, {0, 0}},
        // On the child window: it reports the click in its parent's client coordinates.
        {0,
         platform::kVkLeftButton,
         platform::kMouseLeftDown,
         platform::kMouseLeftUp,
         {win32test::kChildRect.left + 3, win32test::kChildRect.top + 7}},
    };
    const Point origin = process.ClientOrigin();
    MoveTo(Point{origin.x - 30, origin.y + 200});
    const Point start = Cursor();
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.client.x);
        const Point target{origin.x + click.client.x, origin.y + click.client.y};
        const std::size_t logged = process.LogLines().size();
        MoveTo(target);
        const bool onChild = click.client.x >= win32test::kChildRect.left &&
                             click.client.y >= win32test::kChildRect.top &&
                             click.client.x < win32test::kChildRect.right &&
                             click.client.y < win32test::kChildRect.bottom;
        EXPECT_EQ(windows.WindowFromPoint(target), onChild ? process.Child() : process.Window());

        ASSERT_TRUE(input.SendMouseInput(MouseInput{0, 0, 0, click.down}));
        EXPECT_TRUE(WaitUntil([&] { return ButtonDown(click.virtualKey); }));
        ASSERT_TRUE(input.SendMouseInput(MouseInput{0, 0, 0, click.up}));
        EXPECT_TRUE(WaitUntil([&] { return !ButtonDown(click.virtualKey); }));

        const std::string where = std::to_string(click.button) + " " +
                                  std::to_string(click.client.x) + " " +
                                  std::to_string(click.client.y);
        EXPECT_TRUE(process.WaitForLog({"button down " + where, "button up " + where}, logged))
            << testing::PrintToString(process.LogLines());
        EXPECT_EQ(Cursor(), target); // a button event does not move the pointer

        MoveTo(start);
    }
    // SetCursorPos takes the pointer anywhere too.
    ASSERT_TRUE(input.SetCursorPos(Point{origin.x + 5, origin.y + 6}));
    EXPECT_TRUE(WaitUntil([&] { return Cursor() == Point{origin.x + 5, origin.y + 6}; }));
}

// The browsers' zoom reset, Ctrl+0, as four key events to the foreground window.
TEST_F(Win32InputTest, KeysReachTheForegroundWindow) {
    ASSERT_EQ(windows.ForegroundWindow(), process.Window());
    const std::size_t logged = process.LogLines().size();
    ASSERT_TRUE(input.SendKeyInput(KeyInput{platform::kVkControl, 0}));
    ASSERT_TRUE(input.SendKeyInput(KeyInput{platform::kVkDigit0, 0}));
    EXPECT_TRUE(WaitUntil([&] { return input.AsyncKeyState(platform::kVkControl) != 0; }));
    ASSERT_TRUE(input.SendKeyInput(KeyInput{platform::kVkDigit0, platform::kKeyUp}));
    ASSERT_TRUE(input.SendKeyInput(KeyInput{platform::kVkControl, platform::kKeyUp}));
    EXPECT_TRUE(
        process.WaitForLog({"key down 17", "key down 48", "key up 48", "key up 17"}, logged))
        << testing::PrintToString(process.LogLines());
    EXPECT_EQ(input.AsyncKeyState(platform::kVkControl), 0);
    // Codes that are no key read as up.
    EXPECT_EQ(input.AsyncKeyState(0), 0);
    EXPECT_EQ(input.AsyncKeyState(-1), 0);
    EXPECT_EQ(input.AsyncKeyState(0x1000), 0);
}

} // namespace
