#pragma once

#include "platform/bitmap.h"

#include <string>

namespace win32test {

// Writes the picture for a person to open: as an 8-bit RGB PNG file when `path` ends in ".png",
// else as a 24-bit BMP file (palettised pictures through their palette). False when the picture
// is empty or the file cannot be written.
bool WriteScreenshot(const std::string& path, const platform::Bitmap& picture);

} // namespace win32test
