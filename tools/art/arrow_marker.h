#pragma once

#include "tools/art/canvas.h"

namespace art {

// The hint marker: a red arrow pointing down, 23 x 23, on pure white, which transparent drawing
// leaves out. Its outer edge is crisp, so that no pale pink fringe survives the white key.
// Opaque.
Canvas DrawArrowMarker();

} // namespace art
