#include "tools/art/canvas.h"

#include <algorithm>

namespace art {

Rgba Mix(const Rgba& from, const Rgba& to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Rgba Lighten(const Rgba& colour, double amount) {
    const Rgba target = amount >= 0 ? Rgb(255, 255, 255, colour.a) : Rgb(0, 0, 0, colour.a);
    return Mix(colour, target, amount >= 0 ? amount : -amount);
}

Rgba Fade(const Rgba& colour, double factor) {
    return {colour.r, colour.g, colour.b, colour.a * factor};
}

Rgba Desaturate(const Rgba& colour, double amount) {
    const double grey = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
    return Mix(colour, Rgb(grey, grey, grey, colour.a), amount);
}

std::uint8_t ToByte(double value) {
    const double clamped = std::clamp(value, 0.0, 255.0);
    return static_cast<std::uint8_t>(static_cast<int>(clamped + 0.5));
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Rgba Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Canvas::Set(int x, int y, const Rgba& colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = colour;
}

void Canvas::Blend(int x, int y, const Rgba& colour, double coverage) {
    const double alpha = colour.a * std::clamp(coverage, 0.0, 1.0);
    if (alpha <= 0) {
        return;
    }
    const Rgba below = At(x, y);
    const double keep = below.a * (1 - alpha);
    const double outAlpha = alpha + keep;
    if (outAlpha <= 0) {
        return;
    }
    Set(x, y,
        {(colour.r * alpha + below.r * keep) / outAlpha,
         (colour.g * alpha + below.g * keep) / outAlpha,
         (colour.b * alpha + below.b * keep) / outAlpha, outAlpha});
}

void Canvas::Paste(const Canvas& other, int x, int y) {
    for (int row = 0; row < other.Height(); ++row) {
        for (int column = 0; column < other.Width(); ++column) {
            Set(x + column, y + row, other.At(column, row));
        }
    }
}

Canvas Canvas::Crop(int x, int y, int width, int height) const {
    Canvas part(width, height);
    for (int row = 0; row < part.Height(); ++row) {
        for (int column = 0; column < part.Width(); ++column) {
            part.Set(column, row, At(x + column, y + row));
        }
    }
    return part;
}

} // namespace art
