#pragma once

#include "platform/bitmap.h"
#include "platform/menu_template.h"
#include "platform/text_service.h"
#include "platform/types.h"

#include <cstdint>
#include <string_view>

namespace ui::sim {

// The frame the simulated desktop draws around a dialog's client area: a border, the caption
// with the title and, on a window that has them, the minimise and close boxes at its right end,
// and a menu bar row below the caption for a window with a menu. Sizes are in pixels.
inline constexpr std::int32_t kFrameBorder = 3;
inline constexpr std::int32_t kCaptionHeight = 19;
inline constexpr std::int32_t kMenuBarHeight = 20;

enum class CaptionButton { None, Minimise, Close };

// What the frame shows.
struct FrameLook {
    std::string_view caption;
    const platform::MenuTemplate* menuBar = nullptr; // null: no menu bar row
    bool captionButtons = false;
};

// How far the frame reaches beyond the client area on each side.
platform::Rect FrameInsets(const FrameLook& look);

// Where the caption button lies in a window `windowWidth` pixels wide, in window coordinates.
platform::Rect CaptionButtonRect(CaptionButton button, std::int32_t windowWidth);
// The caption button under `point` (window coordinates); None where there is none.
CaptionButton CaptionButtonAt(const FrameLook& look, std::int32_t windowWidth,
                              platform::Point point);

// The frame of a window of the given size, its client area filled with the dialogs' face
// colour. `text` writes the caption and the menu titles; null leaves them out.
platform::Bitmap DrawFrame(const FrameLook& look, std::int32_t width, std::int32_t height,
                           platform::TextService* text);

} // namespace ui::sim
