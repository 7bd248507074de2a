#include "tools/art/arrow_marker.h"

#include "tools/art/shapes.h"

namespace art {

Canvas DrawArrowMarker() {
    constexpr int kSize = 23;
    Canvas marker(kSize, kSize, Rgb(255, 255, 255));
    // Symmetric about x = 11.5, the middle of column 11: a shaft of seven columns and a head
    // of twenty-one whose tip ends in the bottom rows.
    const Shape arrow =
        Polygon({{8, 0.6}, {15, 0.6}, {15, 10}, {21.9, 10}, {11.5, 22.2}, {1.1, 10}, {8, 10}});
    Fill(marker, arrow, Solid(Rgb(104, 8, 8)), Edge::Crisp);
    const Shape inside = Grow(arrow, -1.1);
    Fill(marker, inside, VerticalGradient(1, Rgb(255, 92, 70), 20, Rgb(200, 16, 16)));
    // Light on the left flank of the shaft and head, as if lit from the top left.
    Fill(marker, Intersect(Grow(arrow, -2.2), RoundedRect(0, 0, 11.5, 23, 0)),
         Solid(Rgb(255, 200, 180, 0.35)));
    return marker;
}

} // namespace art
