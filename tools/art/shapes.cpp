#include "tools/art/shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace art {

namespace {

double Length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// Distance from p to the segment from a to b.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    if (lengthSquared > 0) {
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    }
    return Length(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

Shape RoundedRect(double left, double top, double right, double bottom, double radius) {
    const double centreX = (left + right) / 2;
    const double centreY = (top + bottom) / 2;
    const double halfWidth = (right - left) / 2;
    const double halfHeight = (bottom - top) / 2;
    const double r = std::min({radius, halfWidth, halfHeight});
    return [=](double x, double y) {
        const double qx = std::abs(x - centreX) - halfWidth + r;
        const double qy = std::abs(y - centreY) - halfHeight + r;
        const double outside = Length(std::max(qx, 0.0), std::max(qy, 0.0));
        const double inside = std::min(std::max(qx, qy), 0.0);
        return outside + inside - r;
    };
}

Shape Circle(double centreX, double centreY, double radius) {
    return [=](double x, double y) { return Length(x - centreX, y - centreY) - radius; };
}

Shape Polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](double x, double y) {
        const Point p{x, y};
        double nearest = 1e9;
        bool inside = false;
        const std::size_t count = corners.size();
        for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside ? -nearest : nearest;
    };
}

Shape Capsule(Point a, Point b, double width) {
    return [=](double x, double y) { return SegmentDistance({x, y}, a, b) - width / 2; };
}

Shape Grow(Shape shape, double amount) {
    return [shape = std::move(shape), amount](double x, double y) { return shape(x, y) - amount; };
}

Shape Outline(Shape shape, double width) {
    return [shape = std::move(shape), width](double x, double y) {
        return std::abs(shape(x, y)) - width / 2;
    };
}

Shape Intersect(Shape first, Shape second) {
    return [first = std::move(first), second = std::move(second)](double x, double y) {
        return std::max(first(x, y), second(x, y));
    };
}

Shape Subtract(Shape first, Shape second) {
    return [first = std::move(first), second = std::move(second)](double x, double y) {
        return std::max(first(x, y), -second(x, y));
    };
}

Shape Unite(Shape first, Shape second) {
    return [first = std::move(first), second = std::move(second)](double x, double y) {
        return std::min(first(x, y), second(x, y));
    };
}

Paint Solid(const Rgba& colour) {
    return [colour](double, double) { return colour; };
}

Paint VerticalGradient(double y0, const Rgba& top, double y1, const Rgba& bottom) {
    return [=](double, double y) {
        const double t = y1 == y0 ? 0.0 : std::clamp((y - y0) / (y1 - y0), 0.0, 1.0);
        return Mix(top, bottom, t);
    };
}

Paint RadialGradient(Point centre, double radius, const Rgba& inner, const Rgba& outer) {
    return [=](double x, double y) {
        const double t = std::clamp(Length(x - centre.x, y - centre.y) / radius, 0.0, 1.0);
        return Mix(inner, outer, t);
    };
}

void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, Edge edge) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const double centreX = x + 0.5;
            const double centreY = y + 0.5;
            const double distance = shape(centreX, centreY);
            // A straight edge through the pixel covers about half a pixel per pixel of distance.
            const double coverage = edge == Edge::Crisp ? (distance <= 0 ? 1.0 : 0.0)
                                                        : std::clamp(0.5 - distance, 0.0, 1.0);
            if (coverage > 0) {
                canvas.Blend(x, y, paint(centreX, centreY), coverage);
            }
        }
    }
}

} // namespace art
