#include "input/point_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace input {

bool PointEquals(platform::Point a, platform::Point b) {
    return a.x == b.x && a.y == b.y;
}

float PointDistance(platform::Point a, platform::Point b) {
    // The squares are whole numbers; in double precision their sum stays exact up to 2^53, so
    // distances beyond 46340 pixels do not wrap around as a 32-bit sum would.
    const double dx = static_cast<double>(std::int64_t{b.x} - a.x);
    const double dy = static_cast<double>(std::int64_t{b.y} - a.y);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool PointInRect(const platform::Rect& rect, platform::Point point) {
    return rect.ContainsInclusive(point);
}

platform::Rect OffsetRectX(const platform::Rect& rect, std::int32_t d) {
    return platform::Rect{ClampToCoordinate(std::int64_t{rect.left} + d), rect.top,
                          ClampToCoordinate(std::int64_t{rect.right} + d), rect.bottom};
}

platform::Rect OffsetRectY(const platform::Rect& rect, std::int32_t d) {
    return platform::Rect{rect.left, ClampToCoordinate(std::int64_t{rect.top} + d), rect.right,
                          ClampToCoordinate(std::int64_t{rect.bottom} + d)};
}

std::int32_t ClampToCoordinate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace input
