#include "platform/win32/resources.h"

#include "platform/win32/bitmap_pixels.h"
#include "platform/win32/gdi_objects.h"

namespace platform::win32 {

Win32Resources::Win32Resources(HMODULE module)
    // LoadBitmapA with no module loads the system's own bitmaps, never ours.
    : module_(module != nullptr ? module : GetModuleHandleA(nullptr)) {}

bool Win32Resources::LoadBitmapResource(std::uint32_t id, Bitmap& out) {
    out = Bitmap{};
    if (id == 0 || id > 0xFFFF) {
        return false;
    }
    const GdiObject<HBITMAP> bitmap(LoadBitmapA(module_, MAKEINTRESOURCEA(static_cast<WORD>(id))));
    if (!bitmap) {
        return false;
    }
    const WindowDc screen(GetDesktopWindow());
    return screen && ReadBitmapPixels(screen.Get(), bitmap.Get(), 24, out);
}

} // namespace platform::win32
