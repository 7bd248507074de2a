#include "tests/win32/screenshot_file.h"

#include <algorithm>
#include <cstddef>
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

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The colour of a pixel, through the palette of a palettised picture.
platform::Colour ColourAt(const platform::Bitmap& picture, std::size_t index) {
    const platform::Colour colour = picture.pixels[index];
    if (picture.bitsPerPixel > 8) {
        return colour;
    }
    return colour < picture.palette.size() ? picture.palette[colour] : 0;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// An 8-bit RGB PNG file; its pixels in stored (uncompressed) deflate blocks, which every reader
// takes and which need no compressor.
std::vector<std::uint8_t> PngFile(const platform::Bitmap& picture) {
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    std::vector<std::uint8_t> rows;
    rows.reserve(height * (1 + width * 3));
    for (std::size_t y = 0; y < height; ++y) {
        rows.push_back(0); // no filter
        for (std::size_t x = 0; x < width; ++x) {
            const platform::Colour colour = ColourAt(picture, y * width + x);
            rows.push_back(platform::RedOf(colour));
            rows.push_back(platform::GreenOf(colour));
            rows.push_back(platform::BlueOf(colour));
        }
    }
    std::vector<std::uint8_t> stream{0x78, 0x01};
    constexpr std::size_t kBlock = 65535;
    for (std::size_t at = 0; at < rows.size(); at += kBlock) {
        const std::size_t length = std::min(kBlock, rows.size() - at);
        stream.push_back(at + length == rows.size() ? 1 : 0);
        PutLittleEndian(stream, static_cast<std::uint32_t>(length), 2);
        PutLittleEndian(stream, static_cast<std::uint32_t>(~length & 0xFFFFu), 2);
        stream.insert(stream.end(), rows.begin() + static_cast<std::ptrdiff_t>(at),
                      rows.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : rows) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    PutBigEndian(stream, (b << 16) | a);

    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, not interlaced
    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", stream);
    PutChunk(file, "IEND", {});
    return file;
}

} // namespace

bool WriteScreenshot(const std::string& path, const platform::Bitmap& picture) {
    if (picture.IsEmpty() ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        return false;
    }
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
        return WriteFile(path, PngFile(picture));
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
    for (std::uint32_t row = height; row-- > 0;) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const platform::Colour colour =
                ColourAt(picture, static_cast<std::size_t>(row) * width + x);
            file.push_back(platform::BlueOf(colour));
            file.push_back(platform::GreenOf(colour));
            file.push_back(platform::RedOf(colour));
        }
        file.resize(file.size() + (stride - width * 3), 0);
    }
    return WriteFile(path, file);
}

} // namespace win32test
