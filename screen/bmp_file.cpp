#include "screen/bmp_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace screen {

namespace {

std::uint32_t GetU16(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8);
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

std::int32_t GetI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(GetU32(p));
}

void PutU16(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// BITMAPINFOHEADER and its successors (V2, V3, V4, V5): the first 40 bytes mean the same.
bool IsInfoHeaderSize(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

} // namespace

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
    PutU32(file.data() + 10, kBmpFileHeaderSize + CxImage::kHeaderSize + 4 * image.PaletteSize());
    std::memcpy(file.data() + kBmpFileHeaderSize, block.data(), block.size());
    return file;
}

CxImage DecodeBmp(std::span<const std::uint8_t> file) {
    const std::uint64_t fileSize = file.size();
    if (fileSize < kBmpFileHeaderSize + CxImage::kHeaderSize || GetU16(file.data()) != 0x4D42) {
        return {};
    }
    const std::uint8_t* info = file.data() + kBmpFileHeaderSize;
    const std::uint64_t pixelOffset = GetU32(file.data() + 10);
    const std::uint32_t headerSize = GetU32(info);
    if (!IsInfoHeaderSize(headerSize) || kBmpFileHeaderSize + headerSize > fileSize) {
        return {};
    }
    const std::int32_t width = GetI32(info + 4);
    const std::int32_t signedHeight = GetI32(info + 8);
    const std::uint32_t planes = GetU16(info + 12);
    const std::uint32_t bitsPerPixel = GetU16(info + 14);
    const std::uint32_t compression = GetU32(info + 16);
    const std::uint32_t coloursUsed = GetU32(info + 32);
    if (width <= 0 || signedHeight == 0 ||
        signedHeight == std::numeric_limits<std::int32_t>::min() || planes != 1 ||
        compression != 0) {
        return {};
    }
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
        bitsPerPixel != 32) {
        return {};
    }
    const bool topDown = signedHeight < 0;
    const auto height = static_cast<std::uint32_t>(topDown ? -signedHeight : signedHeight);

    // The palette follows the header; a 24- or 32-bit file may carry one too, which is skipped.
    std::uint64_t paletteEntries = 0;
    if (bitsPerPixel <= 8) {
        paletteEntries = coloursUsed == 0 ? (1u << bitsPerPixel) : coloursUsed;
        if (paletteEntries > (1u << bitsPerPixel)) {
            return {};
        }
    }
    const std::uint64_t paletteOffset = kBmpFileHeaderSize + headerSize;
    if (paletteOffset + 4 * paletteEntries > pixelOffset) {
        return {};
    }
    const std::uint64_t sourceStride = CxImage::StrideFor(std::uint32_t(width), bitsPerPixel);
    if (pixelOffset > fileSize || sourceStride * height > fileSize - pixelOffset) {
        return {};
    }

    CxImage image;
    if (!image.Create(static_cast<std::uint32_t>(width), height,
                      bitsPerPixel == 32 ? 24 : bitsPerPixel)) {
        return {};
    }
    for (std::uint32_t i = 0; i < paletteEntries; ++i) {
        const std::uint8_t* entry = file.data() + paletteOffset + 4 * i;
        image.SetPaletteColour(i, platform::MakeColour(entry[2], entry[1], entry[0]));
    }
    const std::uint8_t* pixels = file.data() + pixelOffset;
    for (std::uint32_t y = 0; y < height; ++y) {
        // The file's rows run bottom-up unless the height is negative.
        const std::uint8_t* source = pixels + sourceStride * (topDown ? y : height - 1 - y);
        std::uint8_t* target = image.Row(y);
        if (bitsPerPixel == 32) {
            for (std::uint32_t x = 0; x < std::uint32_t(width); ++x) {
                std::memcpy(target + 3 * x, source + 4 * x, 3);
            }
        } else {
            std::memcpy(target, source, image.Stride());
        }
    }
    return image;
}

} // namespace screen
