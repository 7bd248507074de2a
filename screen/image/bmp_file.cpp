/*
 * Converts between images and BMP file bytes. Encoding only puts a file header before the image's
 * block, which already has the layout a BMP file needs; decoding passes through a platform bitmap,
 * so the checks of both ReadBmpFile and FromBitmap apply.
 */
#include "screen/image/bmp_file.h"

#include "screen/image/bmp_reader.h"
#include "screen/image/little_endian.h"

#include <cstring>
#include <limits>

namespace screen {

std::vector<std::uint8_t> EncodeBmp(const CxImage& image) {
    if (!image.IsValid()) {
        return {};
    }
    const std::span<const std::uint8_t> block = image.Block();
    if (block.size() > std::numeric_limits<std::uint32_t>::max() - kBmpFileHeaderSize) {
        return {}; // the file header could not state the size
    }
    std::vector<std::uint8_t> file(kBmpFileHeaderSize + block.size());
    PutU16(file.data(), 0x4D42); // "BM"
    PutU32(file.data() + 2, static_cast<std::uint32_t>(file.size()));
    PutU16(file.data() + 6, 0);
    PutU16(file.data() + 8, 0);
    // An 8-bit image gives 14 + 40 + 4 x 256 = 1078, a 24-bit one 54.
    PutU32(file.data() + 10, kBmpFileHeaderSize + CxImage::kHeaderSize + 4 * image.PaletteSize());
    std::memcpy(file.data() + kBmpFileHeaderSize, block.data(), block.size());
    return file;
}

CxImage DecodeBmp(std::span<const std::uint8_t> file) {
    platform::Bitmap bitmap;
    if (!ReadBmpFile(file, bitmap)) {
        return {};
    }
    return CxImage::FromBitmap(bitmap);
}

} // namespace screen
