#include "tools/art/image_export.h"

#include "platform/types.h"

namespace art {

namespace {

platform::Colour OverBackground(const Rgba& colour, const Rgba& background) {
    const Rgba mixed = Mix(background, Rgb(colour.r, colour.g, colour.b), colour.a);
    return platform::MakeColour(ToByte(mixed.r), ToByte(mixed.g), ToByte(mixed.b));
}

} // namespace

screen::CxImage ToOpaqueImage(const Canvas& canvas, const Rgba& background) {
    screen::CxImage image;
    if (!image.Create(static_cast<std::uint32_t>(canvas.Width()),
                      static_cast<std::uint32_t>(canvas.Height()), 24)) {
        return image;
    }
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            image.SetPixelColour(x, y, OverBackground(canvas.At(x, y), background));
        }
    }
    return image;
}

screen::CxImage ToKeyedImage(const Canvas& canvas, const Rgba& matte) {
    constexpr platform::Colour kKey = platform::MakeColour(255, 255, 255);
    screen::CxImage image;
    if (!image.Create(static_cast<std::uint32_t>(canvas.Width()),
                      static_cast<std::uint32_t>(canvas.Height()), 24)) {
        return image;
    }
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgba colour = canvas.At(x, y);
            platform::Colour pixel = kKey;
            if (ToByte(colour.a * 255) != 0) {
                pixel = OverBackground(colour, matte);
                if (pixel == kKey) {
                    pixel = platform::MakeColour(254, 254, 254);
                }
            }
            image.SetPixelColour(x, y, pixel);
        }
    }
    return image;
}

Canvas FromImage(const screen::CxImage& image) {
    Canvas canvas(static_cast<int>(image.Width()), static_cast<int>(image.Height()));
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const platform::Colour pixel = image.GetPixelColour(x, y);
            canvas.Set(
                x, y,
                Rgb(platform::RedOf(pixel), platform::GreenOf(pixel), platform::BlueOf(pixel)));
        }
    }
    return canvas;
}

} // namespace art
