#pragma once

#include "screen/image/cx_image.h"
#include "tools/art/canvas.h"

namespace art {

// The canvas laid over an opaque background, as a 24-bit image.
screen::CxImage ToOpaqueImage(const Canvas& canvas, const Rgba& background);

// The canvas as a 24-bit image for transparent drawing, where pure white (255, 255, 255) is
// see-through: fully transparent pixels become pure white, the others are laid over `matte` (the
// colour the picture is expected to stand on, so that soft edges blend into it), and an opaque
// result that happens to be pure white is moved to (254, 254, 254) so that it stays visible.
screen::CxImage ToKeyedImage(const Canvas& canvas, const Rgba& matte);

// The image's pixels as an opaque canvas, for looking at a finished bitmap.
Canvas FromImage(const screen::CxImage& image);

} // namespace art
