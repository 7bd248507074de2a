#include "hosts/browser_frame/browser_frame.h"

#include "game/canvas.h"
#include "game/letter_font.h"
#include "hosts/browser_frame/browser_zoom.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace game {

namespace {

constexpr Pixel kFrameColour = Rgb(206, 212, 222);
constexpr Pixel kToolbarColour = Rgb(248, 249, 251);
constexpr Pixel kSeparatorColour = Rgb(214, 218, 224);
constexpr Pixel kIconColour = Rgb(84, 90, 100);
constexpr Pixel kDimIconColour = Rgb(172, 178, 186);
constexpr Pixel kAddressColour = Rgb(236, 239, 243);
constexpr Pixel kTextColour = Rgb(52, 56, 62);
constexpr Pixel kFaviconColour = Rgb(242, 140, 36);
constexpr Pixel kFaviconInk = Rgb(10, 46, 64);

constexpr int kTabLeft = 12;
constexpr int kTabWidth = 236;
constexpr int kWindowButtonWidth = 46;
constexpr int kAddressLeft = 124;

const TextStyle kLabelStyle{5, 7, 7, kTextColour, false, 0, kTextColour, false};

// The label cut at the last whole glyph that fits in `width` pixels.
std::string Fitted(std::string_view label, int width) {
    std::string text(label);
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    while (!text.empty() && TextWidth(text, kLabelStyle) > width) {
        text.pop_back();
    }
    return text;
}

void DrawTab(Canvas& canvas, std::string_view label) {
    const int right = std::min(kTabLeft + kTabWidth, canvas.Width() - 3 * kWindowButtonWidth - 8);
    if (right <= kTabLeft + 40) {
        return;
    }
    // The tab's top corners are round; its bottom joins the toolbar.
    canvas.FillRoundRect(kTabLeft, 6, right, kBrowserTabStripHeight + 8, 8, kToolbarColour);
    canvas.FillCircle(kTabLeft + 18, 21, 7, kFaviconColour);
    canvas.FillTriangle(kTabLeft + 18, 16, kTabLeft + 13, 21, kTabLeft + 23, 21, kFaviconInk);
    canvas.FillRect(kTabLeft + 15, 21, kTabLeft + 21, 25, kFaviconInk);
    DrawText(canvas, kTabLeft + 34, 18, Fitted(label, right - kTabLeft - 60), kLabelStyle);
    // The tab's close cross.
    canvas.ThickLine(right - 20, 17, right - 13, 24, 1, kIconColour);
    canvas.ThickLine(right - 20, 24, right - 13, 17, 1, kIconColour);
}

void DrawWindowButtons(Canvas& canvas) {
    const int right = canvas.Width() - 1;
    const int close = right - kWindowButtonWidth + 1;
    const int maximise = close - kWindowButtonWidth;
    const int minimise = maximise - kWindowButtonWidth;
    if (minimise < kTabLeft) {
        return;
    }
    canvas.FillRect(minimise + 18, 15, minimise + 27, 15, kIconColour);
    canvas.FrameRect(maximise + 18, 10, maximise + 27, 19, kIconColour);
    canvas.ThickLine(close + 18, 10, close + 27, 19, 1, kIconColour);
    canvas.ThickLine(close + 18, 19, close + 27, 10, 1, kIconColour);
}

void DrawNavigation(Canvas& canvas) {
    const int mid = kBrowserTabStripHeight + (kBrowserToolbarHeight - kBrowserTabStripHeight) / 2;
    // Back, forward (nothing to go forward to), reload.
    canvas.FillTriangle(22, mid, 29, mid - 7, 29, mid + 7, kIconColour);
    canvas.FillRect(29, mid - 1, 36, mid + 1, kIconColour);
    canvas.FillTriangle(70, mid, 63, mid - 7, 63, mid + 7, kDimIconColour);
    canvas.FillRect(56, mid - 1, 63, mid + 1, kDimIconColour);
    canvas.FillRing(97, mid, 8, 6, kIconColour);
    canvas.FillRect(98, mid - 9, 106, mid - 1, kToolbarColour);
    canvas.FillTriangle(98, mid - 11, 98, mid - 3, 104, mid - 7, kIconColour);
}

void DrawAddressBar(Canvas& canvas, int zoomPercent) {
    const int top = kBrowserTabStripHeight + 6;
    const int bottom = kBrowserToolbarHeight - 8;
    const int right = canvas.Width() - kBrowserFrameBorder - 12;
    if (right <= kAddressLeft + 60) {
        return;
    }
    canvas.FillRoundRect(kAddressLeft, top, right, bottom, (bottom - top) / 2, kAddressColour);
    const int textTop = (top + bottom) / 2 - 3;
    // A padlock, then the address.
    canvas.FillRect(kAddressLeft + 14, textTop + 2, kAddressLeft + 22, textTop + 8, kIconColour);
    canvas.FillRing(kAddressLeft + 18, textTop + 1, 4, 2, kIconColour);
    canvas.FillRect(kAddressLeft + 14, textTop + 1, kAddressLeft + 22, textTop + 1, kIconColour);
    int textRight = right - 16;
    if (zoomPercent != kDefaultZoom) {
        // A magnifier and the zoom, at the right end of the bar.
        const std::string zoom = std::to_string(zoomPercent);
        const int zoomLeft = right - 16 - TextWidth(zoom, kLabelStyle);
        DrawText(canvas, zoomLeft, textTop, zoom, kLabelStyle);
        canvas.FillRing(zoomLeft - 16, textTop + 3, 5, 3, kIconColour);
        canvas.ThickLine(zoomLeft - 12, textTop + 7, zoomLeft - 8, textTop + 11, 2, kIconColour);
        textRight = zoomLeft - 30;
    }
    DrawText(canvas, kAddressLeft + 32, textTop,
             Fitted("LOCALHOST:8080 - TUMBRA QUARN", textRight - kAddressLeft - 32), kLabelStyle);
}

} // namespace

platform::Rect BrowserContentArea(std::int32_t windowWidth, std::int32_t windowHeight) {
    const std::int32_t left = kBrowserFrameBorder;
    const std::int32_t top = kBrowserToolbarHeight;
    return platform::Rect{left, top, std::max(left, windowWidth - kBrowserFrameBorder),
                          std::max(top, windowHeight - kBrowserFrameBorder)};
}

void DrawBrowserFrame(platform::Bitmap& window, std::string_view tabLabel, int zoomPercent) {
    if (window.IsEmpty() || window.pixels.size() < static_cast<std::size_t>(window.width) *
                                                       static_cast<std::size_t>(window.height)) {
        return;
    }
    Canvas canvas(window.width, window.height, kFrameColour);
    canvas.FillRect(kBrowserFrameBorder, kBrowserTabStripHeight,
                    window.width - 1 - kBrowserFrameBorder, kBrowserToolbarHeight - 2,
                    kToolbarColour);
    canvas.FillRect(kBrowserFrameBorder, kBrowserToolbarHeight - 1,
                    window.width - 1 - kBrowserFrameBorder, kBrowserToolbarHeight - 1,
                    kSeparatorColour);
    DrawTab(canvas, tabLabel);
    DrawWindowButtons(canvas);
    DrawNavigation(canvas);
    DrawAddressBar(canvas, zoomPercent);
    std::copy(canvas.Pixels().begin(), canvas.Pixels().end(), window.pixels.begin());
}

} // namespace game
