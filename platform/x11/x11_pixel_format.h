#pragma once

// Between the X screen's pixel values and the program's colours.
//
// On a true-colour screen (the usual 24 bits) a pixel value holds red, green and blue in bit
// fields that the visual's masks describe; a captured picture becomes colours, like a 24-bit
// device-independent bitmap on Windows. On a screen of 8 bits or fewer a pixel value is an
// index into the colour map, which plays the part of the palette of a palettised screen.

#include "platform/bitmap.h"
#include "platform/x11/x11_native.h"

#include <X11/Xutil.h>

namespace platform::x11 {

// Whether the screen's pixel values hold colours (TrueColor, DirectColor) rather than colour-map
// indexes.
bool HoldsColours(const X11Connection::Native& x);

// Writes the pixels of `image` into `out` with the image's top-left pixel at (left, top); the
// image must lie within `out`. Colours on a true-colour screen, indexes otherwise.
void CopyImagePixels(const X11Connection::Native& x, XImage& image, Bitmap& out, std::int32_t left,
                     std::int32_t top);

// The colour map of a screen of 8 bits or fewer, one colour per index (2^depth entries).
std::vector<Colour> ScreenPalette(const X11Connection::Native& x);

// The pixel value that shows `colour` on the screen: the nearest one the screen has.
unsigned long PixelValueOf(const X11Connection::Native& x, Colour colour);

// The pixel value of black, what the parts of a capture beyond the screen hold.
unsigned long BlackPixelValue(const X11Connection::Native& x);

} // namespace platform::x11
