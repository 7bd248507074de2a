#pragma once

#include "platform/bitmap.h"
#include "platform/types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace platform::sim {

// Draws a window's content into `canvas`, which has the window's outer size, holds 24-bit
// colours and arrives filled with the window's background colour.
using SimPainter = std::function<void(Bitmap& canvas)>;

// A painter that shows a fixed picture of 24-bit colours at the window's top-left corner; what
// it does not cover keeps the background, what does not fit is cut off.
inline SimPainter ShowPicture(Bitmap picture) {
    return [picture = std::move(picture)](Bitmap& canvas) {
        if (picture.IsEmpty() ||
            picture.pixels.size() < static_cast<std::size_t>(picture.width) *
                                        static_cast<std::size_t>(picture.height)) {
            return; // nothing, or not a whole picture
        }
        const std::int32_t width = std::min(picture.width, canvas.width);
        const std::int32_t height = std::min(picture.height, canvas.height);
        for (std::int32_t y = 0; y < height; ++y) {
            const auto* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
            std::copy(row, row + width,
                      canvas.pixels.begin() + static_cast<std::ptrdiff_t>(y) * canvas.width);
        }
    };
}

enum class SimMouseAction { Move, ButtonDown, ButtonUp };

// A mouse message as the window under the pointer receives it.
struct SimMouseMessage {
    SimMouseAction action = SimMouseAction::Move;
    // The logical button for ButtonDown and ButtonUp: 0 primary, 1 secondary, 2 middle. With
    // swapped buttons the physical right button is the primary one.
    int button = 0;
    Point screen;
    Point window; // relative to the top-left corner of the window's outer rectangle
};

// A key message as the foreground window receives it.
struct SimKeyMessage {
    std::uint16_t virtualKey = 0;
    bool down = true;
};

using SimMouseHandler = std::function<void(const SimMouseMessage&)>;
using SimKeyHandler = std::function<void(const SimKeyMessage&)>;
// Told the window's new outer rectangle, in screen coordinates, after a move or resize.
using SimMoveHandler = std::function<void(const Rect& screenRect)>;

// Everything a simulated window is made of.
struct SimWindowOptions {
    std::string className;
    std::string title;
    // A top-level window's outer rectangle in screen coordinates; a child's relative to the
    // top-left corner of its parent's outer rectangle, so that it moves with the parent.
    Rect rect;
    WindowHandle parent = kNoWindow;
    bool visible = true;
    bool minimised = false;
    bool topMost = false;
    Colour background = 0;
    SimPainter painter;
    SimMouseHandler onMouse;
    SimKeyHandler onKey;
    SimMoveHandler onMoved;
};

} // namespace platform::sim
