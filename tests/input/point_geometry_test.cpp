#include "input/point_geometry.h"

#include <cstdint>
#include <gtest/gtest.h>

using input::OffsetRectX;
using input::OffsetRectY;
using input::PointDistance;
using input::PointEquals;
using input::PointInRect;
using platform::Point;
using platform::Rect;

namespace {
constexpr std::int32_t kMin = -2147483647 - 1;
constexpr std::int32_t kMax = 2147483647;
} // namespace

TEST(PointGeometryTest, PointEqualsComparesBothCoordinates) {
    EXPECT_TRUE(PointEquals({3, -4}, {3, -4}));
    EXPECT_FALSE(PointEquals({3, -4}, {3, 4}));
    EXPECT_FALSE(PointEquals({3, -4}, {-3, -4}));
}

TEST(PointGeometryTest, PointDistance) {
    struct Case {
        Point a, b;
        float distance;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0.0f},
        {{10, 20}, {13, 24}, 5.0f},
        {{13, 24}, {10, 20}, 5.0f},
        {{0, 0}, {15, 0}, 15.0f},
        {{0, 0}, {11, 11}, 15.556349f}, // the hold watch's limit of 15 lies between 15 and 16
        {{-20000, 0}, {20000, 30000}, 50000.0f}, // beyond what a 32-bit sum of squares holds
        {{kMin, kMin}, {kMax, kMax}, 6.0740010e9f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PointDistance(c.a, c.b), c.distance)
            << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
    }
}

TEST(PointGeometryTest, PointInRectIncludesBothCornersOfEverySide) {
    const Rect rect{10, 20, 30, 40};
    for (const Point inside :
         {Point{10, 20}, Point{30, 20}, Point{10, 40}, Point{30, 40}, Point{20, 30}}) {
        EXPECT_TRUE(PointInRect(rect, inside)) << inside.x << "," << inside.y;
    }
    for (const Point outside : {Point{9, 20}, Point{31, 20}, Point{10, 19}, Point{10, 41}}) {
        EXPECT_FALSE(PointInRect(rect, outside)) << outside.x << "," << outside.y;
    }
    EXPECT_TRUE(PointInRect({5, 5, 5, 5}, {5, 5}));
    EXPECT_FALSE(PointInRect({6, 5, 5, 5}, {5, 5}));
}

TEST(PointGeometryTest, OffsetRectMovesOneAxisOnly) {
    EXPECT_EQ(OffsetRectX({10, 20, 30, 40}, -15), (Rect{-5, 20, 15, 40}));
    EXPECT_EQ(OffsetRectY({10, 20, 30, 40}, 7), (Rect{10, 27, 30, 47}));
    // The ends of the coordinate range hold instead of wrapping around.
    EXPECT_EQ(OffsetRectX({kMax - 5, 0, kMax, 1}, 10), (Rect{kMax, 0, kMax, 1}));
    EXPECT_EQ(OffsetRectY({0, kMin, 1, kMin + 5}, -10), (Rect{0, kMin, 1, kMin}));
}
