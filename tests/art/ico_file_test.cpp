#include "tools/art/ico_file.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using art::Canvas;
using art::Rgb;

std::uint32_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes.at(at) | (bytes.at(at + 1) << 8);
}

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return Read16(bytes, at) | (Read16(bytes, at + 2) << 16);
}

TEST(IcoFile, DirectoryEntriesPointAtImagesWithDoubleHeightHeaders) {
    // 9 x 2 needs two bytes of mask per row (padded to 4); 1 x 1 one.
    const std::vector<Canvas> images = {Canvas(9, 2, Rgb(10, 20, 30)), Canvas(1, 1)};
    const std::vector<std::uint8_t> ico = art::EncodeIco(images);

    EXPECT_EQ(Read16(ico, 0), 0u);
    EXPECT_EQ(Read16(ico, 2), 1u);
    EXPECT_EQ(Read16(ico, 4), 2u);
    const std::array<std::uint32_t, 2> expectedSizes = {40 + 9 * 2 * 4 + 4 * 2, 40 + 4 + 4};
    std::uint32_t offset = 6 + 2 * 16;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::size_t entry = 6 + 16 * i;
        SCOPED_TRACE(i);
        EXPECT_EQ(ico.at(entry), images[i].Width());
        EXPECT_EQ(ico.at(entry + 1), images[i].Height());
        EXPECT_EQ(ico.at(entry + 2), 0); // no palette
        EXPECT_EQ(Read16(ico, entry + 4), 1u);
        EXPECT_EQ(Read16(ico, entry + 6), 32u);
        EXPECT_EQ(Read32(ico, entry + 8), expectedSizes[i]);
        EXPECT_EQ(Read32(ico, entry + 12), offset);
        EXPECT_EQ(Read32(ico, offset), 40u);
        EXPECT_EQ(Read32(ico, offset + 4), static_cast<std::uint32_t>(images[i].Width()));
        EXPECT_EQ(Read32(ico, offset + 8), 2u * images[i].Height());
        EXPECT_EQ(Read16(ico, offset + 14), 32u);
        offset += expectedSizes[i];
    }
    EXPECT_EQ(ico.size(), offset);
}

TEST(IcoFile, ColourRowsRunBottomUpAndTheMaskMarksTransparentPixels) {
    Canvas image(9, 2); // all transparent but two pixels of the top row
    image.Set(0, 0, Rgb(200, 100, 50));
    image.Set(8, 0, Rgb(1, 2, 3, 0.5));
    const std::vector<std::uint8_t> ico = art::EncodeIco(std::vector<Canvas>{image});
    const std::size_t pixels = 6 + 16 + 40;

    // The bottom row is stored first; the top row follows it.
    const std::size_t topRow = pixels + 9 * 4;
    EXPECT_EQ(ico.at(topRow + 0), 50);
    EXPECT_EQ(ico.at(topRow + 1), 100);
    EXPECT_EQ(ico.at(topRow + 2), 200);
    EXPECT_EQ(ico.at(topRow + 3), 255);
    EXPECT_EQ(ico.at(topRow + 8 * 4 + 3), 128);
    EXPECT_EQ(ico.at(pixels + 3), 0);

    const std::size_t mask = pixels + 2 * 9 * 4;
    const std::array<std::uint8_t, 8> expectedMask = {0xFF, 0x80, 0, 0,  // bottom row: all clear
                                                      0x7F, 0x00, 0, 0}; // top row: 0 and 8 drawn
    for (std::size_t i = 0; i < expectedMask.size(); ++i) {
        EXPECT_EQ(ico.at(mask + i), expectedMask[i]) << "mask byte " << i;
    }
}

TEST(IcoFile, RefusesPicturesAnIconCannotHold) {
    EXPECT_TRUE(art::EncodeIco({}).empty());
    EXPECT_TRUE(art::EncodeIco(std::vector<Canvas>{Canvas(257, 16)}).empty());
    EXPECT_TRUE(art::EncodeIco(std::vector<Canvas>{Canvas(16, 16), Canvas(0, 0)}).empty());
    // A side of 256 is allowed and written as 0 in the directory.
    const std::vector<std::uint8_t> large = art::EncodeIco(std::vector<Canvas>{Canvas(256, 1)});
    ASSERT_FALSE(large.empty());
    EXPECT_EQ(large.at(6), 0);
    EXPECT_EQ(large.at(7), 1);
}

} // namespace
