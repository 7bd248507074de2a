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

// The contract suite clicks the window itself; here a click lands on its child, which reports it
// in its parent's client coordinates, and the pointer goes back.
TEST_F(Win32InputTest, AClickOnTheChildWindowReachesIt) {
    const Point origin = process.ClientOrigin();
    MoveTo(Point{origin.x - 30, origin.y + 200});
    const Point start = Cursor();
    const Point client{win32test::kChildRect.left + 3, win32test::kChildRect.top + 7};
    const Point target{origin.x + client.x, origin.y + client.y};
    const std::size_t logged = process.LogLines().size();
    MoveTo(target);
    EXPECT_EQ(windows.WindowFromPoint(target), process.Child());

    ASSERT_TRUE(input.SendMouseInput(MouseInput{0, 0, 0, platform::kMouseLeftDown}));
    EXPECT_TRUE(WaitUntil([&] { return ButtonDown(platform::kVkLeftButton); }));
    ASSERT_TRUE(input.SendMouseInput(MouseInput{0, 0, 0, platform::kMouseLeftUp}));
    EXPECT_TRUE(WaitUntil([&] { return !ButtonDown(platform::kVkLeftButton); }));
    const std::string where = "0 " + std::to_string(client.x) + " " + std::to_string(client.y);
    EXPECT_TRUE(process.WaitForLog({"button down " + where, "button up " + where}, logged))
        << testing::PrintToString(process.LogLines());
    EXPECT_EQ(Cursor(), target);

    MoveTo(start);
    EXPECT_EQ(Cursor(), start);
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
