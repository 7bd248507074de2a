#pragma once

#include "tools/art/canvas.h"

namespace art {

// The main window's skin, 227 x 328: the display frame (labelled DISPLAY) around the panel, the
// dark statistics bar (labelled STATS), four button sockets in two columns and two rows, and the
// orange bar along the bottom that carries the status line and the clock. Opaque.
Canvas DrawSkin();

} // namespace art
