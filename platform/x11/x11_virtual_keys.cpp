#include "platform/x11/x11_virtual_keys.h"

#include <X11/keysym.h>

namespace platform::x11 {

namespace {

// The Windows codes without a character of their own.
constexpr int kVkBack = 0x08;
constexpr int kVkTab = 0x09;
constexpr int kVkReturn = 0x0D;
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkMenu = 0x12; // Alt
constexpr int kVkEscape = 0x1B;
constexpr int kVkSpace = 0x20;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;
constexpr int kVkNumpad0 = 0x60;
constexpr int kVkNumpad9 = 0x69;
constexpr int kVkAdd = 0x6B;      // + of the numeric keypad
constexpr int kVkSubtract = 0x6D; // - of the numeric keypad
constexpr int kVkF1 = 0x70;
constexpr int kVkF12 = 0x7B;
constexpr int kVkLeftShift = 0xA0;
constexpr int kVkRightShift = 0xA1;
constexpr int kVkLeftControl = 0xA2;
constexpr int kVkRightControl = 0xA3;
constexpr int kVkLeftMenu = 0xA4;
constexpr int kVkRightMenu = 0xA5;
constexpr int kVkOemPlus = 0xBB;  // the '=' / '+' key of the main keyboard
constexpr int kVkOemMinus = 0xBD; // the '-' / '_' key of the main keyboard

} // namespace

std::vector<KeySym> KeySymsOfVirtualKey(int virtualKey) {
    if (virtualKey >= '0' && virtualKey <= '9') {
        return {static_cast<KeySym>(XK_0 + (virtualKey - '0'))};
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return {static_cast<KeySym>(XK_a + (virtualKey - 'A'))};
    }
    if (virtualKey >= kVkNumpad0 && virtualKey <= kVkNumpad9) {
        return {static_cast<KeySym>(XK_KP_0 + (virtualKey - kVkNumpad0))};
    }
    if (virtualKey >= kVkF1 && virtualKey <= kVkF12) {
        return {static_cast<KeySym>(XK_F1 + (virtualKey - kVkF1))};
    }
    switch (virtualKey) {
    case kVkBack:
        return {XK_BackSpace};
    case kVkTab:
        return {XK_Tab};
    case kVkReturn:
        return {XK_Return};
    case kVkShift:
        return {XK_Shift_L, XK_Shift_R};
    case kVkControl:
        return {XK_Control_L, XK_Control_R};
    case kVkMenu:
        return {XK_Alt_L, XK_Alt_R};
    case kVkEscape:
        return {XK_Escape};
    case kVkSpace:
        return {XK_space};
    case kVkLeft:
        return {XK_Left};
    case kVkUp:
        return {XK_Up};
    case kVkRight:
        return {XK_Right};
    case kVkDown:
        return {XK_Down};
    case kVkAdd:
        return {XK_KP_Add};
    case kVkSubtract:
        return {XK_KP_Subtract};
    case kVkLeftShift:
        return {XK_Shift_L};
    case kVkRightShift:
        return {XK_Shift_R};
    case kVkLeftControl:
        return {XK_Control_L};
    case kVkRightControl:
        return {XK_Control_R};
    case kVkLeftMenu:
        return {XK_Alt_L};
    case kVkRightMenu:
        return {XK_Alt_R};
    case kVkOemPlus:
        return {XK_equal};
    case kVkOemMinus:
        return {XK_minus};
    default:
        return {};
    }
}

} // namespace platform::x11
