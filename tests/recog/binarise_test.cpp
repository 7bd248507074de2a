#include "recog/binarise.h"
#include "tests/recog/glyph_pictures.h"

#include <gtest/gtest.h>

using platform::Colour;
using platform::MakeColour;
using recog::BinariseByColour;

namespace {

constexpr Colour kGrey = MakeColour(0x4E, 0x4E, 0x4E);
constexpr Colour kBlue = MakeColour(0, 0, 0x80);

TEST(BinariseTest, ToleranceBoundsAreInclusivePerChannel) {
    struct Case {
        Colour pixel;
        Colour ink;
        std::int32_t tolerance;
        bool becomesInk;
    };
    const Case cases[] = {
        {MakeColour(0x53, 0x4E, 0x4E), kGrey, 5, true},  // red +5
        {MakeColour(0x4E, 0x49, 0x4E), kGrey, 5, true},  // green -5
        {MakeColour(0x4E, 0x4E, 0x54), kGrey, 5, false}, // blue +6
        {MakeColour(0x49, 0x53, 0x49), kGrey, 5, true},
        {kGrey, kGrey, 0, true},
        {MakeColour(0x4F, 0x4E, 0x4E), kGrey, 0, false},
        {kGrey, kGrey, -1, false}, // below 0: nothing is ink
        {MakeColour(0xE6, 0xE6, 0xE6), MakeColour(0xFF, 0xFF, 0xFF), 25, true},
        {MakeColour(0xE5, 0xFF, 0xFF), MakeColour(0xFF, 0xFF, 0xFF), 25, false},
        {MakeColour(0, 0xFF, 0x10), MakeColour(0xFE, 0, 0x80), 300, true}, // beyond 255: all
    };
    for (const Case& c : cases) {
        screen::CxImage image = recog::testing::Picture({"..", ".."});
        image.SetPixelColour(1, 0, c.pixel);
        image.SetPixelColour(0, 1, kBlue);
        EXPECT_EQ(BinariseByColour(image, c.ink, kBlue, c.tolerance), c.becomesInk)
            << std::hex << c.pixel << " tolerance " << std::dec << c.tolerance;
        EXPECT_EQ(image.GetPixelColour(1, 0), c.becomesInk ? c.ink : kBlue);
        if (c.tolerance < 255) {
            EXPECT_EQ(image.GetPixelColour(0, 0), kBlue); // black is far from every ink here
        }
    }
}

TEST(BinariseTest, PalettisedPicturesBecomeTwoExactColours) {
    screen::CxImage image;
    ASSERT_TRUE(image.Create(3, 1, 8));
    image.SetPaletteColour(1, MakeColour(0xFC, 0xFD, 0xFE));
    image.SetPaletteColour(2, MakeColour(0x10, 0x20, 0x30));
    image.SetPixelIndex(0, 0, 1);
    image.SetPixelIndex(1, 0, 2);
    EXPECT_TRUE(BinariseByColour(image, recog::testing::kInk, kBlue, 5));
    ASSERT_EQ(image.BitsPerPixel(), 24u);
    EXPECT_EQ(image.GetPixelColour(0, 0), recog::testing::kInk);
    EXPECT_EQ(image.GetPixelColour(1, 0), kBlue);
    EXPECT_EQ(image.GetPixelColour(2, 0), kBlue);

    screen::CxImage empty;
    EXPECT_FALSE(BinariseByColour(empty, recog::testing::kInk, kBlue, 5));
}

} // namespace
