#pragma once

#include "platform/screen_capture.h"
#include "platform/sim/sim_schedule.h"
#include "platform/sim/window_system.h"

#include <cstdint>
#include <vector>

namespace platform::sim {

// An outline drawn on the screen through DrawFrame, with its corners (both included) in
// screen coordinates.
struct SimFrame {
    WindowHandle window = kNoWindow;
    Point topLeft;
    Point bottomRight;
    Colour colour = 0;
};

// The simulated display: what the screen shows is composed from the windows' pixels at the
// moment of each capture, and handed over at the display's depth.
class SimScreenCapture : public ScreenCapture {
public:
    // The largest capture a display lets a program take; bigger requests fail like a bitmap
    // that cannot be created.
    static constexpr std::int32_t kMaxCaptureSide = 32767;
    static constexpr std::int64_t kMaxCapturePixels = std::int64_t{1} << 25;

    // `bitsPerPixel` is the display's depth: 24 or 32 give colours as they are, 16 colours
    // reduced to 5, 6 and 5 bits, and 1, 4 or 8 indexes into `palette` (at most 2^depth
    // entries; a grey ramp when empty). Any other depth counts as 24.
    SimScreenCapture(SimWindowSystem& windows, SimSchedule& schedule, int bitsPerPixel = 24,
                     std::vector<Colour> palette = {});

    // ScreenCapture.
    bool CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           Bitmap& out) override;
    void DrawFrame(WindowHandle window, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2, Colour colour) override;

    // The area of the screen from (x1, y1) to (x2, y2), both included, as 24-bit colours at
    // full precision whatever the depth; off the screen black; empty for an area that cannot be
    // captured. For tests and screenshots.
    Bitmap Compose(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;

    // The next `count` captures fail.
    void FailNextCaptures(int count) { failuresPending_ = count; }
    // The next `count` captures report success with only the upper half of the rows asked for.
    void ShortenNextCaptures(int count) { shortPending_ = count; }

    // Captures asked for so far, failed ones included.
    int CaptureCount() const { return captureCount_; }

    // Every outline drawn, in order. While shown, they lie on top of the windows in every
    // capture, as outlines drawn on a real screen stay until something repaints there.
    const std::vector<SimFrame>& Frames() const { return frames_; }
    void ClearFrames() { frames_.clear(); }
    void SetFramesShown(bool shown) { framesShown_ = shown; }

    int BitsPerPixel() const { return bitsPerPixel_; }
    const std::vector<Colour>& Palette() const { return palette_; }

private:
    // Compose into `out`, whose memory is kept: a capture every cycle reuses the last one's.
    void ComposeInto(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     Bitmap& out) const;
    std::uint32_t NearestPaletteIndex(Colour colour) const;

    SimWindowSystem& windows_;
    SimSchedule& schedule_;
    int bitsPerPixel_;
    std::vector<Colour> palette_;
    // Where each window is painted before it is copied to the screen, kept between windows and
    // captures.
    mutable Bitmap windowCanvas_;
    std::vector<SimFrame> frames_;
    bool framesShown_ = false;
    int failuresPending_ = 0;
    int shortPending_ = 0;
    int captureCount_ = 0;
};

} // namespace platform::sim
