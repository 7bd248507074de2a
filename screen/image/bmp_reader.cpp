/*
 * Turns the bytes of a BMP file into a platform bitmap holding one 32-bit value per pixel, top row
 * first. The header fields are checked first, then the palette and pixel ranges against the file's
 * size, and only then is memory taken and filled, so the copying loops need no bounds checks of
 * their own. Sizes and offsets are worked out in 64 bits because sums and products of the file's
 * 32-bit fields could wrap. The result is built in a local bitmap and moved out last, so a failure
 * leaves the caller's bitmap empty.
 */
#include "screen/image/bmp_reader.h"

#include <cstddef>
#include <limits>
#include <new>

namespace screen {

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;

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

// BITMAPINFOHEADER and its successors (V2, V3, V4, V5): the first 40 bytes mean the same.
bool IsInfoHeaderSize(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// The value of pixel x of a packed row of the given depth.
std::uint32_t PixelOfRow(const std::uint8_t* row, std::uint32_t x, std::uint32_t bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1:
        // The leftmost pixel is the top bit: x = 10 takes byte 1, shifted right by 7 - 2 = 5.
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    case 8:
        return row[x];
    default: {
        const std::uint8_t* pixel = row + std::size_t{x} * (bitsPerPixel / 8);
        // The bytes lie as blue, green, red; the fourth byte of a 32-bit pixel is ignored.
        return platform::MakeColour(pixel[2], pixel[1], pixel[0]);
    }
    }
}

} // namespace

bool ReadBmpFile(std::span<const std::uint8_t> file, platform::Bitmap& out) {
    out = platform::Bitmap{};
    const std::uint64_t fileSize = file.size();
    // These 54 bytes cover every header field read below, before the header's own size is known.
    if (fileSize < kFileHeaderSize + 40 || GetU16(file.data()) != 0x4D42) { // "BM"
        return false;
    }
    const std::uint8_t* info = file.data() + kFileHeaderSize;
    const std::uint64_t pixelOffset = GetU32(file.data() + 10);
    const std::uint32_t headerSize = GetU32(info);
    if (!IsInfoHeaderSize(headerSize) || kFileHeaderSize + headerSize > fileSize) {
        return false;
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
        return false;
    }
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
        bitsPerPixel != 32) {
        return false;
    }
    const bool topDown = signedHeight < 0;
    const auto height = static_cast<std::uint32_t>(topDown ? -signedHeight : signedHeight);
    // Checked before any allocation; it also keeps stride x height below within 64 bits.
    if (std::uint64_t{static_cast<std::uint32_t>(width)} * height > kMaxBmpPixels) {
        return false;
    }

    // The palette follows the header; a 24- or 32-bit file may carry one too, which is skipped.
    std::uint64_t paletteEntries = 0;
    if (bitsPerPixel <= 8) {
        // A count of 0 stands for the full palette, 16 entries at 4 bits.
        paletteEntries = coloursUsed == 0 ? (1u << bitsPerPixel) : coloursUsed;
        if (paletteEntries > (1u << bitsPerPixel)) {
            return false;
        }
    }
    const std::uint64_t paletteOffset = kFileHeaderSize + headerSize;
    // Together with the check of pixelOffset against the file size below, this puts the whole
    // palette inside the file.
    if (paletteOffset + 4 * paletteEntries > pixelOffset) {
        return false;
    }
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes.
    const std::uint64_t stride =
        ((std::uint64_t{static_cast<std::uint32_t>(width)} * bitsPerPixel + 31) / 32) * 4;
    // The offset is tested first so that the subtraction cannot wrap.
    if (pixelOffset > fileSize || stride * height > fileSize - pixelOffset) {
        return false;
    }

    platform::Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = static_cast<std::int32_t>(height);
    bitmap.bitsPerPixel = static_cast<std::int32_t>(bitsPerPixel);
    try {
        bitmap.pixels.resize(static_cast<std::size_t>(width) * height);
        bitmap.palette.resize(static_cast<std::size_t>(paletteEntries));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::size_t i = 0; i < bitmap.palette.size(); ++i) {
        const std::uint8_t* entry = file.data() + paletteOffset + 4 * i;
        bitmap.palette[i] = platform::MakeColour(entry[2], entry[1], entry[0]);
    }
    const std::uint8_t* pixels = file.data() + pixelOffset;
    std::uint32_t* target = bitmap.pixels.data();
    for (std::uint32_t y = 0; y < height; ++y) {
        // The file's rows run bottom-up unless the height is negative.
        const std::uint8_t* row = pixels + stride * (topDown ? y : height - 1 - y);
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(width); ++x) {
            *target++ = PixelOfRow(row, x, bitsPerPixel);
        }
    }
    out = std::move(bitmap);
    return true;
}

} // namespace screen
