#pragma once

#include "game/canvas.h"
#include "game/game_view.h"
#include "game/layout.h"
#include "game/renderer.h"
#include "platform/bitmap.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace screen::testing {

// A window's picture, `width` x `height`, that shows the game's view with its content area's
// top-left corner at `content` on a dark grey ground; what does not fit is cut off.
inline platform::Bitmap FramedGamePicture(const game::GameView& view, std::int32_t width,
                                          std::int32_t height, platform::Point content) {
    game::Canvas canvas(game::kContentWidth, game::kContentHeight);
    game::RenderView(view, canvas);
    platform::Bitmap picture{width,
                             height,
                             24,
                             std::vector<std::uint32_t>(static_cast<std::size_t>(width * height),
                                                        platform::MakeColour(40, 40, 40)),
                             {}};
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const int wx = x + content.x;
            const int wy = y + content.y;
            if (wx >= 0 && wy >= 0 && wx < width && wy < height) {
                picture.pixels[static_cast<std::size_t>(wy * width + wx)] = canvas.At(x, y);
            }
        }
    }
    return picture;
}

} // namespace screen::testing
