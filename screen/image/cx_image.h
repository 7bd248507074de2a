#pragma once

#include "platform/bitmap.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace screen {

// A picture laid out as a device-independent bitmap in one memory block: the 40-byte
// BITMAPINFOHEADER, the palette (2, 16 or 256 entries of blue, green, red, reserved; none at
// 24 bits), then the rows, bottom row first, each padded to a multiple of 4 bytes. A 24-bit
// pixel is blue, green, red; in a 4-bit row the left pixel of a byte is the high half; in a
// 1-bit row the leftmost pixel is the most significant bit.
//
// Coordinates are top-down: (0, 0) is the top-left pixel. An image that could not be created
// is empty (IsValid() false); every operation on it is harmless.
class CxImage {
public:
    static constexpr std::uint32_t kHeaderSize = 40;
    static constexpr std::int32_t kPixelsPerMetre = 3780; // 96 dots per inch
    // Creation fails when width x height x bitsPerPixel / 256 exceeds this.
    static constexpr std::uint64_t kSizeLimit = 256000000;

    CxImage() = default;

    // A new image with every pixel 0 (black, or palette entry 0) and a black palette. bitsPerPixel
    // must be 1, 4, 8 or 24. Returns false, leaving the image empty, when the size is 0, over the
    // size limit, or the memory cannot be had.
    bool Create(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel);

    // A copy of a platform bitmap. The depth is the bitmap's rounded up to 1, 4, 8 or 24, so 16-
    // and 32-bit pictures become 24-bit images; palettised bitmaps keep their palette. Empty when
    // the bitmap is empty, malformed (pixel count, depth) or too large.
    static CxImage FromBitmap(const platform::Bitmap& bitmap);

    // Makes this image a copy of the part of `source` whose top-left pixel is (left, top),
    // width x height pixels, at the source's depth and with its palette. False, leaving this
    // image empty, when that part does not lie wholly within the source.
    bool CopyRegion(const CxImage& source, std::int64_t left, std::int64_t top, std::int64_t width,
                    std::int64_t height);

    // A platform bitmap with a copy of the pixels: colours at 24 bits, palette indexes below.
    platform::Bitmap ToBitmap() const;

    // Whether width x height x bitsPerPixel / 256 exceeds kSizeLimit.
    static bool ExceedsSizeLimit(std::uint64_t width, std::uint64_t height,
                                 std::uint64_t bitsPerPixel);
    // Bytes per row at the given width and depth, padded to 4 bytes.
    static std::uint64_t StrideFor(std::uint64_t width, std::uint64_t bitsPerPixel);

    bool IsValid() const { return !block_.empty(); }
    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    std::uint32_t BitsPerPixel() const { return bitsPerPixel_; }
    std::uint32_t Stride() const { return stride_; }
    // Number of palette entries: 2, 16 or 256, or 0 for a 24-bit image.
    std::uint32_t PaletteSize() const { return paletteSize_; }
    bool IsPalettised() const { return paletteSize_ != 0; }

    // The whole block: header, palette and rows, exactly as a BMP file holds them after its
    // 14-byte file header.
    std::span<const std::uint8_t> Block() const { return {block_.data(), blockSize_}; }
    // The pixel rows as held, bottom row first: Height() x Stride() bytes.
    std::span<const std::uint8_t> Pixels() const;
    std::span<std::uint8_t> Pixels();

    // The bytes of row y, counted from the top. Valid for y < Height(). At least 4 readable
    // bytes follow the start of every pixel, so a 24-bit pixel may be read as 32 bits.
    const std::uint8_t* Row(std::uint32_t y) const;
    std::uint8_t* Row(std::uint32_t y);

    platform::Colour PaletteColour(std::uint32_t index) const;
    void SetPaletteColour(std::uint32_t index, platform::Colour colour);

    // The colour of pixel (x, y); for a palettised image the palette entry that the pixel
    // selects. 0 (black) outside the image.
    platform::Colour GetPixelColour(std::int64_t x, std::int64_t y) const;
    // Sets pixel (x, y): the colour's bytes at 24 bits; for a palettised image the index of
    // the nearest palette entry (NearestIndex). Ignored outside the image.
    void SetPixelColour(std::int64_t x, std::int64_t y, platform::Colour colour);

    // The palette index held by pixel (x, y) of a palettised image; 0 otherwise or outside.
    std::uint32_t GetPixelIndex(std::int64_t x, std::int64_t y) const;
    // Stores a palette index (masked to the depth) in pixel (x, y) of a palettised image.
    void SetPixelIndex(std::int64_t x, std::int64_t y, std::uint32_t index);

    // The palette entry nearest to the colour: the smallest sum of squared differences of red,
    // green and blue, the lower index on a tie, stopping at an exact match. The answer for the
    // last colour looked up is remembered until the palette changes. 0 for a 24-bit image.
    std::uint32_t NearestIndex(platform::Colour colour);

    // The same rule over any palette, without the remembered answer; 0 for an empty palette.
    static std::uint32_t NearestPaletteEntry(std::span<const platform::Colour> palette,
                                             platform::Colour colour);

private:
    bool Contains(std::int64_t x, std::int64_t y) const;
    std::size_t PaletteOffset() const { return kHeaderSize; }
    std::size_t PixelOffset() const { return kHeaderSize + 4 * std::size_t{paletteSize_}; }
    void WriteHeader();

    std::vector<std::uint8_t> block_; // blockSize_ bytes and a few spare ones for 32-bit reads
    std::size_t blockSize_ = 0;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t bitsPerPixel_ = 0;
    std::uint32_t stride_ = 0;
    std::uint32_t paletteSize_ = 0;

    bool lastLookupValid_ = false;
    platform::Colour lastLookupColour_ = 0;
    std::uint32_t lastLookupIndex_ = 0;
};

// Writes `count` colours as 24-bit pixels (blue, green, red each) from `pixels` on.
void PutColourPixels(const platform::Colour* colours, std::size_t count, std::uint8_t* pixels);

} // namespace screen
