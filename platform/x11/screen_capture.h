#pragma once

#include "platform/screen_capture.h"
#include "platform/x11/x11_connection.h"

#include <memory>

namespace platform::x11 {

// How X11ScreenCapture reads the screen.
enum class CaptureMethod {
    SharedMemory, // XShmGetImage where the server offers and accepts it, else XGetImage
    GetImage,     // XGetImage only: every pixel travels through the connection
};

// Copies of the X screen: the root window's pixels, which hold what the screen shows there,
// like the desktop window's device context on Windows. They are read with XShmGetImage into a
// shared memory segment that is kept between captures, or with XGetImage where the server
// cannot share memory with us. True-colour screens give colours (their depth as bitsPerPixel);
// screens of 8 bits or fewer give colour-map indexes and the colour map as palette.
class X11ScreenCapture : public ScreenCapture {
public:
    // The largest capture handed out: each side, and the pixels in all.
    static constexpr std::int32_t kMaxCaptureSide = 32767;
    static constexpr std::int64_t kMaxCapturePixels = std::int64_t{1} << 25;

    explicit X11ScreenCapture(X11Connection& connection,
                              CaptureMethod method = CaptureMethod::SharedMemory);
    ~X11ScreenCapture() override;
    X11ScreenCapture(const X11ScreenCapture&) = delete;
    X11ScreenCapture& operator=(const X11ScreenCapture&) = delete;

    // The part of the rectangle on the screen is read; the rest stays black. Fails for an
    // empty rectangle, one beyond the size limits above, and when the server sends no pixels.
    bool CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           Bitmap& out) override;

    // Draws on the root window through the windows above it (IncludeInferiors), as on a screen
    // device context, clipped to the window's rectangle; the outline stays until something
    // repaints there. Nothing happens for a window that is gone.
    void DrawFrame(WindowHandle window, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2, Colour colour) override;

    // Whether captures go through shared memory (false after the server refused it).
    bool UsesSharedMemory() const;

private:
    struct SharedSegment;

    // Reads the screen area into `out` at (left, top) of it; false when the server fails.
    bool ReadShared(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    Bitmap& out, std::int32_t left, std::int32_t top);
    bool ReadPlain(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   Bitmap& out, std::int32_t left, std::int32_t top);
    // A shared segment of at least `bytes`, made or grown on demand; null when refused.
    SharedSegment* SegmentOfSize(std::size_t bytes);

    X11Connection& connection_;
    std::unique_ptr<SharedSegment> shared_;
    bool sharedMemoryUsable_;
};

} // namespace platform::x11
