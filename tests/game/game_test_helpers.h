/*
 * Turns game views into 24-bit images that tests can hold against template pictures read from
 * disk. A view is drawn on a canvas of the content size, the canvas is copied pixel by pixel into
 * an image, and a box can be cut out of such an image. Each step returns a new value and leaves
 * its input as it was.
 */
#pragma once

#include "game/canvas.h"
#include "game/game_view.h"
#include "game/layout.h"
#include "game/renderer.h"
#include "screen/image/bmp_file.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace game::testing {

// The view drawn as a 24-bit image, as a capture of the content area would hold it.
inline screen::CxImage ToImage(const Canvas& canvas) {
    screen::CxImage image;
    image.Create(static_cast<std::uint32_t>(canvas.Width()),
                 static_cast<std::uint32_t>(canvas.Height()), 24);
    for (int y = 0; y < canvas.Height(); ++y) {
        std::uint8_t* row = image.Row(static_cast<std::uint32_t>(y));
        for (int x = 0; x < canvas.Width(); ++x) {
            const Pixel p = canvas.At(x, y);
            // The bytes of a 24-bit pixel go blue, green, red, so the pixel at x = 2 takes bytes
            // 6, 7 and 8 of its row.
            row[3 * x] = static_cast<std::uint8_t>(BlueOf(p));
            row[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(p));
            row[3 * x + 2] = static_cast<std::uint8_t>(RedOf(p));
        }
    }
    return image;
}

inline Canvas Draw(const GameView& view) {
    Canvas canvas(kContentWidth, kContentHeight);
    RenderView(view, canvas);
    return canvas;
}

inline screen::CxImage DrawImage(const GameView& view) {
    return ToImage(Draw(view));
}

// A committed template picture, read from resources/templates.
inline screen::CxImage LoadTemplate(int number) {
    // Binary mode matters: a text-mode read may change bytes of the picture that look like line
    // ends.
    std::ifstream in(std::string(TOLVIN_TEMPLATE_DIR) + "/" + std::to_string(number) + ".bmp",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return screen::DecodeBmp(bytes);
}

// The part of an image inside the inclusive box.
inline screen::CxImage Crop(const screen::CxImage& image, Box box) {
    screen::CxImage part;
    part.Create(static_cast<std::uint32_t>(box.Width()), static_cast<std::uint32_t>(box.Height()),
                24);
    for (int y = 0; y < box.Height(); ++y) {
        for (int x = 0; x < box.Width(); ++x) {
            // The box's top-left corner becomes (0, 0) of the part, so with left = 10 the column x
            // = 3 comes from column 13.
            part.SetPixelColour(x, y, image.GetPixelColour(box.left + x, box.top + y));
        }
    }
    return part;
}

} // namespace game::testing
