#include "platform/types.h"

#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::Rect;

// Contains takes the pixels of the rectangle (right and bottom edges outside);
// ContainsInclusive also takes the right and bottom edges.
TEST(RectTest, ContainsAndContainsInclusiveDifferOnlyOnTheRightAndBottomEdges) {
    const Rect rect{10, 20, 30, 50};
    struct Case {
        Point point;
        bool halfOpen;
        bool inclusive;
    };
    const Case cases[] = {
        {{10, 20}, true, true},   // top-left corner
        {{29, 49}, true, true},   // last pixel
        {{30, 35}, false, true},  // right edge
        {{15, 50}, false, true},  // bottom edge
        {{30, 50}, false, true},  // bottom-right corner
        {{9, 35}, false, false},  // left of the left edge
        {{15, 19}, false, false}, // above the top edge
        {{31, 35}, false, false}, // right of the right edge
        {{15, 51}, false, false}, // below the bottom edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Contains(c.point), c.halfOpen) << c.point.x << "," << c.point.y;
        EXPECT_EQ(rect.ContainsInclusive(c.point), c.inclusive) << c.point.x << "," << c.point.y;
    }
    // A rectangle without area holds no pixel, but its one point counts when edges are included.
    EXPECT_FALSE((Rect{5, 5, 5, 5}.Contains({5, 5})));
    EXPECT_TRUE((Rect{5, 5, 5, 5}.ContainsInclusive({5, 5})));
}

TEST(RectTest, IntersectGivesTheOverlapOrTheEmptyRectangle) {
    const Rect rect{0, 0, 100, 50};
    struct Case {
        Rect other;
        Rect overlap;
    };
    const Case cases[] = {
        {{50, 25, 150, 75}, {50, 25, 100, 50}}, // overlapping corner
        {{10, 10, 20, 20}, {10, 10, 20, 20}},   // inside
        {{-10, -10, 200, 200}, rect},           // covers it
        {{100, 0, 120, 50}, {}},                // touching the right edge only
        {{200, 200, 300, 300}, {}},             // apart
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Intersect(c.other), c.overlap) << c.other.left << "," << c.other.top;
        EXPECT_EQ(c.other.Intersect(rect), c.overlap) << c.other.left << "," << c.other.top;
    }
    EXPECT_TRUE((Rect{}.IsEmpty()));
    EXPECT_TRUE((Rect{5, 0, 4, 10}.IsEmpty()));
    EXPECT_FALSE((Rect{0, 0, 1, 1}.IsEmpty()));
    EXPECT_EQ((Rect{3, 4, 10, 20}.Width()), 7);
    EXPECT_EQ((Rect{3, 4, 10, 20}.Height()), 16);
}

} // namespace
