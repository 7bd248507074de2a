#pragma once

#include "platform/bitmap.h"
#include "platform/types.h"

#include <cstdint>

// What the test window shows, shared by the window program that paints it and the tests that
// check the screen: both compute the same pixels from the same code.
namespace win32test {

constexpr char kWindowClass[] = "TolvinTestWindow";
constexpr char kChildClass[] = "TolvinTestChild";

// The client area's size, and where the window asks to be placed on the screen.
constexpr std::int32_t kClientWidth = 400;
constexpr std::int32_t kClientHeight = 300;
constexpr platform::Point kRequestedPosition{100, 120};

// The child window, in the main window's client coordinates. It paints its part of the same
// picture, so the client area looks the same with or without it.
constexpr platform::Rect kChildRect{312, 16, 376, 64};

// Where the sprite sits in the client area, and its size.
constexpr platform::Point kSpriteOrigin{150, 180};
constexpr std::int32_t kSpriteWidth = 12;
constexpr std::int32_t kSpriteHeight = 9;

// The bitmap resources of the test driver: the sprite at 24 bits and with a palette of 8 bits.
constexpr std::uint32_t kSpriteResource = 101;
constexpr std::uint32_t kPalettedSpriteResource = 102;

// The sprite: a small picture of a few pure colours, 24-bit colours, rows top-down.
platform::Bitmap TestSprite();

// The colour at client point (x, y): a gradient in which no two pixels of a 512 x 512 area are
// alike (red = x, green = y, blue from the 256-pixel block), with the sprite drawn over it.
platform::Colour TestPictureAt(std::int32_t x, std::int32_t y);

// The picture of the client area from (left, top), width x height pixels, as 24-bit colours.
platform::Bitmap TestPicture(std::int32_t left, std::int32_t top, std::int32_t width,
                             std::int32_t height);

} // namespace win32test
