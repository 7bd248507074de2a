/*
 * Exercises two conversions between pixels and the 0 to 65535 scale of absolute mouse input, then
 * drives a simulated desktop with synthetic and user input. The fixture's windows append each
 * message they receive to two shared lists, so a test sends input and then compares three things:
 * those lists, the desktop's input log and the pointer or key state. Messages and log are separate
 * evidence, because an event can be logged and still reach no window. Most results depend on the
 * order of calls, since pointer position, foreground window, mouse capture and clock carry over
 * from one call to the next within a test.
 */
#include "platform/input.h"
#include "platform/normalised_coordinates.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using platform::KeyInput;
using platform::kNoWindow;
using platform::MouseInput;
using platform::NormalisedFromPixel;
using platform::PixelFromNormalised;
using platform::Point;
using platform::WindowHandle;
using platform::sim::SimClock;
using platform::sim::SimDesktop;
using platform::sim::SimInputKind;
using platform::sim::SimInputRecord;
using platform::sim::SimKeyMessage;
using platform::sim::SimMouseAction;
using platform::sim::SimMouseMessage;
using platform::sim::SimWindowOptions;

namespace {

// What the program's click code sends for a screen point: the scaling by 65535 / (extent - 1),
// truncated.
std::int32_t ScaledTruncated(std::int32_t pixel, std::int32_t extent) {
    // The factor is computed in floating point before multiplying, so the cast at the end is the
    // one place where a fraction is lost: pixel 1 of 1080 gives 65535 / 1079 = 60.7, sent as 60.
    // The extent must be at least 2, as 1 would divide by zero.
    return static_cast<std::int32_t>(65535.0 / (extent - 1) * pixel);
}

// With the absolute flag set, dx and dy are positions on the normalised scale, not pixels and not
// distances, so callers convert pixels first.
MouseInput AbsoluteMove(std::int32_t dx, std::int32_t dy) {
    return MouseInput{dx, dy, 0, platform::kMouseMove | platform::kMouseAbsolute};
}

// Several flags may be combined in one event, for example a press and its release. Without the
// move flag the zero coordinates are not taken as a position.
MouseInput Buttons(std::uint32_t flags) {
    return MouseInput{0, 0, 0, flags};
}

} // namespace

// Checks that the two conversions are inverses, and that the normalised value chosen for a pixel
// is the lowest one that lands on it.
TEST(NormalisedCoordinatesTest, EveryPixelComesBackFromItsNormalisedValue) {
    // The extents mix powers of two, odd sizes and usual screen sizes. 1 is the edge case where
    // the sole pixel is 0 and both ends of the scale must map to it.
    for (const std::int32_t extent : {1, 2, 3, 7, 16, 600, 1024, 1080, 1280, 1920, 2560, 7680}) {
        for (std::int32_t pixel = 0; pixel < extent; ++pixel) {
            const std::int32_t value = NormalisedFromPixel(pixel, extent);
            // An assertion that ends the test is used here, so one broken extent does not print
            // thousands of failures.
            ASSERT_EQ(PixelFromNormalised(value, extent), pixel) << extent << ": " << pixel;
            if (pixel > 0) { // the smallest such value: one less is the pixel before
                ASSERT_EQ(PixelFromNormalised(value - 1, extent), pixel - 1) << extent;
            }
        }
        EXPECT_EQ(PixelFromNormalised(0, extent), 0);
        EXPECT_EQ(PixelFromNormalised(65535, extent), extent - 1);
        // Values outside the scale are clamped to the first or last pixel instead of wrapping.
        EXPECT_EQ(PixelFromNormalised(-70000, extent), 0);
        // 1 << 30 times an extent of 2 or more no longer fits in 32 signed bits, so this also
        // catches a conversion that multiplies in that width.
        EXPECT_EQ(PixelFromNormalised(1 << 30, extent), extent - 1);
    }
    // An extent of zero has no valid pixel; the answer is 0 rather than a division by zero or -1.
    EXPECT_EQ(PixelFromNormalised(123, 0), 0);
}

TEST(NormalisedCoordinatesTest, TruncatedScalingLosesPixelsOnScreensWiderThan256) {
    // The pixel loss of the scale-and-truncate conversion that the click code uses: on a
    // 1920 x 1080 screen (1, 1) is sent as (34, 60), which lands on (0, 0).
    EXPECT_EQ(ScaledTruncated(1919, 1920), 65535);
    // 65535 / 1919 is 34.15, which truncates to 34, one short of the lowest value that lands on
    // pixel 1.
    EXPECT_EQ(ScaledTruncated(1, 1920), 34);
    EXPECT_EQ(PixelFromNormalised(34, 1920), 0);
    EXPECT_EQ(PixelFromNormalised(ScaledTruncated(1, 1080), 1080), 0);
    // The loss does not simply grow with the width: 257 loses one pixel while the much wider 1024
    // loses none, so the counts are fixed per extent.
    const struct {
        std::int32_t extent;
        int lost;
    } screens[] = {{257, 1}, {1024, 0}, {1280, 10}, {1920, 27}};
    for (const auto& screen : screens) {
        int lost = 0;
        for (std::int32_t pixel = 0; pixel < screen.extent; ++pixel) {
            // A pixel counts as lost when its scaled value lands on any other pixel.
            lost +=
                PixelFromNormalised(ScaledTruncated(pixel, screen.extent), screen.extent) != pixel
                    ? 1
                    : 0;
        }
        EXPECT_EQ(lost, screen.lost) << screen.extent;
    }
    // The list starts at 2 because the scaling divides by extent - 1. For these small extents
    // truncation never costs a pixel, which is why the small simulated screen below can be used
    // with either conversion.
    for (const std::int32_t extent : {2, 16, 64, 200, 256}) {
        for (std::int32_t pixel = 0; pixel < extent; ++pixel) {
            ASSERT_EQ(PixelFromNormalised(ScaledTruncated(pixel, extent), extent), pixel)
                << extent << ": " << pixel;
        }
    }
}

namespace {

// Members are built in the order they are declared, so the clock must stay above the desktop that
// is constructed with it. The screen is only 64 x 48, small enough for a test to visit every
// pixel.
struct SimInputTest : ::testing::Test {
    SimClock clock{1000}; // ticks differ from elapsed time
    SimDesktop desktop{clock, 64, 48};
    // Messages in order of arrival, each with the window that received it. Only the handlers
    // installed by Add fill these lists, so a test that replaces a handler must record for itself
    // if it wants the message here.
    std::vector<std::pair<WindowHandle, SimMouseMessage>> mouse;
    std::vector<std::pair<WindowHandle, SimKeyMessage>> keys;

    // The rectangle is in screen coordinates for a top-level window and relative to the parent's
    // corner for a child. A later window lies above earlier ones with the same parent.
    WindowHandle Add(platform::Rect rect, WindowHandle parent = kNoWindow) {
        SimWindowOptions options;
        options.rect = rect;
        options.parent = parent;
        // The handlers capture the handle by value, so the window has to exist before they can be
        // made.
        const WindowHandle handle = desktop.Windows().AddWindow(options);
        desktop.Windows().SetMouseHandler(
            handle, [this, handle](const SimMouseMessage& m) { mouse.emplace_back(handle, m); });
        desktop.Windows().SetKeyHandler(
            handle, [this, handle](const SimKeyMessage& m) { keys.emplace_back(handle, m); });
        return handle;
    }

    Point Cursor() {
        Point point;
        // The fatal ASSERT form cannot be used in a function that returns a value, so a failure is
        // recorded here and the point is returned regardless.
        EXPECT_TRUE(desktop.Input().CursorPos(point));
        return point;
    }
};

} // namespace

TEST_F(SimInputTest, AbsoluteMovesReachEveryPixelOfASmallScreen) {
    auto& input = desktop.Input();
    EXPECT_EQ(input.ScreenWidth(), 64);
    EXPECT_EQ(input.ScreenHeight(), 48);
    EXPECT_EQ(Cursor(), (Point{32, 24})); // the pointer starts in the middle
    for (std::int32_t y = 0; y < 48; ++y) {
        for (std::int32_t x = 0; x < 64; ++x) {
            // Both ways of converting must reach the same pixel, first the truncating one and then
            // the exact one.
            ASSERT_TRUE(
                input.SendMouseInput(AbsoluteMove(ScaledTruncated(x, 64), ScaledTruncated(y, 48))));
            ASSERT_EQ(Cursor(), (Point{x, y}));
            ASSERT_TRUE(input.SendMouseInput(
                AbsoluteMove(NormalisedFromPixel(x, 64), NormalisedFromPixel(y, 48))));
            ASSERT_EQ(Cursor(), (Point{x, y}));
        }
    }
    input.SendMouseInput(AbsoluteMove(70000, -5)); // out of range: clamped to the screen
    EXPECT_EQ(Cursor(), (Point{63, 0}));
    // The step starts from the clamped position (63, 0): 63 - 10 = 53 and 0 + 7 = 7.
    input.SendMouseInput(MouseInput{-10, 7, 0, platform::kMouseMove}); // relative
    EXPECT_EQ(Cursor(), (Point{53, 7}));
    // Relative moves are clamped as well: 53 - 100 stops at 0 and 7 + 100 stops at 47.
    input.SendMouseInput(MouseInput{-100, 100, 0, platform::kMouseMove});
    EXPECT_EQ(Cursor(), (Point{0, 47}));
    input.SendMouseInput(Buttons(platform::kMouseLeftDown | platform::kMouseLeftUp));
    EXPECT_EQ(Cursor(), (Point{0, 47})); // a button event without the move flag stays put
    // Setting the position directly takes pixels and clamps each axis by itself, so x becomes 63
    // while y stays 20.
    input.SetCursorPos({99, 20});
    EXPECT_EQ(Cursor(), (Point{63, 20}));
}

TEST_F(SimInputTest, AClickReachesTheDeepestWindowAndIsLoggedWithItsTime) {
    const WindowHandle frame = Add({10, 10, 60, 40});
    const WindowHandle content = Add({5, 5, 45, 25}, frame); // screen (15, 15)-(55, 35)
    auto& input = desktop.Input();

    input.SendMouseInput(AbsoluteMove(NormalisedFromPixel(20, 64), NormalisedFromPixel(30, 48)));
    input.SendMouseInput(Buttons(platform::kMouseLeftDown));
    EXPECT_EQ(input.AsyncKeyState(platform::kVkLeftButton), platform::kKeyStateDown);
    EXPECT_EQ(input.AsyncKeyState(platform::kVkRightButton), 0);
    // Time passes only when the test says so, which makes the 12 between press and release exact.
    clock.Sleep(12);
    input.SendMouseInput(Buttons(platform::kMouseLeftUp));
    EXPECT_EQ(input.AsyncKeyState(platform::kVkLeftButton), 0);
    // (12, 12) is inside the frame but left of and above the content, which begins at (15, 15), so
    // this move goes to the frame.
    input.SendMouseInput(AbsoluteMove(NormalisedFromPixel(12, 64), NormalisedFromPixel(12, 48)));

    ASSERT_EQ(mouse.size(), 4u);
    const SimMouseAction actions[] = {SimMouseAction::Move, SimMouseAction::ButtonDown,
                                      SimMouseAction::ButtonUp, SimMouseAction::Move};
    const WindowHandle targets[] = {content, content, content, frame};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mouse[i].first, targets[i]) << i;
        EXPECT_EQ(mouse[i].second.action, actions[i]) << i;
    }
    EXPECT_EQ(mouse[1].second.button, 0);
    EXPECT_EQ(mouse[1].second.screen, (Point{20, 30}));
    // Window coordinates count from the receiving window's own corner: (20 - 15, 30 - 15) for the
    // content, and below (12 - 10, 12 - 10) for the frame.
    EXPECT_EQ(mouse[1].second.window, (Point{5, 15}));
    EXPECT_EQ(mouse[3].second.window, (Point{2, 2}));

    const auto& log = input.Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].kind, SimInputKind::Mouse);
    EXPECT_EQ(log[1].mouse.flags, platform::kMouseLeftDown);
    EXPECT_EQ(log[1].position, (Point{20, 30}));
    EXPECT_EQ(log[1].target, content);
    // Elapsed time counts from the start of the clock, while the tick begins at the fixture's
    // 1000; after the sleep they read 12 and 1012.
    EXPECT_EQ(log[1].elapsed, 0u);
    EXPECT_EQ(log[1].tick, 1000u);
    EXPECT_EQ(log[2].elapsed, 12u);
    EXPECT_EQ(log[2].tick, 1012u);
    EXPECT_EQ(log[3].target, frame);
}

TEST_F(SimInputTest, SwappedButtonsMakeThePhysicalRightButtonThePrimaryOne) {
    Add({0, 0, 64, 48});
    auto& input = desktop.Input();
    input.SetButtonsSwapped(true);
    EXPECT_TRUE(input.ButtonsSwapped());
    // Swapping changes only the button number in the window message. The key state still follows
    // the physical button, so each case checks both; the middle button is unaffected.
    const struct {
        std::uint32_t flag;
        int physicalKey;
        int logicalButton;
    } cases[] = {
        {platform::kMouseRightDown, platform::kVkRightButton, 0},
        {platform::kMouseLeftDown, platform::kVkLeftButton, 1},
        {platform::kMouseMiddleDown, platform::kVkMiddleButton, 2},
    };
    for (const auto& c : cases) {
        mouse.clear();
        input.SendMouseInput(Buttons(c.flag));
        EXPECT_EQ(input.AsyncKeyState(c.physicalKey), platform::kKeyStateDown);
        // The shift relies on each release flag being the bit just above its press flag.
        input.SendMouseInput(Buttons(c.flag << 1)); // the matching up flag
        EXPECT_EQ(input.AsyncKeyState(c.physicalKey), 0);
        ASSERT_EQ(mouse.size(), 2u);
        EXPECT_EQ(mouse[0].second.button, c.logicalButton);
        EXPECT_EQ(mouse[1].second.action, SimMouseAction::ButtonUp);
    }
}

TEST_F(SimInputTest, KeysGoToTheForegroundWindow) {
    const WindowHandle game = Add({0, 0, 32, 48});
    // The pointer starts at (32, 24), and a left edge belongs to its window, so this one is under
    // the pointer without any mouse move.
    const WindowHandle other = Add({32, 0, 64, 48}); // under the pointer, but not in front
    desktop.Windows().SetForegroundWindow(game);
    auto& input = desktop.Input();
    const KeyInput zoomReset[] = {{platform::kVkControl, 0},
                                  {platform::kVkDigit0, 0},
                                  {platform::kVkDigit0, platform::kKeyUp},
                                  {platform::kVkControl, platform::kKeyUp}};
    // Control is pressed first and released last; the check inside the loop confirms that it is
    // still held when the digit goes down.
    for (const KeyInput& key : zoomReset) {
        EXPECT_TRUE(input.SendKeyInput(key));
        if (key.virtualKey == platform::kVkDigit0 && key.flags == 0) {
            EXPECT_EQ(input.AsyncKeyState(platform::kVkControl), platform::kKeyStateDown);
        }
    }
    EXPECT_EQ(input.AsyncKeyState(platform::kVkControl), 0);
    ASSERT_EQ(keys.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(keys[i].first, game);
        EXPECT_EQ(keys[i].second.virtualKey, zoomReset[i].virtualKey);
        EXPECT_EQ(keys[i].second.down, zoomReset[i].flags == 0);
        EXPECT_EQ(input.Log()[i].kind, SimInputKind::Key);
        EXPECT_EQ(input.Log()[i].target, game);
    }

    // Both windows are hidden because hiding just the front one would hand the foreground to the
    // other.
    desktop.Windows().ShowWindow(game, platform::ShowCommand::Hide);
    desktop.Windows().ShowWindow(other, platform::ShowCommand::Hide);
    keys.clear();
    // The send still succeeds and is logged: success means the event was accepted, not that a
    // window received it.
    EXPECT_TRUE(input.SendKeyInput({platform::kVkControl, 0})); // nobody in front: lost
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(input.Log().back().target, kNoWindow);
    // -1 and 256 lie just outside the 256 virtual key codes and read as not pressed.
    EXPECT_EQ(input.AsyncKeyState(-1), 0);
    EXPECT_EQ(input.AsyncKeyState(256), 0);
}

TEST_F(SimInputTest, DroppedEventsAreLoggedButHaveNoEffect) {
    Add({0, 0, 64, 48});
    auto& input = desktop.Input();
    // The count covers mouse and key events together, so one of each uses it up and the third
    // event goes through.
    input.DropNextInputs(2);
    EXPECT_FALSE(input.SendMouseInput(AbsoluteMove(0, 0)));
    EXPECT_FALSE(input.SendKeyInput({platform::kVkControl, 0}));
    EXPECT_TRUE(input.SendMouseInput(Buttons(platform::kMouseLeftDown)));
    EXPECT_EQ(Cursor(), (Point{32, 24}));
    EXPECT_EQ(input.AsyncKeyState(platform::kVkControl), 0);
    ASSERT_EQ(input.Log().size(), 3u);
    EXPECT_TRUE(input.Log()[0].dropped);
    EXPECT_TRUE(input.Log()[1].dropped);
    EXPECT_FALSE(input.Log()[2].dropped);
    ASSERT_EQ(mouse.size(), 1u); // only the press arrived
    EXPECT_EQ(mouse[0].second.action, SimMouseAction::ButtonDown);
}

TEST_F(SimInputTest, TheUserCanHoldAButtonForAWhile) {
    const WindowHandle window = Add({0, 0, 64, 48});
    // The last argument is the time of release, not a duration: the button is down from 100 up to
    // but not including 3500. The sleeps below stop one unit before each edge and then on it.
    desktop.HoldButton(platform::kVkLeftButton, 100, 3500);
    auto& input = desktop.Input();
    clock.Sleep(99);
    EXPECT_EQ(input.AsyncKeyState(platform::kVkLeftButton), 0);
    clock.Sleep(1);
    EXPECT_EQ(input.AsyncKeyState(platform::kVkLeftButton), platform::kKeyStateDown);
    clock.Sleep(3399);
    EXPECT_EQ(input.AsyncKeyState(platform::kVkLeftButton), platform::kKeyStateDown);
    clock.Sleep(1);
    EXPECT_EQ(input.AsyncKeyState(platform::kVkLeftButton), 0);

    ASSERT_EQ(input.Log().size(), 2u);
    EXPECT_EQ(input.Log()[0].kind, SimInputKind::UserButton);
    EXPECT_EQ(input.Log()[0].elapsed, 100u);
    // A user's button is logged in the key part of the record, where the up flag marks the
    // release.
    EXPECT_EQ(input.Log()[1].key.flags, platform::kKeyUp);
    ASSERT_EQ(mouse.size(), 2u);
    EXPECT_EQ(mouse[0].first, window);
    EXPECT_EQ(mouse[0].second.action, SimMouseAction::ButtonDown);

    input.UserMovePointer({5, 6});
    EXPECT_EQ(Cursor(), (Point{5, 6}));
    EXPECT_EQ(input.Log().back().kind, SimInputKind::UserPointer);
}

TEST_F(SimInputTest, AHandlerMayCloseItsWindowOrSendInputOfItsOwn) {
    const WindowHandle back = Add({0, 0, 64, 48});
    const WindowHandle front = Add({0, 0, 32, 48});
    // This replaces the recorder set by Add, so nothing sent to the front window appears in the
    // mouse list.
    desktop.Windows().SetMouseHandler(front, [this, front](const SimMouseMessage& m) {
        if (m.action == SimMouseAction::ButtonDown) {
            // The window is destroyed while its own handler is running, and the pointer is then
            // moved from inside the same event. The desktop has to survive both.
            desktop.Windows().DestroyWindow(front);
            desktop.Input().SetCursorPos({40, 10});
        }
    });
    auto& input = desktop.Input();
    input.SetCursorPos({10, 10});
    // Press and release travel in one event, so the release is still outstanding when the handler
    // has removed the window.
    input.SendMouseInput(Buttons(platform::kMouseLeftDown | platform::kMouseLeftUp));
    EXPECT_FALSE(desktop.Windows().IsWindow(front));
    EXPECT_EQ(Cursor(), (Point{40, 10}));
    // The release went to the window of the event, which is gone: nobody received it.
    ASSERT_FALSE(mouse.empty());
    EXPECT_EQ(mouse.back().first, back);
    EXPECT_EQ(mouse.back().second.action, SimMouseAction::Move);
    ASSERT_EQ(input.Log().size(), 3u);
    // The outer event is logged before it is delivered, so it precedes the pointer change made by
    // its handler. Entry 0 is the test's own SetCursorPos.
    EXPECT_EQ(input.Log()[1].target, front);
    EXPECT_EQ(input.Log()[2].kind, SimInputKind::SetCursor);
    EXPECT_EQ(input.Log()[2].target, back);
}

TEST_F(SimInputTest, ACapturingWindowReceivesTheMouseAnywhereUntilReleasedOrDestroyed) {
    const WindowHandle captor = Add({0, 0, 20, 20});
    const WindowHandle other = Add({30, 10, 60, 40});
    auto& input = desktop.Input();
    auto& windows = desktop.Windows();

    windows.SetMouseCapture(captor);
    input.UserMovePointer({40, 20});
    // The pointer is over the other window by now, yet the press goes to the captor.
    input.UserSetKey(platform::kVkLeftButton, true);
    // A synthetic event whose handler releases the capture on the move: the button's message
    // then goes to the window under the pointer.
    windows.SetMouseHandler(captor, [&](const SimMouseMessage& m) {
        // The handler records for itself because it takes the place of the one from Add, which had
        // already recorded the first two messages.
        mouse.emplace_back(captor, m);
        windows.SetMouseCapture(kNoWindow);
    });
    input.SendMouseInput(
        MouseInput{1, 0, 0, platform::kMouseMove | platform::kMouseLeftUp}); // to (41, 20)

    ASSERT_EQ(mouse.size(), 4u);
    EXPECT_EQ(mouse[0].first, captor);
    // The captor's corner is (0, 0), so its window coordinates equal the screen position, even
    // though they lie outside its 20 x 20 area.
    EXPECT_EQ(mouse[0].second.window, (Point{40, 20})); // relative to the captor
    EXPECT_EQ(mouse[1].first, captor);
    EXPECT_EQ(mouse[1].second.action, SimMouseAction::ButtonDown);
    EXPECT_EQ(mouse[2].first, captor);
    EXPECT_EQ(mouse[2].second.action, SimMouseAction::Move);
    EXPECT_EQ(mouse[3].first, other);
    EXPECT_EQ(mouse[3].second.action, SimMouseAction::ButtonUp);
    EXPECT_EQ(input.Log().back().target, other); // the log names the window under the pointer

    mouse.clear();
    windows.SetMouseCapture(captor);
    // The capture is set again first, to show that destroying the captor clears it and the next
    // move goes by position again.
    windows.DestroyWindow(captor);
    EXPECT_EQ(windows.MouseCapture(), kNoWindow);
    input.UserMovePointer({50, 30});
    ASSERT_EQ(mouse.size(), 1u);
    EXPECT_EQ(mouse[0].first, other);
}
