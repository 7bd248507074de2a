#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace game {

// A pixel as 0x00BBGGRR: red in the low byte, then green, then blue; the top byte is 0.
using Pixel = std::uint32_t;

constexpr Pixel Rgb(int red, int green, int blue) {
    return static_cast<Pixel>(red & 0xFF) | (static_cast<Pixel>(green & 0xFF) << 8) |
           (static_cast<Pixel>(blue & 0xFF) << 16);
}
constexpr int RedOf(Pixel p) {
    return static_cast<int>(p & 0xFF);
}
constexpr int GreenOf(Pixel p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
constexpr int BlueOf(Pixel p) {
    return static_cast<int>((p >> 16) & 0xFF);
}

// The colour `step` of `steps` along the way from `from` to `to` (integer arithmetic only, so
// every host draws the same bytes).
Pixel Mix(Pixel from, Pixel to, int step, int steps);

// A picture of 32-bit pixels, rows top-down, with the drawing operations of the renderer. All
// geometry is in integers; nothing drawn depends on the floating-point unit or the maths
// library, so the same state gives the same pixels on every host. Drawing outside is clipped.
class Canvas {
public:
    Canvas(int width, int height, Pixel fill = 0);
    // Draws into `storage`, resized and filled: a picture drawn again every frame keeps its
    // memory when the caller takes it back with Release.
    Canvas(std::vector<Pixel> storage, int width, int height, Pixel fill = 0);

    std::vector<Pixel> Release() { return std::move(pixels_); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<Pixel>& Pixels() const { return pixels_; }

    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel colour);

    // Rectangles take inclusive corners (x1, y1)-(x2, y2).
    void FillRect(int x1, int y1, int x2, int y2, Pixel colour);
    void FrameRect(int x1, int y1, int x2, int y2, Pixel colour);
    // Top row `top`, bottom row `bottom`, rows in between mixed.
    void VerticalGradient(int x1, int y1, int x2, int y2, Pixel top, Pixel bottom);
    void HorizontalGradient(int x1, int y1, int x2, int y2, Pixel left, Pixel right);
    // A rectangle with corners cut round to `radius`.
    void FillRoundRect(int x1, int y1, int x2, int y2, int radius, Pixel colour);
    void RoundRectGradient(int x1, int y1, int x2, int y2, int radius, Pixel top, Pixel bottom);
    void FillCircle(int cx, int cy, int radius, Pixel colour);
    void FillRing(int cx, int cy, int outer, int inner, Pixel colour);
    // The triangle with the three corners, edges included.
    void FillTriangle(int ax, int ay, int bx, int by, int cx, int cy, Pixel colour);
    // A line of the given thickness (a stroke of round ends).
    void ThickLine(int x1, int y1, int x2, int y2, int thickness, Pixel colour);

private:
    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

} // namespace game
