#pragma once

#include "tools/art/canvas.h"

namespace art {

// The application icon at 48 x 48, 32 x 32 and 16 x 16: an orange tile with a bingo card whose
// diagonal is marked. Transparent around the tile.
Canvas DrawAppIcon(int size);
// A red "play" triangle, 16 x 16, for the button that tries the start-up sound.
Canvas DrawPlayIcon();
// An open manila folder, 16 x 16, for the button that browses for the sound file.
Canvas DrawFolderIcon();

} // namespace art
