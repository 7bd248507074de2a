#pragma once

#include "platform/bitmap.h"
#include "platform/types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace game {

// The page zoom of the browser hosts, in per cent. Ctrl+plus and Ctrl+minus walk these
// steps, as desktop browsers do; Ctrl+0 goes back to 100.
inline constexpr std::array<int, 11> kZoomSteps{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200};
inline constexpr int kDefaultZoom = 100;

// The next step above or below `percent`; the largest or smallest step stays where it is.
int ZoomIn(int percent);
int ZoomOut(int percent);

// How many content pixels a page extent covers at the zoom.
std::int32_t ZoomedExtent(std::int32_t pageExtent, int percent);

// The page pixel shown at a content point at the zoom; false when the point lies beyond the
// zoomed page picture (of pageWidth x pageHeight page pixels).
bool PagePointAt(platform::Point content, int percent, std::int32_t pageWidth,
                 std::int32_t pageHeight, platform::Point& page);

// Draws the page picture (rows top-down, pageWidth x pageHeight) into the canvas at its
// top-left corner, each content pixel showing the page pixel under it at the zoom (nearest
// pixel); what the picture does not cover is filled with `fill`.
void DrawZoomedPage(const std::vector<std::uint32_t>& page, std::int32_t pageWidth,
                    std::int32_t pageHeight, int percent, platform::Colour fill,
                    platform::Bitmap& canvas);

} // namespace game
