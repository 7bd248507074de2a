#pragma once

#include "platform/bitmap.h"

#include <string>

namespace win32test {

// Writes the picture as a 24-bit BMP file for a person to open (palettised pictures through
// their palette). False when the picture is empty or the file cannot be written.
bool WriteScreenshot(const std::string& path, const platform::Bitmap& picture);

} // namespace win32test
