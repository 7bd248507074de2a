#include "tests/web/png_file.h"

#include <cstdio>
#include <png.h>

namespace webtest {

bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rows;
    rows.reserve(pixels.size() * 3);
    for (const std::uint32_t pixel : pixels) {
        rows.push_back(static_cast<png_byte>(pixel));
        rows.push_back(static_cast<png_byte>(pixel >> 8));
        rows.push_back(static_cast<png_byte>(pixel >> 16));
    }
    return png_image_write_to_file(&image, path.c_str(), 0, rows.data(), 0, nullptr) != 0;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels) {
    width = 0;
    height = 0;
    pixels.clear();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rows(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i + 2 < rows.size(); i += 3) {
        pixels.push_back(std::uint32_t{rows[i]} | std::uint32_t{rows[i + 1]} << 8 |
                         std::uint32_t{rows[i + 2]} << 16);
    }
    return true;
}

} // namespace webtest
