/*
 * Checks the loading of bitmap resources by number: both stored forms of the sprite must give the
 * same 24-bit picture, and a number without a bitmap must fail and leave the output empty.
 */
#include "platform/win32/resources.h"
#include "tests/win32/test_picture.h"

#include <gtest/gtest.h>

using platform::Bitmap;

namespace {

// The driver carries the sprite as two bitmap resources (win32_test_resources.rc).
TEST(Win32ResourcesTest, LoadsBitmapsAsTwentyFourBitColours) {
    platform::win32::Win32Resources resources;
    const Bitmap sprite = win32test::TestSprite();
    for (const std::uint32_t id :
         {win32test::kSpriteResource, win32test::kPalettedSpriteResource}) {
        SCOPED_TRACE(id);
        Bitmap out;
        ASSERT_TRUE(resources.LoadBitmapResource(id, out));
        EXPECT_EQ(out.width, sprite.width);
        EXPECT_EQ(out.height, sprite.height);
        EXPECT_EQ(out.bitsPerPixel, 24);
        // Holds for the paletted resource too: its indexes must already have been turned into
        // colours.
        EXPECT_TRUE(out.palette.empty());
        EXPECT_EQ(out.pixels, sprite.pixels);
    }
}

TEST(Win32ResourcesTest, MissingOrImpossibleNumbersLoadNothing) {
    platform::win32::Win32Resources resources;
    // 0x10000 + 101 would be taken for a name's address if passed on.
    for (const std::uint32_t id :
         {0u, 999u, 0xFFFFu, 0x10000u + win32test::kSpriteResource, 0xFFFFFFFFu}) {
        Bitmap out;
        // The bitmap is filled beforehand, so the test shows that a failed load clears old
        // contents.
        out.width = 3;
        out.pixels.assign(3, 1);
        EXPECT_FALSE(resources.LoadBitmapResource(id, out)) << id;
        EXPECT_TRUE(out.IsEmpty());
        EXPECT_TRUE(out.pixels.empty());
    }
}

} // namespace
