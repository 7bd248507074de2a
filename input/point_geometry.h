#pragma once

#include "platform/types.h"

#include <cstdint>

namespace input {

// ax = bx and ay = by.
bool PointEquals(platform::Point a, platform::Point b);

// The straight-line distance between two points, exact for every pair of 32-bit coordinates
// up to the float's rounding.
float PointDistance(platform::Point a, platform::Point b);

// left <= x <= right and top <= y <= bottom: the rectangle includes both corners.
bool PointInRect(const platform::Rect& rect, platform::Point point);

// The rectangle moved by d across (left and right) or down (top and bottom).
platform::Rect OffsetRectX(const platform::Rect& rect, std::int32_t d);
platform::Rect OffsetRectY(const platform::Rect& rect, std::int32_t d);

// The value clamped to the range of a 32-bit coordinate, so that sums of coordinates and
// offsets never overflow.
std::int32_t ClampToCoordinate(std::int64_t value);

} // namespace input
