#pragma once

#include <cstdint>
#include <vector>

namespace art {

// A colour with straight (not premultiplied) alpha: red, green and blue from 0 to 255, alpha
// from 0 (see-through) to 1 (opaque).
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
};

constexpr Rgba Rgb(double r, double g, double b, double a = 1.0) {
    return {r, g, b, a};
}

// The colour t of the way from `from` to `to`; alpha is mixed too.
Rgba Mix(const Rgba& from, const Rgba& to, double t);
// Towards white for amount > 0, towards black for amount < 0; alpha is kept.
Rgba Lighten(const Rgba& colour, double amount);
// The same colour with its alpha multiplied by `factor`.
Rgba Fade(const Rgba& colour, double factor);
// Towards the colour's own grey (by luminance) by `amount` from 0 to 1.
Rgba Desaturate(const Rgba& colour, double amount);

// A channel value rounded to a byte: clamped to 0..255, halves rounded up.
std::uint8_t ToByte(double value);

// A picture being drawn: width x height colours, (0, 0) at the top left. Pixel (x, y) covers the
// square from (x, y) to (x + 1, y + 1); its centre is (x + 0.5, y + 0.5).
class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The colour at (x, y); fully transparent black outside the canvas.
    Rgba At(int x, int y) const;
    // Replaces the colour at (x, y); ignored outside the canvas.
    void Set(int x, int y, const Rgba& colour);
    // Lays `colour` over the pixel at (x, y), weighted by coverage from 0 to 1 (the part of the
    // pixel that the shape covers); ignored outside the canvas.
    void Blend(int x, int y, const Rgba& colour, double coverage);

    // Copies the other canvas's pixels, unblended, so that its top-left lands at (x, y).
    void Paste(const Canvas& other, int x, int y);
    // The rectangle of `width` x `height` pixels whose top-left is (x, y).
    Canvas Crop(int x, int y, int width, int height) const;

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

} // namespace art
