#include "engine/move_points.h"

namespace engine {

CellPoint MovePointArray::Get(int index) const {
    if (index < 0 || index >= Size) {
        return EmptyPoint;
    }
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    // y is published last: once it is seen, the x of the same write is visible too.
    const std::int32_t y = entry.y.load(std::memory_order_acquire);
    const std::int32_t x = entry.x.load(std::memory_order_acquire);
    return {x, y};
}

void MovePointArray::Set(int index, CellPoint point) {
    if (index < 0 || index >= Size) {
        return;
    }
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    entry.x.store(point.x, std::memory_order_release);
    entry.y.store(point.y, std::memory_order_release);
}

void ResetMovePoints(MovePointArray& movePoints) {
    for (int i = 0; i < MovePointArray::Size; ++i) {
        movePoints.Set(i, EmptyPoint);
    }
}

} // namespace engine
