/*
 * Draws filled shapes, frames, gradients and lines into a row-major pixel buffer, using integer
 * arithmetic only. Shapes end in FillRect or Set, which drop whatever lies outside the canvas, so
 * callers may pass coordinates beyond its edges. Corner coordinates are inclusive. Gradients get a
 * colour for each row or column from Mix, and a plain rounded rectangle or disc is a special case
 * of the gradient or ring. Later drawing overwrites earlier drawing without blending, so call
 * order decides what stays visible.
 */
#include "game/canvas.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace game {

Pixel Mix(Pixel from, Pixel to, int step, int steps) {
    // A gradient one row or column long has zero steps; returning the first colour avoids dividing
    // by zero.
    if (steps <= 0) {
        return from;
    }
    step = std::clamp(step, 0, steps);
    // Division truncates towards zero, so a channel going from 10 to 20 is 13 at step 1 of 3, and
    // exactly 20 at step 3.
    auto channel = [&](int a, int b) { return a + ((b - a) * step) / steps; };
    return Rgb(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)),
               channel(BlueOf(from), BlueOf(to)));
}

// The buffer's size is computed from width_ and height_, so the class must declare both before
// pixels_. Negative sizes give an empty canvas.
Canvas::Canvas(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Canvas::Canvas(std::vector<Pixel> storage, int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(storage)) {
    // Overwrites the old contents of the storage; its allocation is reused when its capacity is
    // large enough.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

Pixel Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // The same value as a stored pixel of 0, so callers can't tell the two apart.
        return 0;
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Canvas::Set(int x, int y, Pixel colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = colour;
}

void Canvas::FillRect(int x1, int y1, int x2, int y2, Pixel colour) {
    // Clipping also guards the unchecked index below. Columns -3 to 2 become 0 to 2, while
    // reversed corners leave the loops empty.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width_ - 1);
    y2 = std::min(y2, height_ - 1);
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)] = colour;
        }
    }
}

void Canvas::FrameRect(int x1, int y1, int x2, int y2, Pixel colour) {
    FillRect(x1, y1, x2, y1, colour);
    FillRect(x1, y2, x2, y2, colour);
    FillRect(x1, y1, x1, y2, colour);
    FillRect(x2, y1, x2, y2, colour);
}

void Canvas::VerticalGradient(int x1, int y1, int x2, int y2, Pixel top, Pixel bottom) {
    for (int y = y1; y <= y2; ++y) {
        // Mix gets the unclipped row, so a gradient partly off the canvas keeps its colours in
        // place.
        FillRect(x1, y, x2, y, Mix(top, bottom, y - y1, y2 - y1));
    }
}

void Canvas::HorizontalGradient(int x1, int y1, int x2, int y2, Pixel left, Pixel right) {
    for (int x = x1; x <= x2; ++x) {
        FillRect(x, y1, x, y2, Mix(left, right, x - x1, x2 - x1));
    }
}

namespace {

// Whether (x, y) lies in the rectangle with corners rounded to `radius`.
bool InRoundRect(int x, int y, int x1, int y1, int x2, int y2, int radius) {
    if (x < x1 || x > x2 || y < y1 || y > y2) {
        return false;
    }
    // Picks the nearest point of the rectangle shrunk by the radius; along straight sides one
    // difference is then zero. With radius 4 the limit is 18, so the pixel one in from both sides
    // (9 + 9) is inside and the corner itself (16 + 16) is not.
    const int cx = x < x1 + radius ? x1 + radius : (x > x2 - radius ? x2 - radius : x);
    const int cy = y < y1 + radius ? y1 + radius : (y > y2 - radius ? y2 - radius : y);
    const int dx = x - cx;
    const int dy = y - cy;
    return dx * dx + dy * dy <= radius * radius + radius / 2;
}

} // namespace

void Canvas::FillRoundRect(int x1, int y1, int x2, int y2, int radius, Pixel colour) {
    RoundRectGradient(x1, y1, x2, y2, radius, colour, colour);
}

void Canvas::RoundRectGradient(int x1, int y1, int x2, int y2, int radius, Pixel top,
                               Pixel bottom) {
    for (int y = y1; y <= y2; ++y) {
        const Pixel colour = Mix(top, bottom, y - y1, y2 - y1);
        for (int x = x1; x <= x2; ++x) {
            if (InRoundRect(x, y, x1, y1, x2, y2, radius)) {
                Set(x, y, colour);
            }
        }
    }
}

void Canvas::FillCircle(int cx, int cy, int radius, Pixel colour) {
    // An inner radius of 0 would leave out the centre pixel; -1 keeps it.
    FillRing(cx, cy, radius, -1, colour);
}

void Canvas::FillRing(int cx, int cy, int outer, int inner, Pixel colour) {
    const int outer2 = outer * outer + outer / 2;
    // The inner limit is exclusive and rounded like the outer one, so a ring with inner radius 3
    // starts exactly where a disc of radius 3 ends.
    const int inner2 = inner < 0 ? -1 : inner * inner + inner / 2;
    for (int y = cy - outer; y <= cy + outer; ++y) {
        for (int x = cx - outer; x <= cx + outer; ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 <= outer2 && d2 > inner2) {
                Set(x, y, colour);
            }
        }
    }
}

void Canvas::FillTriangle(int ax, int ay, int bx, int by, int cx, int cy, Pixel colour) {
    const int minX = std::min({ax, bx, cx});
    const int maxX = std::max({ax, bx, cx});
    const int minY = std::min({ay, by, cy});
    const int maxY = std::max({ay, by, cy});
    auto edge = [](int px, int py, int qx, int qy, int x, int y) {
        return static_cast<std::int64_t>(qx - px) * (y - py) -
               static_cast<std::int64_t>(qy - py) * (x - px);
    };
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const auto e1 = edge(ax, ay, bx, by, x, y);
            const auto e2 = edge(bx, by, cx, cy, x, y);
            const auto e3 = edge(cx, cy, ax, ay, x, y);
            // Accepting either sign makes the corner order irrelevant. Zero counts as inside, so
            // edges are drawn.
            if ((e1 >= 0 && e2 >= 0 && e3 >= 0) || (e1 <= 0 && e2 <= 0 && e3 <= 0)) {
                Set(x, y, colour);
            }
        }
    }
}

void Canvas::ThickLine(int x1, int y1, int x2, int y2, int thickness, Pixel colour) {
    // Half the thickness is rounded down, so one more pixel keeps the whole width and the round
    // ends within the scanned box.
    const int reach = thickness / 2 + 1;
    const std::int64_t dx = x2 - x1;
    const std::int64_t dy = y2 - y1;
    const std::int64_t length2 = dx * dx + dy * dy;
    const std::int64_t th2 = static_cast<std::int64_t>(thickness) * thickness;
    for (int y = std::min(y1, y2) - reach; y <= std::max(y1, y2) + reach; ++y) {
        for (int x = std::min(x1, x2) - reach; x <= std::max(x1, x2) + reach; ++x) {
            const std::int64_t px = x - x1;
            const std::int64_t py = y - y1;
            // Projection onto the line, scaled by length2: values up to 0 or from length2 on are
            // measured from an end point, which rounds the ends.
            const std::int64_t t = px * dx + py * dy;
            bool inside;
            if (length2 == 0 || t <= 0) {
                inside = 4 * (px * px + py * py) <= th2;
            } else if (t >= length2) {
                const std::int64_t qx = x - x2;
                const std::int64_t qy = y - y2;
                inside = 4 * (qx * qx + qy * qy) <= th2;
            } else {
                const std::int64_t cross = px * dy - py * dx;
                // Compares squared distances without a division or root. For (0,0) to (10,0) with
                // thickness 3, the pixel (5,1) gives 400 against 900 and is drawn; (5,2) gives
                // 1600 and is not.
                inside = 4 * cross * cross <= th2 * length2;
            }
            if (inside) {
                Set(x, y, colour);
            }
        }
    }
}

} // namespace game
