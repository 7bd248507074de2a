#pragma once

#include "input/random_source.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/types.h"
#include "platform/window_system.h"

#include <cstdint>

namespace input {

// Logical mouse buttons. With swapped buttons the primary one is the physical right button.
constexpr int kPrimaryButton = 0;
constexpr int kSecondaryButton = 1;
constexpr int kMiddleButton = 2;

// Plays the user's hand: moves the real pointer and presses its buttons through the system's
// synthetic input, one event at a time, and tells whether the user holds a button down. The
// waits of a click block the calling thread on the clock.
class MouseAutomation {
public:
    MouseAutomation(platform::Input& input, platform::WindowSystem& windows, platform::Clock& clock,
                    RandomSource& random);

    // Sends one absolute move that puts the pointer on the screen pixel (x, y); points off the
    // screen end on its nearest edge. False when the system refused the event.
    bool MoveMouseAbsolute(std::int32_t x, std::int32_t y);

    // Clicks a random point of the rectangle, given in the window's coordinates: from (left,
    // top) up to (right - 1, bottom - 1); a side of no length gives its first coordinate. The
    // button (kPrimaryButton, kSecondaryButton, kMiddleButton; other values act as the
    // secondary one) keeps its logical meaning with swapped buttons. The pointer is moved,
    // settles for settleDelayMs, the button is pressed for 8 to 15 ms (twice, 10 ms apart, for
    // a double click) and, with restoreCursor, goes back where it was after restoreDelayMs.
    // False, with nothing sent, when the window no longer exists; false too when the system
    // refused the move or a press (input blocked by a program of higher integrity): then no
    // click reached the window, and after a refused move no button is pressed at all. Nothing
    // is pressed either (false) when the window closed while the pointer moved to it, when the
    // pointer did not reach the target (it lies off the screen) or when another window lies
    // over it there.
    bool MouseClick(platform::WindowHandle window, std::int32_t left, std::int32_t top,
                    std::int32_t right, std::int32_t bottom, int button, bool restoreCursor,
                    bool doubleClick, std::uint32_t restoreDelayMs, std::uint32_t settleDelayMs);

    // MouseClick without the double click.
    bool ClickInRect(platform::WindowHandle window, std::int32_t left, std::int32_t top,
                     std::int32_t right, std::int32_t bottom, int button, bool restoreCursor,
                     std::uint32_t restoreDelayMs, std::uint32_t settleDelayMs);

    // Moves the pointer to a point of the window and, with restoreCursor, back where it was
    // after delayMs. False, with nothing sent, when the window no longer exists.
    bool MoveMouseTo(platform::WindowHandle window, std::int32_t x, std::int32_t y,
                     bool restoreCursor, std::uint32_t delayMs);

    // Whether the user holds the primary (secondary false) or the secondary button down at
    // this moment; asks without waiting and without taking any event.
    bool IsMouseButtonDown(bool secondary);

private:
    // Sends a button's down event, holds it for a random 8 to 15 ms, and sends its up event.
    // False when either was refused; after a refused down no up is sent.
    bool Press(std::uint32_t downFlag, std::uint32_t upFlag);
    bool SendButtonEvent(std::uint32_t flag);

    platform::Input& input_;
    platform::WindowSystem& windows_;
    platform::Clock& clock_;
    RandomSource& random_;
};

} // namespace input
