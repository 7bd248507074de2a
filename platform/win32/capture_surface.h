#pragma once

#include <cstdint>
#include <windows.h>

namespace platform::win32 {

// A 32-bit, top-down device-independent bitmap selected into its own memory device context,
// kept from one screen copy to the next: copying the same window every cycle then reuses the
// same memory instead of creating, clearing and freeing a bitmap of that size each time. It is
// made again only when a copy of another size is asked for.
class CaptureSurface {
public:
    CaptureSurface() = default;
    ~CaptureSurface();
    CaptureSurface(const CaptureSurface&) = delete;
    CaptureSurface& operator=(const CaptureSurface&) = delete;

    // Makes the surface `width` x `height` pixels, compatible with `screen`, keeping it when it
    // already has that size. False, leaving no surface, when it cannot be made.
    bool Prepare(HDC screen, std::int32_t width, std::int32_t height);

    HDC Dc() const { return dc_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // Row y of the picture (0 is the top), one 0x00RRGGBB value a pixel. Valid after GdiFlush
    // once drawing into the surface has ended.
    const std::uint32_t* Row(std::int32_t y) const;

private:
    void Release();

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    const std::uint32_t* bits_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

} // namespace platform::win32
