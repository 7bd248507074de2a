/*
 * Checks a smoothing stretch by three rules: a region equals the same part of the whole stretch,
 * colours blend by the area covered, and unusable input gives an invalid image. Pixels are
 * compared exactly, so a region computed from a different origin would fail.
 */
#include "tests/ui/ui_test_helpers.h"
#include "ui/halftone_stretch.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using platform::MakeColour;
using testing::MakeImage;

screen::CxImage Gradient(std::uint32_t width, std::uint32_t height) {
    // At 19 x 14 the largest values are 162, 169 and 234, so nothing wraps. Red alone tells the
    // source column and green the row.
    return MakeImage(width, height, [](int x, int y) {
        return MakeColour(static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 13),
                          static_cast<std::uint8_t>((x * y) % 256));
    });
}

TEST(HalftoneStretchTest, AnyRegionEqualsTheSamePartOfTheWholeStretch) {
    const screen::CxImage source = Gradient(19, 14);
    for (const auto& [width, height] : {std::pair{7, 5}, std::pair{19, 14}, std::pair{45, 31}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        const screen::CxImage whole = HalftoneStretch(source, {width, height, 0, 0, width, height});
        // At 7 x 5 this is 4 x 3 pixels from (2, 1), which leaves out pixels on all four sides.
        const StretchRegion part{width, height, 2, 1, width - 3, height - 2};

        const screen::CxImage region = HalftoneStretch(source, part);

        ASSERT_TRUE(region.IsValid());
        ASSERT_EQ(region.Width(), static_cast<std::uint32_t>(width - 3));
        for (int y = 0; y < height - 2; ++y) {
            for (int x = 0; x < width - 3; ++x) {
                ASSERT_EQ(region.GetPixelColour(x, y), whole.GetPixelColour(x + 2, y + 1))
                    << x << ", " << y;
            }
        }
    }
}

TEST(HalftoneStretchTest, EnlargingRepeatsPixelsAndBlendsWhereTheyMeet) {
    // Two pixels spread over three: the middle one covers half of each.
    const screen::CxImage source = MakeImage(
        2, 1, [](int x, int) { return x == 0 ? MakeColour(0, 0, 0) : MakeColour(100, 200, 51); });

    // A target column spans 2/3 of a source pixel, so column 1 runs from 2/3 to 4/3.
    const screen::CxImage wide = HalftoneStretch(source, {3, 2, 0, 0, 3, 2});

    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(wide.GetPixelColour(0, y), MakeColour(0, 0, 0));
        EXPECT_EQ(wide.GetPixelColour(1, y), MakeColour(50, 100, 26)); // 25.5 rounds up
        EXPECT_EQ(wide.GetPixelColour(2, y), MakeColour(100, 200, 51));
    }
}

TEST(HalftoneStretchTest, RegionsOutsideTheStretchGiveAnEmptyImage) {
    const screen::CxImage source = Gradient(4, 4);
    // In turn: a stretch without width, a start left of it, 3 + 2 = 5 past its width of 4, a
    // region without width, and 3 + 2 = 5 past its height.
    const StretchRegion bad[] = {
        {0, 4, 0, 0, 1, 1}, {4, 4, -1, 0, 2, 2}, {4, 4, 3, 0, 2, 2},
        {4, 4, 0, 0, 0, 1}, {4, 4, 0, 3, 1, 2},
    };
    for (const StretchRegion& region : bad) {
        EXPECT_FALSE(HalftoneStretch(source, region).IsValid());
    }
    EXPECT_FALSE(HalftoneStretch(screen::CxImage{}, {4, 4, 0, 0, 4, 4}).IsValid());
}

} // namespace
} // namespace ui
