#pragma once

#include "engine/cell_point.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace engine {

// The engine's five result points. The worker thread writes entry 0 while the main thread may
// read it, so each coordinate is atomic: a write stores x, then y, both with release ordering;
// a read loads y, then x, with acquire ordering. A reader therefore sees either a whole point or
// one with a coordinate still at -1, which is not present.
class MovePointArray {
public:
    static constexpr int Size = 5;

    MovePointArray() = default;
    MovePointArray(const MovePointArray&) = delete;
    MovePointArray& operator=(const MovePointArray&) = delete;

    // An index outside 0..4 reads as the empty point and is not written.
    CellPoint Get(int index) const;
    void Set(int index, CellPoint point);

    // Entry 0 is present when both of its coordinates are 0 or more.
    bool HasFirstPoint() const { return IsPresentPoint(Get(0)); }

private:
    struct Entry {
        std::atomic<std::int32_t> x{-1};
        std::atomic<std::int32_t> y{-1};
    };
    std::array<Entry, Size> entries_;
};

// Empties all five entries (all ten coordinates become -1).
void ResetMovePoints(MovePointArray& movePoints);

} // namespace engine
