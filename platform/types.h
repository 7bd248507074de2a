#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

// A point in screen or window coordinates (pixels, y downwards).
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle as the desktop reports windows: left, top, right, bottom, where right - left is
// the width. (Whoever treats right and bottom as inclusive says so.)
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    // True when the rectangle covers no pixel (right <= left or bottom <= top).
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // The pixels of the rectangle: left <= x < right and top <= y < bottom.
    bool Contains(Point point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    // Both edges count: left <= x <= right and top <= y <= bottom, for callers that take the
    // right and bottom edges as part of the rectangle.
    bool ContainsInclusive(Point point) const {
        return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
    }
    // The part both rectangles cover; the empty rectangle {} when they do not overlap.
    Rect Intersect(const Rect& other) const {
        const Rect both{std::max(left, other.left), std::max(top, other.top),
                        std::min(right, other.right), std::min(bottom, other.bottom)};
        return both.IsEmpty() ? Rect{} : both;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour as 0x00BBGGRR: red in the low byte, then green, then blue.
using Colour = std::uint32_t;

constexpr Colour MakeColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) |
           (static_cast<Colour>(blue) << 16);
}
constexpr std::uint8_t RedOf(Colour colour) {
    return static_cast<std::uint8_t>(colour);
}
constexpr std::uint8_t GreenOf(Colour colour) {
    return static_cast<std::uint8_t>(colour >> 8);
}
constexpr std::uint8_t BlueOf(Colour colour) {
    return static_cast<std::uint8_t>(colour >> 16);
}

// Identifies a window of the desktop; 0 is no window.
using WindowHandle = std::uintptr_t;
constexpr WindowHandle kNoWindow = 0;

} // namespace platform
