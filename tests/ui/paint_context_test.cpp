/*
 * Checks the clipping and edge rules of blits, filled rectangles and lines on small images. Each
 * test works out by a simple rule of its own which pixels ought to change and compares the whole
 * target, so a stray pixel fails as surely as a missing one.
 */
#include "tests/ui/ui_test_helpers.h"
#include "ui/paint_context.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using platform::Colour;
using platform::MakeColour;
using testing::MakeImage;
using testing::SolidImage;

const Colour kBackground = MakeColour(7, 7, 7);
const Colour kPen = MakeColour(255, 0, 0);

// The colour encodes the source position: red is x and green is y, both below 20 here. The fixed
// blue of 99 keeps it apart from the background's 7.
Colour SourceColour(std::int64_t x, std::int64_t y) {
    return MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 99);
}

TEST(PaintContextTest, BlitCopiesThePartThatLiesInBothPictures) {
    const screen::CxImage source =
        MakeImage(20, 15, [](int x, int y) { return SourceColour(x, y); });
    struct Case {
        int x, y, width, height, sourceX, sourceY;
    };
    // The third case starts at target (7, 6) and source (15, 12): the target has 3 columns and 2
    // rows left, the source 5 and 3, so 3 x 2 pixels are copied. In the fourth, source (0, 0)
    // lands on target (3, 4). In the last, x + width does not fit in 32 bits.
    const Case cases[] = {
        {2, 3, 5, 4, 8, 11},    // inside both
        {-2, -1, 6, 6, 0, 0},   // past the target's top-left corner
        {7, 6, 10, 10, 15, 12}, // past both bottom-right corners
        {1, 1, 4, 4, -2, -3},   // from before the source's corner
        {0, 0, 0, 5, 0, 0},     // nothing
        {INT32_MAX, 0, 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.x << ", " << c.y << " from " << c.sourceX << ", " << c.sourceY);
        screen::CxImage target = SolidImage(10, 8, kBackground);
        PaintContext dc(target, nullptr);

        dc.Blit(c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY);

        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                // Worked out in 64 bits, so that the INT32_MAX case cannot overflow in the check
                // itself.
                const std::int64_t dx = std::int64_t{x} - c.x;
                const std::int64_t dy = std::int64_t{y} - c.y;
                const std::int64_t sx = c.sourceX + dx;
                const std::int64_t sy = c.sourceY + dy;
                const bool copied = dx >= 0 && dx < c.width && dy >= 0 && dy < c.height &&
                                    sx >= 0 && sx < 20 && sy >= 0 && sy < 15;
                ASSERT_EQ(target.GetPixelColour(x, y), copied ? SourceColour(sx, sy) : kBackground)
                    << x << ", " << y;
            }
        }
    }
}

TEST(PaintContextTest, FillRectFillsItsPixelsWithoutRightAndBottomEdges) {
    screen::CxImage target = SolidImage(6, 5, kBackground);
    PaintContext dc(target, nullptr);

    // Clipped on the left and at the bottom, this leaves columns 0 and 1 from row 2 down.
    dc.FillRect({-3, 2, 2, 9}, kPen);
    dc.FillRect({4, 0, 4, 5}, kPen); // empty

    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(target.GetPixelColour(x, y), x < 2 && y >= 2 ? kPen : kBackground)
                << x << ", " << y;
        }
    }
}

TEST(PaintContextTest, LinesLeaveOutTheirEndPoint) {
    struct Case {
        platform::Point from, to;
        std::vector<platform::Point> pixels;
    };
    // From (0, 0) to (6, 2) y rises by a third per column and is rounded: 2/3 at x = 2 gives 1,
    // and 5/3 at x = 5 gives 2.
    const Case cases[] = {
        {{1, 1}, {4, 1}, {{1, 1}, {2, 1}, {3, 1}}},
        {{2, 4}, {2, 1}, {{2, 4}, {2, 3}, {2, 2}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {{3, 3}, {3, 3}, {}},
        {{-2, 2}, {2, 2}, {{0, 2}, {1, 2}}},
    };
    for (const Case& c : cases) {
        screen::CxImage target = SolidImage(6, 6, kBackground);
        PaintContext dc(target, nullptr);

        dc.DrawLine(c.from, c.to, kPen);

        screen::CxImage expected = SolidImage(6, 6, kBackground);
        for (const platform::Point& p : c.pixels) {
            expected.SetPixelColour(p.x, p.y, kPen);
        }
        EXPECT_TRUE(testing::SamePixels(target, expected))
            << c.from.x << ", " << c.from.y << " to " << c.to.x << ", " << c.to.y;
    }
}

} // namespace
} // namespace ui
