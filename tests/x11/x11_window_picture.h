#pragma once

#include "platform/types.h"

#include <X11/Xlib.h>
#include <functional>

namespace x11test {

// The pixel value of a colour on a 24-bit true-colour screen (red, green, blue from high to low).
unsigned long PixelOf(platform::Colour colour);

// Gives the window, whose inside is width x height pixels, a background picture with the colour
// `colourAt` gives each pixel. The server paints it itself on every expose, so the window shows
// the picture without a client drawing it.
void SetBackgroundPicture(Display* display, Window window, unsigned int width, unsigned int height,
                          const std::function<platform::Colour(int x, int y)>& colourAt);

} // namespace x11test
