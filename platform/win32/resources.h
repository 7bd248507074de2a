#pragma once

#include "platform/resources.h"

#include <windows.h>

namespace platform::win32 {

// The bitmap resources of a module: LoadBitmapA, then GetDIBits at 24 bits.
class Win32Resources : public Resources {
public:
    // `module` holds the resources; nullptr means the executable (GetModuleHandleA(nullptr)).
    explicit Win32Resources(HMODULE module = nullptr);

    // Numbers outside 1..65535 are no resource: a larger one would be taken for the address of
    // a resource name.
    bool LoadBitmapResource(std::uint32_t id, Bitmap& out) override;

private:
    HMODULE module_;
};

} // namespace platform::win32
