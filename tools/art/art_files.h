#pragma once

#include "tools/art/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// One picture of the program's resources: its file name, how it looks (for previews) and the
// file's bytes.
struct ArtFile {
    std::string name;
    Canvas picture;
    std::vector<std::uint8_t> bytes;
};

// Every picture that resources/ui holds, drawn afresh: the skin 156, the button faces 138 to
// 155 and 159 to 164, the arrow marker 158, and the icons 128, 133 and 134 both as icon files
// and as 24-bit bitmaps. Always the same bytes.
std::vector<ArtFile> DrawAllArt();

// The main window as the pictures compose it, expanded, with the buttons' normal faces in their
// sockets and the marker on the display: for looking at, not a resource.
Canvas DrawWindowPreview();

} // namespace art
