#pragma once

#include "platform/resources.h"

#include <cstdint>
#include <map>

namespace platform::sim {

// The program's bitmap resources, handed in by whoever builds the simulated program.
class SimResources : public Resources {
public:
    void AddBitmap(std::uint32_t id, Bitmap bitmap);
    // The bitmap is gone from the resources, as from a damaged executable: loading it fails.
    void RemoveBitmap(std::uint32_t id) { bitmaps_.erase(id); }

    bool LoadBitmapResource(std::uint32_t id, Bitmap& out) override;

    // How many bitmaps were loaded so far (each search loads its template afresh).
    int LoadCount() const { return loadCount_; }

private:
    std::map<std::uint32_t, Bitmap> bitmaps_;
    int loadCount_ = 0;
};

} // namespace platform::sim
