/*
 * Tests the image container through the raw bytes it holds as well as through its pixel calls.
 * Images are created blank or converted from a platform bitmap, then `Block()` is read at fixed
 * offsets or compared whole with that of an image built another way. The block is a 40-byte
 * header, the palette at 4 bytes an entry, and rows padded to multiples of 4 bytes. Refused sizes,
 * bitmaps and regions must leave an empty image.
 */
#include "screen/image/cx_image.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using platform::Bitmap;
using platform::Colour;
using platform::MakeColour;
using screen::CxImage;

namespace {

std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} | (std::uint32_t{bytes[offset + 1]} << 8) |
           (std::uint32_t{bytes[offset + 2]} << 16) | (std::uint32_t{bytes[offset + 3]} << 24);
}

std::uint32_t U16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} | (std::uint32_t{bytes[offset + 1]} << 8);
}

// Nothing is checked here, so a test can pass a pixel count that disagrees with the size, or a
// negative size.
Bitmap MakeBitmap(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                  std::vector<std::uint32_t> pixels, std::vector<Colour> palette = {}) {
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitsPerPixel = bitsPerPixel;
    bitmap.pixels = std::move(pixels);
    bitmap.palette = std::move(palette);
    return bitmap;
}

} // namespace

TEST(CxImageTest, BlockIsADeviceIndependentBitmap) {
    struct Case {
        std::uint32_t width, height, bitsPerPixel;
        std::uint32_t stride, paletteSize;
    };
    // The stride is the row's bits rounded up to whole groups of 32: 33 pixels at 1 bit take 8
    // bytes, 9 at 4 bits are 36 bits and take 8 too, 3 at 24 bits are 9 bytes and take 12. A width
    // of 848 at 24 bits gives 2544, already a multiple of 4.
    const Case cases[] = {
        {1, 1, 1, 4, 2},   {33, 2, 1, 8, 2},        {7, 3, 4, 4, 16}, {9, 3, 4, 8, 16},
        {5, 2, 8, 8, 256}, {4, 2, 8, 4, 256},       {1, 1, 24, 4, 0}, {3, 5, 24, 12, 0},
        {5, 4, 24, 16, 0}, {848, 600, 24, 2544, 0},
    };
    for (const Case& c : cases) {
        CxImage image;
        ASSERT_TRUE(image.Create(c.width, c.height, c.bitsPerPixel)) << c.width;
        EXPECT_EQ(image.Stride(), c.stride) << c.width << "x" << c.bitsPerPixel;
        EXPECT_EQ(image.PaletteSize(), c.paletteSize);
        const auto block = image.Block();
        ASSERT_EQ(block.size(), 40 + 4 * c.paletteSize + c.stride * c.height);
        EXPECT_EQ(U32At(block, 0), 40u);
        EXPECT_EQ(U32At(block, 4), c.width);
        EXPECT_EQ(U32At(block, 8), c.height);
        EXPECT_EQ(U16At(block, 12), 1u);
        EXPECT_EQ(U16At(block, 14), c.bitsPerPixel);
        EXPECT_EQ(U32At(block, 16), 0u);
        EXPECT_EQ(U32At(block, 20), c.stride * c.height);
        EXPECT_EQ(U32At(block, 24), 3780u);
        EXPECT_EQ(U32At(block, 28), 3780u);
        EXPECT_EQ(U32At(block, 32), c.paletteSize);
        EXPECT_EQ(U32At(block, 36), 0u);
    }
}

TEST(CxImageTest, RowsAreStoredBottomUpInTheirPackedLayout) {
    CxImage colour;
    ASSERT_TRUE(colour.Create(2, 3, 24));
    // Two pixels take 6 bytes, padded to a stride of 8. Row 0 therefore starts at 16 and its
    // second pixel at 19.
    colour.SetPixelColour(1, 0, MakeColour(0x11, 0x22, 0x33)); // top row, second pixel
    const auto pixels = colour.Pixels();
    // The top row is the last in memory; blue, green, red.
    EXPECT_EQ(pixels[2 * 8 + 3], 0x33);
    EXPECT_EQ(pixels[2 * 8 + 4], 0x22);
    EXPECT_EQ(pixels[2 * 8 + 5], 0x11);
    EXPECT_EQ(colour.GetPixelColour(1, 0), MakeColour(0x11, 0x22, 0x33));

    CxImage nibbles;
    ASSERT_TRUE(nibbles.Create(3, 1, 4));
    // Two pixels share a byte, the left one in the high half. The third pixel leaves the low half
    // of byte 1 unused and zero.
    nibbles.SetPixelIndex(0, 0, 0xA);
    nibbles.SetPixelIndex(1, 0, 0x5);
    nibbles.SetPixelIndex(2, 0, 0x1F); // masked to 4 bits
    EXPECT_EQ(nibbles.Pixels()[0], 0xA5);
    EXPECT_EQ(nibbles.Pixels()[1], 0xF0);

    CxImage bits;
    ASSERT_TRUE(bits.Create(10, 2, 1));
    bits.SetPixelIndex(0, 1, 1);
    bits.SetPixelIndex(9, 1, 1);
    EXPECT_EQ(bits.Pixels()[0], 0x80); // bottom row first, leftmost pixel in the top bit
    EXPECT_EQ(bits.Pixels()[1], 0x40);
    EXPECT_EQ(bits.GetPixelIndex(9, 1), 1u);
    EXPECT_EQ(bits.GetPixelIndex(8, 1), 0u);
}

// An image made again, smaller or larger, in another depth, starts as a new one would: its
// header, all pixels zero and a black palette, whatever the memory held before.
TEST(CxImageTest, CreatingAgainStartsFromANewImage) {
    CxImage image;
    ASSERT_TRUE(image.Create(40, 30, 24));
    // Nonzero bytes fill the pixels before the first re-creation, so memory that is reused without
    // being cleared would show.
    std::fill(image.Pixels().begin(), image.Pixels().end(), std::uint8_t{0xAB});
    struct Case {
        std::uint32_t width, height, bitsPerPixel;
    };
    for (const Case c : {Case{7, 3, 8}, Case{50, 40, 24}, Case{40, 30, 24}}) {
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(image.Create(c.width, c.height, c.bitsPerPixel));
        CxImage fresh;
        ASSERT_TRUE(fresh.Create(c.width, c.height, c.bitsPerPixel));
        // With both ends given, `std::equal` also fails on different lengths. The comparison
        // covers header, palette and row padding.
        EXPECT_TRUE(std::equal(image.Block().begin(), image.Block().end(), fresh.Block().begin(),
                               fresh.Block().end()));
        std::fill(image.Pixels().begin(), image.Pixels().end(), std::uint8_t{0xAB});
        for (std::uint32_t i = 0; i < image.PaletteSize(); ++i) {
            image.SetPaletteColour(i, 0x00ABCDEF);
        }
    }
}

TEST(CxImageTest, CreationFailsForBadSizesAndDepths) {
    CxImage image;
    ASSERT_TRUE(image.Create(2, 2, 24));
    EXPECT_FALSE(image.Create(0, 5, 24));
    EXPECT_FALSE(image.IsValid()); // a failed creation leaves the image empty
    EXPECT_FALSE(image.Create(5, 0, 24));
    EXPECT_FALSE(image.Create(5, 5, 16));
    EXPECT_FALSE(image.Create(5, 5, 32));
    EXPECT_FALSE(image.Create(200000, 200000, 24)); // far over the limit
    EXPECT_EQ(image.Width(), 0u);
    EXPECT_TRUE(image.Pixels().empty());

    // width x height x bitsPerPixel / 256 may reach 256 000 000 but not pass it.
    EXPECT_FALSE(CxImage::ExceedsSizeLimit(128000, 64000, 8));
    // 128000 x 64000 x 8 / 256 is exactly 256 000 000 and passes; one more column adds 2000. At 9
    // bits the same area gives 288 000 000.
    EXPECT_TRUE(CxImage::ExceedsSizeLimit(128001, 64000, 8));
    EXPECT_FALSE(CxImage::ExceedsSizeLimit(64000, 128000, 8));
    EXPECT_TRUE(CxImage::ExceedsSizeLimit(64000, 128000, 9));
    // The plain 64-bit product of these values wraps around to 24, which would look well within
    // the limit.
    EXPECT_TRUE(CxImage::ExceedsSizeLimit(~0ull, ~0ull, 24)); // no overflow
}

TEST(CxImageTest, AnEmptyImageIsHarmless) {
    CxImage image;
    EXPECT_EQ(image.GetPixelColour(0, 0), 0u);
    // The writes have no result to compare: with no pixel memory behind them, they need only
    // return without a crash.
    image.SetPixelColour(0, 0, 5);
    image.SetPixelIndex(0, 0, 5);
    EXPECT_EQ(image.NearestIndex(5), 0u);
    EXPECT_TRUE(image.ToBitmap().IsEmpty());
    EXPECT_TRUE(image.Block().empty());
    // Outside a valid image too.
    ASSERT_TRUE(image.Create(2, 2, 24));
    image.SetPixelColour(-1, 0, 5);
    // Row 0 is the last in memory, at bytes 8 to 15. Column 2 would take bytes 14 to 16 and so
    // pass the end of the pixels.
    image.SetPixelColour(2, 0, 5);
    EXPECT_EQ(image.GetPixelColour(0, 2), 0u);
}

TEST(CxImageTest, WritingAColourToAPalettisedImagePicksTheNearestEntry) {
    CxImage image;
    ASSERT_TRUE(image.Create(4, 1, 4));
    const Colour palette[] = {MakeColour(0, 0, 0), MakeColour(100, 0, 0), MakeColour(0, 100, 0),
                              MakeColour(100, 0, 0), MakeColour(200, 200, 200)};
    for (std::uint32_t i = 0; i < 5; ++i) {
        image.SetPaletteColour(i, palette[i]);
    }
    // Entries 5..15 stay black: the black at 0 is found first.
    struct Case {
        Colour colour;
        std::uint32_t index;
    };
    // For (60, 60, 0), red and green are 40 and 60 away from entry 1, and 60 and 40 from entry 2.
    // One step less red makes that 41 and 60 against 59 and 40, so entry 2 wins.
    const Case cases[] = {
        {MakeColour(100, 0, 0), 1},     // exact: the first of two equal entries
        {MakeColour(60, 60, 0), 1},     // 1 and 2 tie: the lower index
        {MakeColour(59, 60, 0), 2},     // nearer to 2
        {MakeColour(10, 10, 10), 0},    // black beats the later black entries
        {MakeColour(180, 190, 255), 4}, // nearest without an exact one
    };
    for (const Case& c : cases) {
        image.SetPixelColour(0, 0, c.colour);
        EXPECT_EQ(image.GetPixelIndex(0, 0), c.index) << std::hex << c.colour;
        EXPECT_EQ(image.GetPixelColour(0, 0), palette[c.index]);
    }
    // The remembered answer gives way when the palette changes.
    image.SetPixelColour(1, 0, MakeColour(200, 200, 200));
    // Entry 4 loses the grey just looked up and entry 7 gains it. An answer remembered from before
    // would still be 4.
    image.SetPaletteColour(4, MakeColour(0, 0, 255));
    image.SetPaletteColour(7, MakeColour(200, 200, 200));
    image.SetPixelColour(2, 0, MakeColour(200, 200, 200));
    // A palette change does not renumber pixels: this one keeps index 4, which now means blue.
    EXPECT_EQ(image.GetPixelIndex(1, 0), 4u);
    EXPECT_EQ(image.GetPixelIndex(2, 0), 7u);
}

TEST(CxImageTest, FromBitmapRoundsTheDepthUp) {
    struct Case {
        std::int32_t sourceDepth;
        std::uint32_t depth;
    };
    // A source of 2 bits goes up to 4, one of 5 bits to 8, and those of 15 and 16 to 24. Only 32
    // bits go down, to 24, as the image has no such depth.
    const Case cases[] = {{1, 1},   {2, 4},   {4, 4},   {5, 8},  {8, 8},
                          {15, 24}, {16, 24}, {24, 24}, {32, 24}};
    for (const Case& c : cases) {
        // Up to 8 bits the values are palette indices; 1 comes first, so pixel 0 must have the
        // second palette colour. Above that they are the colours themselves.
        const std::vector<std::uint32_t> pixels =
            c.depth == 24 ? std::vector<std::uint32_t>{MakeColour(1, 2, 3), MakeColour(4, 5, 6)}
                          : std::vector<std::uint32_t>{1, 0};
        const std::vector<Colour> palette = {MakeColour(9, 9, 9), MakeColour(250, 0, 7)};
        const CxImage image = CxImage::FromBitmap(MakeBitmap(2, 1, c.sourceDepth, pixels, palette));
        ASSERT_TRUE(image.IsValid()) << c.sourceDepth;
        EXPECT_EQ(image.BitsPerPixel(), c.depth) << c.sourceDepth;
        if (c.depth == 24) {
            EXPECT_EQ(image.GetPixelColour(1, 0), MakeColour(4, 5, 6));
        } else {
            EXPECT_EQ(image.GetPixelColour(0, 0), MakeColour(250, 0, 7));
            EXPECT_EQ(image.GetPixelColour(1, 0), MakeColour(9, 9, 9));
        }
        // And back: the same pixels, at the image's depth.
        const Bitmap back = image.ToBitmap();
        EXPECT_EQ(back.bitsPerPixel, static_cast<std::int32_t>(c.depth));
        EXPECT_EQ(back.pixels, pixels);
        // The palette comes back filled up to the depth's full size: the 2 entries given for a
        // 5-bit source become 256.
        EXPECT_EQ(back.palette.size(), image.PaletteSize());
    }
}

TEST(CxImageTest, FromBitmapRefusesWhatThePlatformDidNotDeliver) {
    const Bitmap cases[] = {
        MakeBitmap(0, 1, 24, {}),
        MakeBitmap(2, 2, 24, {1, 2, 3}), // a pixel short
        MakeBitmap(2, 1, 24, {1, 2, 3}), // one too many
        MakeBitmap(1, 1, 0, {1}),        // no depth
        MakeBitmap(1, 1, 33, {1}),       // no such depth
        MakeBitmap(-3, -3, 24, {}),
        MakeBitmap(200000, 200000, 24, {}), // over the limit, and no pixels anyway
    };
    for (const Bitmap& bitmap : cases) {
        EXPECT_FALSE(CxImage::FromBitmap(bitmap).IsValid())
            << bitmap.width << "x" << bitmap.height << "@" << bitmap.bitsPerPixel;
    }
}

// Parts of every width around the four pixels that the conversion writes at a time, at each
// depth: a copied part is what FromBitmap makes of the same part of the bitmap. Parts that reach
// outside the image are refused and leave the copy empty.
TEST(CxImageTest, CopyRegionEqualsTheConversionOfThatPartOfTheBitmap) {
    constexpr std::int32_t kWidth = 11;
    const std::vector<Colour> palette = {MakeColour(1, 1, 1), MakeColour(2, 2, 2),
                                         MakeColour(0, 255, 0)};
    for (const std::int32_t depth : {8, 24, 32}) {
        // At 8 bits the index cycles through the three palette entries. Otherwise the lower three
        // bytes are i, 3i and 5i; i ends at 43, so 5i = 215 still fits a byte and no two pixels
        // are alike. The top byte 0xFF is not part of the colour.
        const auto pixelAt = [&](std::int32_t x, std::int32_t y) {
            const std::int32_t i = y * kWidth + x;
            return depth == 8 ? static_cast<std::uint32_t>(i % 3)
                              : 0xFF000000u | static_cast<std::uint32_t>(i * 0x10305);
        };
        std::vector<std::uint32_t> pixels;
        for (std::int32_t y = 0; y < 4; ++y) {
            for (std::int32_t x = 0; x < kWidth; ++x) {
                pixels.push_back(pixelAt(x, y));
            }
        }
        const CxImage whole = CxImage::FromBitmap(MakeBitmap(kWidth, 4, depth, pixels, palette));
        ASSERT_TRUE(whole.IsValid());
        for (std::int32_t width = 1; width <= 9; ++width) {
            // Flush left, one pixel in, and flush right: for width 9 these are 0, 1 and 2.
            for (const std::int32_t left : {0, 1, kWidth - width}) {
                std::vector<std::uint32_t> partPixels;
                for (std::int32_t y = 1; y < 3; ++y) {
                    for (std::int32_t x = left; x < left + width; ++x) {
                        partPixels.push_back(pixelAt(x, y));
                    }
                }
                const CxImage expected =
                    CxImage::FromBitmap(MakeBitmap(width, 2, depth, partPixels, palette));
                CxImage part;
                ASSERT_TRUE(part.CopyRegion(whole, left, 1, width, 2));
                // Compares header, palette and padding too, so the unused bytes at row ends must
                // match as well.
                EXPECT_TRUE(std::equal(part.Block().begin(), part.Block().end(),
                                       expected.Block().begin(), expected.Block().end()))
                    << depth << " bits, left " << left << ", width " << width;
            }
        }
        struct Outside {
            std::int64_t left, top, width, height;
        };
        // The image is 11 x 4: left 10 with width 2 ends at 12, and top 3 with height 2 ends at 5.
        // A zero or negative size is refused even at a valid corner.
        for (const Outside o : {Outside{-1, 0, 2, 2}, Outside{10, 0, 2, 1}, Outside{0, 3, 1, 2},
                                Outside{0, 0, 0, 1}, Outside{0, 0, 1, -1}}) {
            // Starts as a valid copy, so that the check after the call shows it was emptied.
            CxImage part = whole;
            EXPECT_FALSE(part.CopyRegion(whole, o.left, o.top, o.width, o.height));
            EXPECT_FALSE(part.IsValid());
        }
        EXPECT_FALSE(CxImage().CopyRegion(CxImage(), 0, 0, 1, 1));
    }
}

// Colours become blue, green, red bytes, whatever their top byte holds, for every count of
// pixels the four-at-a-time loops leave over, and nothing past the last pixel is written.
TEST(CxImageTest, PutColourPixelsWritesThreeBytesPerColourAndNoMore) {
    for (std::size_t count = 0; count <= 21; ++count) {
        std::vector<Colour> colours;
        for (std::size_t i = 0; i < count; ++i) {
            // The top byte is 0x5A up to i = 16; from 17 on the sum carries into it and makes it
            // 0x5B. Neither may reach the output.
            colours.push_back(static_cast<Colour>(0x5A000000u + i * 0x0F1D23u));
        }
        constexpr std::uint8_t kGuard = 0xA5;
        // 16 guard bytes follow the output, so a store that spills past the last pixel changes the
        // first of them.
        std::vector<std::uint8_t> bytes(3 * count + 16, kGuard);
        screen::PutColourPixels(colours.data(), count, bytes.data());
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(bytes[3 * i], platform::BlueOf(colours[i])) << count << " " << i;
            EXPECT_EQ(bytes[3 * i + 1], platform::GreenOf(colours[i])) << count << " " << i;
            EXPECT_EQ(bytes[3 * i + 2], platform::RedOf(colours[i])) << count << " " << i;
        }
        EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(3 * count), bytes.end(),
                                [](std::uint8_t b) { return b == kGuard; }))
            << count;
    }
}
