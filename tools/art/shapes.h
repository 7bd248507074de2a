#pragma once

#include "tools/art/canvas.h"

#include <functional>
#include <vector>

namespace art {

struct Point {
    double x = 0;
    double y = 0;
};

// A shape as its signed distance: for a point of the canvas, how far it lies outside the shape's
// edge in pixels (negative inside).
using Shape = std::function<double(double x, double y)>;
// The colour of a fill at a point of the canvas.
using Paint = std::function<Rgba(double x, double y)>;

// The rectangle from (left, top) to (right, bottom) in canvas coordinates, its corners rounded
// with `radius`. RoundedRect(0, 0, 2, 1, 0) covers exactly pixels (0, 0) and (1, 0).
Shape RoundedRect(double left, double top, double right, double bottom, double radius);
Shape Circle(double centreX, double centreY, double radius);
// A closed polygon of any winding; points inside by the even-odd rule.
Shape Polygon(std::vector<Point> corners);
// The line from a to b drawn `width` wide with round ends.
Shape Capsule(Point a, Point b, double width);

// The shape grown outward by `amount` pixels (shrunk for a negative amount).
Shape Grow(Shape shape, double amount);
// A band `width` wide centred on the shape's edge.
Shape Outline(Shape shape, double width);
// Points in both shapes, and points in the first but not the second.
Shape Intersect(Shape first, Shape second);
Shape Subtract(Shape first, Shape second);
Shape Unite(Shape first, Shape second);

Paint Solid(const Rgba& colour);
// From `top` at y = y0 to `bottom` at y = y1, constant beyond.
Paint VerticalGradient(double y0, const Rgba& top, double y1, const Rgba& bottom);
// From `inner` at the centre to `outer` at `radius` and beyond.
Paint RadialGradient(Point centre, double radius, const Rgba& inner, const Rgba& outer);

// How a shape's edge meets the pixels: Smooth weighs an edge pixel by the part of it inside the
// shape (anti-aliasing); Crisp takes a pixel whole when its centre is inside, else leaves it.
enum class Edge { Smooth, Crisp };

// Lays `paint` over every pixel of the canvas in proportion to how much of it `shape` covers.
void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, Edge edge = Edge::Smooth);

} // namespace art
