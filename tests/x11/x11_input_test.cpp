// Synthetic input through XTest on a private Xvfb with openbox: where the pointer lands, which
// events the window under it receives, key presses in the focused window, and the state of
// buttons and keys.

#include "platform/normalised_coordinates.h"
#include "tests/x11/x11_test_fixture.h"

#include <X11/keysym.h>
#include <array>
#include <utility>
#include <vector>

namespace x11test {
namespace {

using platform::KeyInput;
using platform::kKeyStateDown;
using platform::kKeyUp;
using platform::MouseInput;
using platform::Point;

constexpr int kVkAdd = 0x6B;
constexpr int kVkOemPlus = 0xBB;

class InputX11Test : public OnPrivateDisplay<true> {
protected:
    MouseInput AbsoluteMove(int x, int y) {
        MouseInput move;
        move.dx = platform::NormalisedFromPixel(x, PrivateDisplay::kWidth);
        move.dy = platform::NormalisedFromPixel(y, PrivateDisplay::kHeight);
        move.flags = platform::kMouseMove | platform::kMouseAbsolute;
        return move;
    }

    static MouseInput Buttons(std::uint32_t flags) {
        MouseInput record;
        record.flags = flags;
        return record;
    }

    // The next event of `type` for `window` on the test's connection, waiting a little.
    bool NextEvent(Window window, int type, XEvent& event) {
        return WaitFor(display,
                       [&] { return XCheckTypedWindowEvent(display, window, type, &event); });
    }

    std::unique_ptr<TestWindow> InputWindow(long mask) {
        auto window = MakeTopLevel(300, 200, 460, 410);
        window->SelectInput(mask);
        EXPECT_TRUE(window->Map(true));
        return window;
    }
};

// Swaps the primary and secondary buttons for one test, as a left-handed user does, and
// restores the mapping afterwards.
class LeftHandedPointer {
public:
    explicit LeftHandedPointer(Display* display) : display_(display) {
        count_ = XGetPointerMapping(display_, original_.data(), static_cast<int>(original_.size()));
    }
    ~LeftHandedPointer() {
        XSetPointerMapping(display_, original_.data(), count_);
        XSync(display_, False);
    }
    // The server wants a map of all its buttons.
    bool Swap() {
        std::array<unsigned char, 256> swapped = original_;
        if (count_ < 3) {
            return false;
        }
        std::swap(swapped[0], swapped[2]);
        const int result = XSetPointerMapping(display_, swapped.data(), count_);
        XSync(display_, False);
        return result == MappingSuccess;
    }

private:
    Display* display_;
    std::array<unsigned char, 256> original_{};
    int count_ = 0;
};

TEST_F(InputX11Test, AbsoluteMovesLandOnEveryColumnAndRow) {
    Point at;
    for (int x = 0; x < PrivateDisplay::kWidth; ++x) {
        ASSERT_TRUE(input->SendMouseInput(AbsoluteMove(x, 517)));
        ASSERT_TRUE(input->CursorPos(at));
        ASSERT_EQ(at, (Point{x, 517}));
    }
    for (int y = 0; y < PrivateDisplay::kHeight; ++y) {
        ASSERT_TRUE(input->SendMouseInput(AbsoluteMove(333, y)));
        ASSERT_TRUE(input->CursorPos(at));
        ASSERT_EQ(at, (Point{333, y}));
    }
    // The ends of the normalised range are the screen's first and last pixels.
    MouseInput corner;
    corner.dx = 65535;
    corner.dy = 65535;
    corner.flags = platform::kMouseMove | platform::kMouseAbsolute;
    ASSERT_TRUE(input->SendMouseInput(corner));
    ASSERT_TRUE(input->CursorPos(at));
    EXPECT_EQ(at, (Point{PrivateDisplay::kWidth - 1, PrivateDisplay::kHeight - 1}));
}

TEST_F(InputX11Test, SetCursorPosClampsToTheScreen) {
    EXPECT_EQ(input->ScreenWidth(), PrivateDisplay::kWidth);
    EXPECT_EQ(input->ScreenHeight(), PrivateDisplay::kHeight);
    Point at;
    ASSERT_TRUE(input->SetCursorPos({-5, 5000}));
    ASSERT_TRUE(input->CursorPos(at));
    EXPECT_EQ(at, (Point{0, PrivateDisplay::kHeight - 1}));
    ASSERT_TRUE(input->SetCursorPos({640, 480}));
    ASSERT_TRUE(input->CursorPos(at));
    EXPECT_EQ(at, (Point{640, 480}));
}

TEST_F(InputX11Test, SwappedButtonsPressThePhysicalButton) {
    auto window = InputWindow(ButtonPressMask | ButtonReleaseMask);
    const Point inside = window->InsideOrigin();
    LeftHandedPointer mapping(display);
    EXPECT_FALSE(input->ButtonsSwapped());
    ASSERT_TRUE(mapping.Swap());
    EXPECT_TRUE(input->ButtonsSwapped());

    // The physical left button, which the left-handed mapping makes the logical button 3.
    ASSERT_TRUE(input->SendMouseInput(AbsoluteMove(inside.x + 10, inside.y + 10)));
    ASSERT_TRUE(input->SendMouseInput(Buttons(platform::kMouseLeftDown)));
    EXPECT_TRUE(WaitFor(
        display, [&] { return input->AsyncKeyState(platform::kVkLeftButton) == kKeyStateDown; }));
    EXPECT_EQ(input->AsyncKeyState(platform::kVkRightButton), 0);
    ASSERT_TRUE(input->SendMouseInput(Buttons(platform::kMouseLeftUp)));
    XEvent event{};
    ASSERT_TRUE(NextEvent(window->Id(), ButtonPress, event));
    EXPECT_EQ(event.xbutton.button, static_cast<unsigned int>(Button3));
}

TEST_F(InputX11Test, KeysReachTheForegroundWindow) {
    auto window = InputWindow(KeyPressMask | KeyReleaseMask);
    ASSERT_TRUE(windows->SetForegroundWindow(window->Handle()));
    ASSERT_TRUE(WaitFor(display, [&] {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return focus == window->Id();
    }));

    // The zoom reset: Control down, 0 down, 0 up, Control up.
    ASSERT_TRUE(input->SendKeyInput(KeyInput{platform::kVkControl, 0}));
    EXPECT_EQ(input->AsyncKeyState(platform::kVkControl), kKeyStateDown);
    ASSERT_TRUE(input->SendKeyInput(KeyInput{platform::kVkDigit0, 0}));
    EXPECT_EQ(input->AsyncKeyState(platform::kVkDigit0), kKeyStateDown);
    ASSERT_TRUE(input->SendKeyInput(KeyInput{platform::kVkDigit0, kKeyUp}));
    ASSERT_TRUE(input->SendKeyInput(KeyInput{platform::kVkControl, kKeyUp}));
    EXPECT_EQ(input->AsyncKeyState(platform::kVkControl), 0);
    EXPECT_EQ(input->AsyncKeyState(platform::kVkDigit0), 0);

    XEvent event{};
    ASSERT_TRUE(NextEvent(window->Id(), KeyPress, event));
    EXPECT_EQ(XLookupKeysym(&event.xkey, 0), static_cast<KeySym>(XK_Control_L));
    ASSERT_TRUE(NextEvent(window->Id(), KeyPress, event));
    EXPECT_EQ(XLookupKeysym(&event.xkey, 0), static_cast<KeySym>(XK_0));
    EXPECT_NE(event.xkey.state & ControlMask, 0u);
    ASSERT_TRUE(NextEvent(window->Id(), KeyRelease, event));
    EXPECT_EQ(XLookupKeysym(&event.xkey, 0), static_cast<KeySym>(XK_0));
    ASSERT_TRUE(NextEvent(window->Id(), KeyRelease, event));
    EXPECT_EQ(XLookupKeysym(&event.xkey, 0), static_cast<KeySym>(XK_Control_L));

    // The keys that zoom in: + of the keypad and the '=' / '+' key; and a letter key.
    struct Case {
        int virtualKey;
        KeySym symbol;
    };
    for (const Case& c : {Case{kVkAdd, XK_KP_Add}, Case{kVkOemPlus, XK_equal}, Case{'A', XK_a}}) {
        ASSERT_TRUE(input->SendKeyInput(KeyInput{static_cast<std::uint16_t>(c.virtualKey), 0}));
        ASSERT_TRUE(
            input->SendKeyInput(KeyInput{static_cast<std::uint16_t>(c.virtualKey), kKeyUp}));
        ASSERT_TRUE(NextEvent(window->Id(), KeyPress, event));
        EXPECT_EQ(XLookupKeysym(&event.xkey, 0), c.symbol) << c.virtualKey;
    }

    // Codes without a key: nothing is sent.
    for (const int virtualKey : {0x00, 0x07, platform::kVkLeftButton, 0xFF}) {
        EXPECT_FALSE(input->SendKeyInput(KeyInput{static_cast<std::uint16_t>(virtualKey), 0}));
        EXPECT_EQ(input->AsyncKeyState(virtualKey), 0);
    }
    EXPECT_FALSE(XCheckTypedWindowEvent(display, window->Id(), KeyPress, &event));
}

} // namespace
} // namespace x11test
