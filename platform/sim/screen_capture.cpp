#include "platform/sim/screen_capture.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>

namespace platform::sim {

namespace {

bool IsCapturable(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t width = std::int64_t{x2} - x1 + 1;
    const std::int64_t height = std::int64_t{y2} - y1 + 1;
    return width > 0 && height > 0 && width <= SimScreenCapture::kMaxCaptureSide &&
           height <= SimScreenCapture::kMaxCaptureSide &&
           width * height <= SimScreenCapture::kMaxCapturePixels;
}

bool IsSupportedDepth(int bitsPerPixel) {
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
           bitsPerPixel == 24 || bitsPerPixel == 32;
}

std::vector<Colour> GreyRamp(std::size_t entries) {
    std::vector<Colour> ramp(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        const auto level = static_cast<std::uint8_t>(entries > 1 ? i * 255 / (entries - 1) : 0);
        ramp[i] = MakeColour(level, level, level);
    }
    return ramp;
}

// Copies the part of `canvas` (placed at `origin` on the screen) that lies inside `clip` into
// `out`, which shows the screen area starting at `area`.
void Blit(const Bitmap& canvas, Point origin, const Rect& clip, Point area, Bitmap& out) {
    const std::int32_t left = std::max(clip.left, area.x);
    const std::int32_t top = std::max(clip.top, area.y);
    const std::int32_t right = std::min(clip.right, area.x + out.width);
    const std::int32_t bottom = std::min(clip.bottom, area.y + out.height);
    for (std::int32_t y = top; y < bottom; ++y) {
        const auto* source = &canvas.pixels[static_cast<std::size_t>(y - origin.y) *
                                                static_cast<std::size_t>(canvas.width) +
                                            static_cast<std::size_t>(left - origin.x)];
        auto* target =
            &out.pixels[static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(out.width) +
                        static_cast<std::size_t>(left - area.x)];
        std::copy(source, source + (right - left), target);
    }
}

// The window's picture: its background, then whatever its painter draws. `canvas` keeps its
// memory from one window to the next.
void PaintWindow(const SimPaintItem& item, Bitmap& canvas) {
    canvas.width = item.screenRect.Width();
    canvas.height = item.screenRect.Height();
    const std::size_t size =
        static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height);
    canvas.pixels.assign(size, item.background);
    item.painter(canvas);
    // A painter that changed the canvas's shape is ignored rather than read out of bounds.
    if (canvas.pixels.size() != size || canvas.width != item.screenRect.Width() ||
        canvas.height != item.screenRect.Height()) {
        canvas.width = item.screenRect.Width();
        canvas.height = item.screenRect.Height();
        canvas.pixels.assign(size, item.background);
    }
}

// Fills the part of `rect` (screen coordinates, right and bottom excluded) that `out`, showing
// the screen area starting at `area`, covers.
void FillArea(const Rect& rect, Colour colour, Point area, Bitmap& out) {
    const std::int32_t left = std::max(rect.left, area.x);
    const std::int32_t top = std::max(rect.top, area.y);
    const auto right = static_cast<std::int32_t>(
        std::min<std::int64_t>(rect.right, std::int64_t{area.x} + out.width));
    const auto bottom = static_cast<std::int32_t>(
        std::min<std::int64_t>(rect.bottom, std::int64_t{area.y} + out.height));
    for (std::int32_t y = top; y < bottom && left < right; ++y) {
        auto* row =
            &out.pixels[static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(out.width)];
        std::fill(row + (left - area.x), row + (right - area.x), colour);
    }
}

void PutPixel(Bitmap& out, Point area, std::int32_t x, std::int32_t y, Colour colour) {
    const std::int32_t col = x - area.x;
    const std::int32_t row = y - area.y;
    if (col >= 0 && col < out.width && row >= 0 && row < out.height) {
        out.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(out.width) +
                   static_cast<std::size_t>(col)] = colour;
    }
}

} // namespace

SimScreenCapture::SimScreenCapture(SimWindowSystem& windows, SimSchedule& schedule,
                                   int bitsPerPixel, std::vector<Colour> palette)
    : windows_(windows), schedule_(schedule),
      bitsPerPixel_(IsSupportedDepth(bitsPerPixel) ? bitsPerPixel : 24) {
    if (bitsPerPixel_ <= 8) {
        const std::size_t entries = std::size_t{1} << bitsPerPixel_;
        palette_ = palette.empty() ? GreyRamp(entries) : std::move(palette);
        if (palette_.size() > entries) {
            palette_.resize(entries);
        }
    }
}

Bitmap SimScreenCapture::Compose(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                 std::int32_t y2) const {
    Bitmap out;
    ComposeInto(x1, y1, x2, y2, out);
    return out;
}

void SimScreenCapture::ComposeInto(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                   std::int32_t y2, Bitmap& out) const {
    if (!IsCapturable(x1, y1, x2, y2)) {
        out = Bitmap{};
        return;
    }
    out.width = x2 - x1 + 1;
    out.height = y2 - y1 + 1;
    out.bitsPerPixel = 24;
    out.palette.clear();
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                      0);
    const Point area{x1, y1};
    // The far edges, cut at the end of the coordinate range, where no screen reaches.
    const std::int32_t right =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{x2} + 1, INT32_MAX));
    const std::int32_t bottom =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{y2} + 1, INT32_MAX));
    const Rect wanted{x1, y1, right, bottom};
    for (const SimPaintItem& item : windows_.PaintOrder()) {
        const bool overlaps = item.clip.left < wanted.right && wanted.left < item.clip.right &&
                              item.clip.top < wanted.bottom && wanted.top < item.clip.bottom;
        if (!overlaps) {
            continue;
        }
        const Point origin{item.screenRect.left, item.screenRect.top};
        const std::int64_t windowPixels =
            std::int64_t{item.screenRect.Width()} * item.screenRect.Height();
        if (!item.painter || windowPixels > kMaxCapturePixels) {
            // Nothing drawn on it, or too large to paint in memory: the window shows its
            // background, filled straight into the picture.
            FillArea(item.clip, item.background, area, out);
            continue;
        }
        PaintWindow(item, windowCanvas_);
        Blit(windowCanvas_, origin, item.clip, area, out);
    }
    if (framesShown_) {
        const Rect screen{0, 0, windows_.ScreenWidth(), windows_.ScreenHeight()};
        auto put = [&](std::int32_t x, std::int32_t y, Colour colour) {
            if (x >= screen.left && x < screen.right && y >= screen.top && y < screen.bottom) {
                PutPixel(out, area, x, y, colour);
            }
        };
        for (const SimFrame& frame : frames_) {
            const auto [left, right] = std::minmax(frame.topLeft.x, frame.bottomRight.x);
            const auto [top, bottom] = std::minmax(frame.topLeft.y, frame.bottomRight.y);
            for (std::int32_t x = std::max(left, x1); x <= std::min(right, x2); ++x) {
                put(x, top, frame.colour);
                put(x, bottom, frame.colour);
            }
            for (std::int32_t y = std::max(top, y1); y <= std::min(bottom, y2); ++y) {
                put(left, y, frame.colour);
                put(right, y, frame.colour);
            }
        }
    }
}

std::uint32_t SimScreenCapture::NearestPaletteIndex(Colour colour) const {
    std::uint32_t best = 0;
    std::int32_t bestDistance = -1;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const std::int32_t dr = RedOf(colour) - RedOf(palette_[i]);
        const std::int32_t dg = GreenOf(colour) - GreenOf(palette_[i]);
        const std::int32_t db = BlueOf(colour) - BlueOf(palette_[i]);
        const std::int32_t distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<std::uint32_t>(i);
            bestDistance = distance;
        }
    }
    return best;
}

bool SimScreenCapture::CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                         std::int32_t y2, Bitmap& out) {
    schedule_.RunDue();
    ++captureCount_;
    if (failuresPending_ > 0) {
        --failuresPending_;
        out = Bitmap{};
        return false;
    }
    if (!IsCapturable(x1, y1, x2, y2)) {
        out = Bitmap{};
        return false;
    }
    ComposeInto(x1, y1, x2, y2, out);
    out.bitsPerPixel = bitsPerPixel_;
    if (bitsPerPixel_ == 16) {
        for (Colour& pixel : out.pixels) {
            pixel &= MakeColour(0xF8, 0xFC, 0xF8);
        }
    } else if (bitsPerPixel_ <= 8) {
        std::unordered_map<Colour, std::uint32_t> indexes;
        for (Colour& pixel : out.pixels) {
            auto [it, added] = indexes.try_emplace(pixel, 0);
            if (added) {
                it->second = NearestPaletteIndex(pixel);
            }
            pixel = it->second;
        }
        out.palette = palette_;
    }
    if (shortPending_ > 0) {
        // A driver that delivers fewer rows than asked for, and says it succeeded.
        --shortPending_;
        out.height /= 2;
        out.pixels.resize(static_cast<std::size_t>(out.width) *
                          static_cast<std::size_t>(out.height));
    }
    return true;
}

void SimScreenCapture::DrawFrame(WindowHandle window, std::int32_t x1, std::int32_t y1,
                                 std::int32_t x2, std::int32_t y2, Colour colour) {
    Rect rect;
    if (!windows_.WindowRect(window, rect)) {
        return; // no device context for a window that is gone
    }
    const auto offset = [](std::int32_t origin, std::int32_t value) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{origin} + value, INT32_MIN, INT32_MAX));
    };
    frames_.push_back(SimFrame{window, Point{offset(rect.left, x1), offset(rect.top, y1)},
                               Point{offset(rect.left, x2), offset(rect.top, y2)}, colour});
}

} // namespace platform::sim
