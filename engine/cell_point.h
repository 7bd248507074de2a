#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A point in game-window coordinates: pixels counted from the top-left corner of the game
// window's outer rectangle. (-1, -1) is the empty point, "no point"; a new point is empty.
struct CellPoint {
    std::int32_t x = -1;
    std::int32_t y = -1;

    friend bool operator==(const CellPoint&, const CellPoint&) = default;
};

inline constexpr CellPoint EmptyPoint{-1, -1};

// The engine's test for a usable point: both coordinates 0 or more. A half-written point such as
// (5, -1) is not present.
constexpr bool IsPresentPoint(CellPoint point) {
    return point.x >= 0 && point.y >= 0;
}

using PointList = std::vector<CellPoint>;

} // namespace engine
