#pragma once

#include "platform/bitmap.h"

#include <cstdint>

namespace platform {

// The pictures that ship inside the program, identified by their resource numbers.
class Resources {
public:
    virtual ~Resources() = default;

    // The bitmap resource `id` as 24-bit pixels (LoadBitmapA, read with GetDIBits). Returns
    // false, leaving `out` empty, when there is no such resource.
    virtual bool LoadBitmapResource(std::uint32_t id, Bitmap& out) = 0;
};

} // namespace platform
