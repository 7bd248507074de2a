#pragma once

// Windows virtual-key codes as X key symbols.
//
// A virtual key names a key of the keyboard, not a character: the digit keys are '0' to '9',
// the letter keys 'A' to 'Z' (the unshifted key), VK_OEM_PLUS is the key that carries '=' and
// '+' on a US keyboard. An X key symbol names what a key produces; the keyboard's mapping tells
// which key code produces it, and XTest presses key codes.

#include <X11/X.h>
#include <vector>

namespace platform::x11 {

// The key symbols of the keys that a virtual key stands for, the one to press first: both
// Control keys for VK_CONTROL, and so on. Empty for a code without a key on X (mouse buttons
// included).
std::vector<KeySym> KeySymsOfVirtualKey(int virtualKey);

} // namespace platform::x11
