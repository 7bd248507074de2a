#include "tests/win32/screenshot_file.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace win32test {

namespace {

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

} // namespace

bool WriteScreenshot(const std::string& path, const platform::Bitmap& picture) {
    if (picture.IsEmpty() ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        return false;
    }
    const auto width = static_cast<std::uint32_t>(picture.width);
    const auto height = static_cast<std::uint32_t>(picture.height);
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = stride * height;
    std::vector<std::uint8_t> file;
    file.push_back('B');
    file.push_back('M');
    PutLittleEndian(file, 14 + 40 + pixelBytes, 4); // file size
    PutLittleEndian(file, 0, 4);                    // two reserved words
    PutLittleEndian(file, 14 + 40, 4);              // offset of the pixels
    PutLittleEndian(file, 40, 4);                   // BITMAPINFOHEADER
    PutLittleEndian(file, width, 4);
    PutLittleEndian(file, height, 4); // bottom-up
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 24, 2);
    PutLittleEndian(file, 0, 4); // no compression
    PutLittleEndian(file, pixelBytes, 4);
    PutLittleEndian(file, 3780, 4);
    PutLittleEndian(file, 3780, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 0, 4);
    const bool indexed = picture.bitsPerPixel <= 8;
    for (std::uint32_t row = height; row-- > 0;) {
        for (std::uint32_t x = 0; x < width; ++x) {
            platform::Colour colour = picture.pixels[static_cast<std::size_t>(row) * width + x];
            if (indexed) {
                colour = colour < picture.palette.size() ? picture.palette[colour] : 0;
            }
            file.push_back(platform::BlueOf(colour));
            file.push_back(platform::GreenOf(colour));
            file.push_back(platform::RedOf(colour));
        }
        file.resize(file.size() + (stride - width * 3), 0);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

} // namespace win32test
