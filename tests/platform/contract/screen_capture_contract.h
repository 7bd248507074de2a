#pragma once

// The screen capture's contract: a window's pixels exactly, black beyond the screen, failure
// for impossible areas.

#include "platform/bitmap.h"
#include "platform/screen_capture.h"
#include "tests/platform/contract/contract_desktop.h"
#include "tests/platform/contract/same_pixels.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace contract {

template <typename Desktop> class ScreenCaptureContract : public OnContractDesktop<Desktop> {
protected:
    // Captures the rectangle from (x1, y1) to (x2, y2) of the window's client area, both
    // corners included.
    platform::Bitmap CaptureClient(const ContractWindow& window, std::int32_t x1, std::int32_t y1,
                                   std::int32_t x2, std::int32_t y2) {
        const platform::Point origin = this->desktop->ClientOrigin(window);
        platform::Bitmap out;
        EXPECT_TRUE(this->desktop->Capture().CaptureScreenRect(origin.x + x1, origin.y + y1,
                                                               origin.x + x2, origin.y + y2, out));
        return out;
    }
};

TYPED_TEST_SUITE_P(ScreenCaptureContract);

TYPED_TEST_P(ScreenCaptureContract, ACaptureOfTheWindowEqualsItsPixels) {
    const ContractWindow window = this->Open();
    const platform::Bitmap client =
        this->CaptureClient(window, 0, 0, kClientWidth - 1, kClientHeight - 1);
    // Exact colours need 24 bits; wine reports a 24-bit X display as 32 bits per pixel.
    ASSERT_GE(client.bitsPerPixel, 24);
    EXPECT_TRUE(client.palette.empty());
    EXPECT_TRUE(SamePixels(client, win32test::TestPicture(0, 0, kClientWidth, kClientHeight)));
    // A rectangle of one corner is one pixel; the sprite's square.
    EXPECT_TRUE(SamePixels(this->CaptureClient(window, 10, 20, 10, 20),
                           win32test::TestPicture(10, 20, 1, 1)));
    EXPECT_TRUE(SamePixels(this->CaptureClient(window, 150, 175, 170, 195),
                           win32test::TestPicture(150, 175, 21, 21)));
}

TYPED_TEST_P(ScreenCaptureContract, BeyondTheScreenReadsBlackAndImpossibleAreasFail) {
    platform::ScreenCapture& capture = this->desktop->Capture();
    const std::int32_t width = this->desktop->Input().ScreenWidth();
    const std::int32_t height = this->desktop->Input().ScreenHeight();

    // Off the top-left corner: the part beyond the screen is black.
    platform::Bitmap corner;
    ASSERT_TRUE(capture.CaptureScreenRect(-4, -3, 5, 6, corner));
    ASSERT_EQ(corner.width, 10);
    ASSERT_EQ(corner.height, 10);
    for (std::int32_t y = 0; y < 10; ++y) {
        for (std::int32_t x = 0; x < 10; ++x) {
            if (x < 4 || y < 3) {
                EXPECT_EQ(corner.pixels[static_cast<std::size_t>(y * 10 + x)], 0u) << x << "," << y;
            }
        }
    }
    // Wholly beyond the screen, up to the end of the coordinate range: black, not a failure.
    for (const platform::Point at :
         {platform::Point{width + 10, 0}, platform::Point{0, height}, platform::Point{-30, -40},
          platform::Point{INT32_MAX - 9, INT32_MAX - 9}}) {
        platform::Bitmap beyond;
        ASSERT_TRUE(capture.CaptureScreenRect(at.x, at.y, at.x + 9, at.y + 9, beyond));
        EXPECT_EQ(beyond.pixels, std::vector<platform::Colour>(100, 0)) << at.x << "," << at.y;
    }

    struct Area {
        std::int32_t x1, y1, x2, y2;
    };
    const Area impossible[] = {
        {10, 10, 9, 20},                              // right of left
        {10, 10, 20, 9},                              // bottom above top
        {0, 0, 40000, 10},                            // wider than any bitmap
        {0, 0, 8191, 8191},                           // too many pixels
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, // no overflow either
    };
    for (const Area& area : impossible) {
        platform::Bitmap out;
        out.width = 5; // stale content must not survive a failure
        EXPECT_FALSE(capture.CaptureScreenRect(area.x1, area.y1, area.x2, area.y2, out))
            << area.x1 << "," << area.y1 << " " << area.x2 << "," << area.y2;
        EXPECT_TRUE(out.IsEmpty());
        EXPECT_TRUE(out.pixels.empty());
    }
}

REGISTER_TYPED_TEST_SUITE_P(ScreenCaptureContract, ACaptureOfTheWindowEqualsItsPixels,
                            BeyondTheScreenReadsBlackAndImpossibleAreasFail);

} // namespace contract
