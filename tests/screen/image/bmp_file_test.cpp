/*
 * Checks BMP encoding and decoding by taking an encoded pattern image as the base and changing its
 * bytes. PatternImage supplies the source, PutU16 and PutU32 overwrite header fields, and
 * ExpectSamePixels compares what DecodeBmp makes of the result. The image block follows a 14-byte
 * file header, so a field at offset 8 of the block is at 22 in the file. Without a palette the
 * pixels start at 54.
 */
#include "screen/image/bmp_file.h"
#include "tests/screen/image_helpers.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using platform::Colour;
using platform::MakeColour;
using screen::CxImage;
using screen::DecodeBmp;
using screen::EncodeBmp;
using screen::testing::MakeImage;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t U32At(const Bytes& bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} | (std::uint32_t{bytes[offset + 1]} << 8) |
           (std::uint32_t{bytes[offset + 2]} << 16) | (std::uint32_t{bytes[offset + 3]} << 24);
}

// Low byte first, whatever the machine's own byte order. The vector is neither resized nor
// bounds-checked, so `offset + 3` must lie inside it.
void PutU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void PutU16(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// An image of the given depth with a pattern that uses every row and many palette entries.
CxImage PatternImage(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel) {
    CxImage image;
    image.Create(width, height, bitsPerPixel);
    // No two entries are equal, so a pixel decoded with a wrong index shows as a wrong colour. At
    // 24 bits the palette is empty and the loop does nothing.
    for (std::uint32_t i = 0; i < image.PaletteSize(); ++i) {
        image.SetPaletteColour(
            i, MakeColour(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 77));
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            if (image.IsPalettised()) {
                // The index may be larger than the depth allows and is cut to its low bits: at 4
                // bits, x = 4 and y = 2 give 34, stored as 2.
                image.SetPixelIndex(x, y, x * 7 + y * 3);
            } else {
                image.SetPixelColour(x, y,
                                     MakeColour(static_cast<std::uint8_t>(x * 10),
                                                static_cast<std::uint8_t>(y * 10), 200));
            }
        }
    }
    return image;
}

void ExpectSamePixels(const CxImage& actual, const CxImage& expected) {
    // A failed ASSERT leaves only this helper, and the caller goes on. Validity and size come
    // first so that the loops stay inside both images.
    ASSERT_TRUE(actual.IsValid());
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    for (std::uint32_t y = 0; y < expected.Height(); ++y) {
        for (std::uint32_t x = 0; x < expected.Width(); ++x) {
            ASSERT_EQ(actual.GetPixelColour(x, y), expected.GetPixelColour(x, y)) << x << "," << y;
        }
    }
}

} // namespace

TEST(BmpFileTest, EncodesTheFileHeaderAndTheBlockAsHeld) {
    for (const std::uint32_t depth : {1u, 4u, 8u, 24u}) {
        const CxImage image = PatternImage(5, 3, depth);
        const Bytes file = EncodeBmp(image);
        const auto block = image.Block();
        ASSERT_EQ(file.size(), 14 + block.size()) << depth;
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(U32At(file, 2), file.size());
        EXPECT_EQ(U32At(file, 6), 0u); // two reserved words
        // The pixels start at 62 for 1 bit, 118 for 4 bits, 1078 for 8 bits and 54 for 24 bits.
        EXPECT_EQ(U32At(file, 10), 14 + 40 + 4 * image.PaletteSize());
        EXPECT_TRUE(std::equal(block.begin(), block.end(), file.begin() + 14));

        const CxImage decoded = DecodeBmp(file);
        EXPECT_EQ(decoded.BitsPerPixel(), depth);
        ExpectSamePixels(decoded, image);
        // Decoding and encoding again gives the same bytes.
        EXPECT_EQ(EncodeBmp(decoded), file);
    }
    EXPECT_TRUE(EncodeBmp(CxImage{}).empty());
}

TEST(BmpFileTest, ReadsTheVariantsOtherProgramsWrite) {
    const CxImage image = PatternImage(3, 2, 24);
    const Bytes plain = EncodeBmp(image);

    // Rows top-down (negative height).
    Bytes topDown = plain;
    PutU32(topDown, 22, static_cast<std::uint32_t>(-2));
    // Each row is 9 bytes of pixels padded to 12. Both copies read from `plain`, since the first
    // has already overwritten a row of `topDown`.
    std::memcpy(topDown.data() + 54, plain.data() + 54 + 12, 12);
    std::memcpy(topDown.data() + 54 + 12, plain.data() + 54, 12);
    ExpectSamePixels(DecodeBmp(topDown), image);

    // 32 bits per pixel: blue, green, red and a spare byte.
    Bytes wide(54 + 3 * 2 * 4);
    std::memcpy(wide.data(), plain.data(), 54);
    PutU16(wide, 28, 32);
    PutU32(wide, 34, 24);
    for (std::uint32_t y = 0; y < 2; ++y) {
        for (std::uint32_t x = 0; x < 3; ++x) {
            // The rows stay bottom-up here, so file row 0 takes image row 1. Four bytes per pixel
            // make 12 per row, which needs no padding.
            const Colour colour = image.GetPixelColour(x, 1 - y);
            const std::size_t at = 54 + (y * 3 + x) * 4;
            wide[at] = platform::BlueOf(colour);
            wide[at + 1] = platform::GreenOf(colour);
            wide[at + 2] = platform::RedOf(colour);
            wide[at + 3] = 0xEE;
        }
    }
    const CxImage fromWide = DecodeBmp(wide);
    EXPECT_EQ(fromWide.BitsPerPixel(), 24u);
    ExpectSamePixels(fromWide, image);

    // A 124-byte header (BITMAPV5HEADER) and a gap before the pixels.
    Bytes v5(14 + 124 + 8);
    // The 146 zeroed bytes hold the headers and the gap, and the pixels go behind them. They are
    // found only if the decoder takes their start from the field at 10; the header size alone
    // would lead to 138.
    v5.insert(v5.end(), plain.begin() + 54, plain.end());
    std::memcpy(v5.data(), plain.data(), 54);
    PutU32(v5, 10, 14 + 124 + 8);
    PutU32(v5, 14, 124);
    ExpectSamePixels(DecodeBmp(v5), image);

    // A palette shorter than the depth allows; the missing entries are black.
    const CxImage indexed = PatternImage(4, 2, 8);
    Bytes shortPalette = EncodeBmp(indexed);
    PutU32(shortPalette, 46, 16);
    // Removes entries 16 to 255, 960 bytes in all. The pixels move up to 118, so the field at 10
    // has to change with them.
    shortPalette.erase(shortPalette.begin() + 54 + 16 * 4, shortPalette.begin() + 54 + 256 * 4);
    PutU32(shortPalette, 10, 54 + 16 * 4);
    const CxImage fewColours = DecodeBmp(shortPalette);
    ASSERT_TRUE(fewColours.IsValid());
    EXPECT_EQ(fewColours.PaletteColour(15), indexed.PaletteColour(15));
    EXPECT_EQ(fewColours.PaletteColour(16), 0u);
    // This index is 3 * 7 + 1 * 3 = 24, past the 16 stored entries: it is kept although its colour
    // is now black.
    EXPECT_EQ(fewColours.GetPixelIndex(3, 1), indexed.GetPixelIndex(3, 1));
}

TEST(BmpFileTest, BrokenFilesGiveAnEmptyImage) {
    const Bytes good = EncodeBmp(PatternImage(5, 3, 8));
    ASSERT_TRUE(DecodeBmp(good).IsValid());
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    // The good file has 1102 bytes: the palette from 54 to 1077, then three rows of 8 bytes. A
    // pixel start of 60 thus falls in the palette, and 300 colours exceed the 256 of this depth.
    // INT32_MIN is tried because its negation does not fit 32 bits. `pop_back` removes just a
    // padding byte, as a row is 5 pixels and 3 bytes of padding, and even that is refused.
    const Case cases[] = {
        {"not BM", [](Bytes& f) { f[1] = 'A'; }},
        {"header size 12", [](Bytes& f) { PutU32(f, 14, 12); }},
        {"header beyond the file",
         [](Bytes& f) {
             PutU32(f, 14, 124);
             f.resize(100);
         }},
        {"width 0", [](Bytes& f) { PutU32(f, 18, 0); }},
        {"negative width", [](Bytes& f) { PutU32(f, 18, static_cast<std::uint32_t>(-5)); }},
        {"height 0", [](Bytes& f) { PutU32(f, 22, 0); }},
        {"height INT32_MIN", [](Bytes& f) { PutU32(f, 22, 0x80000000u); }},
        {"2 planes", [](Bytes& f) { PutU16(f, 26, 2); }},
        {"16 bits", [](Bytes& f) { PutU16(f, 28, 16); }},
        {"0 bits", [](Bytes& f) { PutU16(f, 28, 0); }},
        {"compressed", [](Bytes& f) { PutU32(f, 30, 1); }},
        {"300 colours", [](Bytes& f) { PutU32(f, 46, 300); }},
        {"pixels inside the palette", [](Bytes& f) { PutU32(f, 10, 60); }},
        {"pixels beyond the file", [](Bytes& f) { PutU32(f, 10, 0xFFFFFFF0u); }},
        {"huge width", [](Bytes& f) { PutU32(f, 18, 0x7FFFFFFF); }},
        {"huge height", [](Bytes& f) { PutU32(f, 22, 0x7FFFFFFF); }},
        {"last row cut short", [](Bytes& f) { f.pop_back(); }},
    };
    for (const Case& c : cases) {
        Bytes file = good;
        c.spoil(file);
        EXPECT_FALSE(DecodeBmp(file).IsValid()) << c.what;
    }
    // Every truncation of the file fails cleanly.
    for (std::size_t size = 0; size < good.size(); ++size) {
        EXPECT_FALSE(DecodeBmp(std::span(good.data(), size)).IsValid()) << size;
    }
}
