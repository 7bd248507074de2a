#pragma once

#include "platform/bitmap.h"
#include "platform/types.h"

#include <cstdint>
#include <string_view>

namespace game {

// A browser's own parts around the page, as the simulated browser and the Windows host draw
// them: a thin frame at the sides and the bottom, and above the page the tab strip (with the
// window buttons) and the toolbar (navigation buttons and the address bar), the top frame
// included.
inline constexpr std::int32_t kBrowserFrameBorder = 8;
inline constexpr std::int32_t kBrowserTabStripHeight = 36;
inline constexpr std::int32_t kBrowserToolbarHeight = 80; // tab strip + toolbar

// What the page shows where the game's picture does not reach.
inline constexpr platform::Colour kBrowserPageBackground = platform::MakeColour(28, 34, 44);

// Where the page's content area lies in a browser window of the given outer size, relative to
// the window's top-left corner; never narrower or lower than nothing.
platform::Rect BrowserContentArea(std::int32_t windowWidth, std::int32_t windowHeight);

// Draws the frame, the tab strip with one tab carrying `tabLabel`, and the toolbar into a
// picture of the window's outer size. The address bar shows the zoom when it is not 100 %, as
// browsers do. The content area is left as it is: the page covers it.
void DrawBrowserFrame(platform::Bitmap& window, std::string_view tabLabel, int zoomPercent);

} // namespace game
