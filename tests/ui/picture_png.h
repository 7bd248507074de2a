#pragma once

#include "platform/bitmap.h"
#include "screen/image/cx_image.h"
#include "tests/web/png_file.h"

#include <string>

namespace uitest {

// Saves a picture as a PNG file, for a person to look at or to compare with later.
inline bool SavePicturePng(const screen::CxImage& picture, const std::string& path) {
    const platform::Bitmap pixels = picture.ToBitmap();
    return webtest::WritePng(path, pixels.width, pixels.height, pixels.pixels);
}

} // namespace uitest
