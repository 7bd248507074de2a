#include "tools/art/icons.h"

#include "tools/art/shapes.h"

namespace art {

namespace {

// Where the parts of the application icon go at one size. The card's one-pixel border and grid
// lines fall on whole pixels so that they stay sharp.
struct AppIconLayout {
    double tileInset;
    double tileRadius;
    double cardLeft;
    double cardRight;
    double gridLines[2]; // left edges of the one-pixel grid lines, none at 0
    double markCentres[3];
    double markRadius;
};

constexpr AppIconLayout kHugeAppIcon{1, 9.5, 8, 40, {18, 29}, {13.5, 24, 34.5}, 2.9};
constexpr AppIconLayout kLargeAppIcon{1, 6.5, 6, 26, {12, 19}, {9.5, 16, 22.5}, 1.9};
constexpr AppIconLayout kSmallAppIcon{1, 3, 3, 13, {0, 0}, {5.5, 8, 10.5}, 1.35};

} // namespace

Canvas DrawAppIcon(int size) {
    const AppIconLayout& at = size >= 48   ? kHugeAppIcon
                              : size >= 32 ? kLargeAppIcon
                                           : kSmallAppIcon;
    Canvas icon(size, size);
    const double far = size - at.tileInset;
    const Shape tile = RoundedRect(at.tileInset, at.tileInset, far, far, at.tileRadius);
    Fill(icon, tile, VerticalGradient(at.tileInset, Rgb(255, 184, 76), far, Rgb(226, 96, 10)));
    Fill(icon, Intersect(Grow(tile, -1), RoundedRect(0, 0, size, size * 0.42, 0)),
         VerticalGradient(0, Rgb(255, 255, 255, 0.38), size * 0.42, Rgb(255, 255, 255, 0.04)));
    Fill(icon, Outline(Grow(tile, -0.5), 1), Solid(Rgb(140, 56, 0, 0.85)));

    // A bingo card, three by three, its diagonal marked: a tumbra.
    const double left = at.cardLeft;
    const double right = at.cardRight;
    const double radius = size >= 48 ? 3 : size >= 32 ? 2 : 1;
    Fill(icon, RoundedRect(left, left + 1, right, right + 1, radius), Solid(Rgb(96, 34, 0, 0.5)));
    const Shape card = RoundedRect(left, left, right, right, radius);
    Fill(icon, card, VerticalGradient(left, Rgb(255, 252, 244), right, Rgb(232, 226, 212)));
    Fill(icon, Outline(Grow(card, -0.5), 1), Solid(Rgb(130, 86, 40, 0.75)));
    for (const double line : at.gridLines) {
        if (line > 0) {
            Fill(icon, RoundedRect(line, left + 1, line + 1, right - 1, 0),
                 Solid(Rgb(96, 108, 140, 0.45)));
            Fill(icon, RoundedRect(left + 1, line, right - 1, line + 1, 0),
                 Solid(Rgb(96, 108, 140, 0.45)));
        }
    }
    for (const double centre : at.markCentres) {
        const double r = at.markRadius;
        Fill(icon, Circle(centre, centre, r),
             RadialGradient({centre - r / 3, centre - r / 3}, r * 1.3, Rgb(255, 120, 96),
                            Rgb(200, 22, 22)));
    }
    return icon;
}

Canvas DrawPlayIcon() {
    Canvas icon(16, 16);
    // A triangle with softly rounded corners: a smaller one grown by the corner radius.
    const Shape triangle = Grow(Polygon({{5.6, 3.8}, {12.4, 8}, {5.6, 12.2}}), 1.5);
    Fill(icon, triangle, VerticalGradient(2, Rgb(255, 104, 80), 14, Rgb(196, 18, 18)));
    Fill(icon, Intersect(Grow(triangle, -1.6), RoundedRect(0, 0, 16, 7.5, 0)),
         Solid(Rgb(255, 255, 255, 0.28)));
    Fill(icon, Outline(Grow(triangle, -0.5), 1), Solid(Rgb(120, 8, 8, 0.9)));
    return icon;
}

Canvas DrawFolderIcon() {
    Canvas icon(16, 16);
    const Rgba edge = Rgb(128, 80, 12, 0.95);
    // The back of the folder with its tab.
    const Shape back = Unite(RoundedRect(0.5, 2.5, 6.5, 5.5, 1), RoundedRect(0.5, 4, 14.5, 14, 1));
    Fill(icon, back, VerticalGradient(2.5, Rgb(222, 160, 48), 14, Rgb(178, 116, 24)));
    Fill(icon, Outline(Grow(back, -0.5), 1), Solid(edge));
    // A sheet of paper standing in it, with two lines of writing.
    const Shape paper = RoundedRect(2.5, 5, 13, 11, 0.4);
    Fill(icon, paper, Solid(Rgb(252, 252, 250)));
    Fill(icon, Outline(Grow(paper, -0.5), 1), Solid(Rgb(140, 140, 130, 0.7)));
    Fill(icon, RoundedRect(4, 6.5, 11.5, 7.3, 0), Solid(Rgb(120, 140, 180, 0.6)));
    // The front flap, tilted open towards the viewer.
    const Shape flap = Polygon({{3.8, 7.5}, {15, 7.5}, {12.8, 14}, {0.5, 14}});
    Fill(icon, flap, VerticalGradient(7.5, Rgb(255, 228, 132), 14, Rgb(246, 184, 58)));
    Fill(icon, Outline(Grow(flap, -0.5), 1), Solid(edge));
    Fill(icon, Intersect(Grow(flap, -1.2), RoundedRect(0, 8.3, 16, 9.3, 0)),
         Solid(Rgb(255, 255, 255, 0.5)));
    return icon;
}

} // namespace art
