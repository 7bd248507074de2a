#include "platform/win32/capture_surface.h"

#include <cstddef>

namespace platform::win32 {

CaptureSurface::~CaptureSurface() {
    Release();
}

bool CaptureSurface::Prepare(HDC screen, std::int32_t width, std::int32_t height) {
    if (dc_ != nullptr && width == width_ && height == height_) {
        return true;
    }
    Release();
    if (width <= 0 || height <= 0) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down: the first row is the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dc_ == nullptr || bitmap_ == nullptr || bits == nullptr) {
        Release();
        return false;
    }
    previous_ = SelectObject(dc_, bitmap_);
    if (previous_ == nullptr || previous_ == HGDI_ERROR) {
        previous_ = nullptr;
        Release();
        return false;
    }
    bits_ = static_cast<const std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    return true;
}

const std::uint32_t* CaptureSurface::Row(std::int32_t y) const {
    return bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
}

void CaptureSurface::Release() {
    if (dc_ != nullptr && previous_ != nullptr) {
        SelectObject(dc_, previous_);
    }
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    }
    if (dc_ != nullptr) {
        DeleteDC(dc_);
    }
    dc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    bits_ = nullptr;
    width_ = 0;
    height_ = 0;
}

} // namespace platform::win32
