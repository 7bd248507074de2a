#include "platform/sim/resources.h"

#include <utility>

namespace platform::sim {

void SimResources::AddBitmap(std::uint32_t id, Bitmap bitmap) {
    bitmaps_[id] = std::move(bitmap);
}

bool SimResources::LoadBitmapResource(std::uint32_t id, Bitmap& out) {
    ++loadCount_;
    const auto it = bitmaps_.find(id);
    if (it == bitmaps_.end()) {
        out = Bitmap{};
        return false;
    }
    out = it->second;
    return true;
}

} // namespace platform::sim
