#include "tools/art/skin.h"

#include "tools/art/pixel_font.h"
#include "tools/art/shapes.h"
#include "tools/art/skin_layout.h"

#include <cstdint>

namespace art {

namespace {

// A small deterministic noise in -1..1 for the position.
double Noise(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<double>(h & 0xFFFF) / 32767.5 - 1.0;
}

// Dark blue-grey metal, lighter at the top, with fine horizontal brushing.
Paint BrushedMetal(const Rgba& top, const Rgba& bottom, double y0, double y1) {
    const Paint gradient = VerticalGradient(y0, top, y1, bottom);
    return [gradient](double x, double y) {
        const int column = static_cast<int>(x);
        const int row = static_cast<int>(y);
        const double grain = 1.6 * Noise(0, row) + 0.9 * Noise(column / 7, row);
        const Rgba base = gradient(x, y);
        return Rgb(base.r + grain, base.g + grain, base.b + grain * 1.2);
    };
}

Shape Box(double left, double top, double right, double bottom) {
    return RoundedRect(left, top, right, bottom, 0);
}

void DrawBody(Canvas& skin) {
    Fill(skin, Box(0, 0, kSkinWidth, kSkinHeight),
         BrushedMetal(Rgb(62, 70, 89), Rgb(40, 46, 60), 0, kSkinHeight));
    // A light rim on the top and left edges, a dark one on the right, as on a raised plate.
    Fill(skin, Box(0, 0, kSkinWidth, 1), Solid(Rgb(255, 255, 255, 0.10)));
    Fill(skin, Box(0, 0, 1, kSkinHeight), Solid(Rgb(255, 255, 255, 0.06)));
    Fill(skin, Box(kSkinWidth - 1, 0, kSkinWidth, kSkinHeight), Solid(Rgb(0, 0, 0, 0.25)));
}

void DrawDisplayFrame(Canvas& skin) {
    const double right = kDisplayLeft + kDisplayWidth;
    const double bottom = kDisplayTop + kDisplayHeight;
    const Shape bezel = RoundedRect(3, 3, kSkinWidth - 3, bottom + 4, 7);
    Fill(skin, Grow(RoundedRect(3, 5, kSkinWidth - 3, bottom + 6, 7), 0.5),
         Solid(Rgb(0, 0, 0, 0.35)));
    Fill(skin, bezel, VerticalGradient(3, Rgb(92, 102, 126), bottom + 4, Rgb(58, 66, 85)));
    Fill(skin, Outline(Grow(bezel, -0.5), 1), Solid(Rgb(16, 19, 26, 0.9)));
    Fill(skin, Subtract(Grow(bezel, -1), RoundedRect(3, 4.2, kSkinWidth - 3, bottom + 4, 7)),
         Solid(Rgb(255, 255, 255, 0.28)));

    // The well of the screen: one dark pixel around the panel, a light lip below it.
    Fill(skin, RoundedRect(kDisplayLeft - 1, kDisplayTop, right + 1, bottom + 2, 3),
         Solid(Rgb(255, 255, 255, 0.16)));
    Fill(skin, RoundedRect(kDisplayLeft - 1, kDisplayTop - 1, right + 1, bottom + 1, 3),
         Solid(Rgb(8, 10, 15)));

    // The screen itself, which the panel shows behind the board: deep blue with a soft glow.
    const Shape screen = Box(kDisplayLeft, kDisplayTop, right, bottom);
    Fill(skin, screen, VerticalGradient(kDisplayTop, Rgb(30, 44, 66), bottom, Rgb(15, 21, 34)));
    Fill(skin, screen,
         RadialGradient({kDisplayLeft + kDisplayWidth / 2.0, kDisplayTop + 70.0}, 130,
                        Rgb(70, 120, 170, 0.22), Rgb(70, 120, 170, 0.0)));
    for (int x = kDisplayLeft + 11; x < right; x += 12) {
        Fill(skin, Box(x, kDisplayTop, x + 1, bottom - 12), Solid(Rgb(120, 170, 220, 0.05)));
    }
    for (int y = kDisplayTop + 11; y < bottom - 12; y += 12) {
        Fill(skin, Box(kDisplayLeft, y, right, y + 1), Solid(Rgb(120, 170, 220, 0.05)));
    }
    // An inner shadow along the top of the glass.
    for (int i = 0; i < 3; ++i) {
        Fill(skin, Box(kDisplayLeft, kDisplayTop + i, right, kDisplayTop + i + 1),
             Solid(Rgb(0, 0, 0, 0.30 - 0.1 * i)));
    }

    // The DISPLAY label on a thin rule along the bottom of the screen.
    const int labelY = static_cast<int>(bottom) - 9;
    const Rgba labelColour = Rgb(104, 156, 196);
    DrawText(skin, PixelFont::Small, "DISPLAY", kDisplayLeft + 6, labelY, Solid(labelColour), 2);
    const int ruleLeft = kDisplayLeft + 6 + TextWidth(PixelFont::Small, "DISPLAY", 2) + 6;
    Fill(skin, Box(ruleLeft, labelY + 3, right - 14, labelY + 4), Solid(Fade(labelColour, 0.35)));
    // A small lamp at the end of the rule.
    Fill(skin, Circle(right - 8.5, labelY + 3.5, 3.2), Solid(Rgb(255, 150, 40, 0.25)));
    Fill(skin, Circle(right - 8.5, labelY + 3.5, 1.8),
         RadialGradient({right - 9, labelY + 3.0}, 2.2, Rgb(255, 214, 140), Rgb(240, 120, 20)));
}

void DrawStatsBar(Canvas& skin) {
    const Shape bar = RoundedRect(6, kStatsTop, kSkinWidth - 6, kStatsBottom, 4);
    Fill(skin, RoundedRect(6, kStatsTop + 1, kSkinWidth - 6, kStatsBottom + 1, 4),
         Solid(Rgb(255, 255, 255, 0.14)));
    Fill(skin, bar, VerticalGradient(kStatsTop, Rgb(9, 11, 15), kStatsBottom, Rgb(24, 28, 36)));
    Fill(skin, Outline(Grow(bar, -0.5), 1), Solid(Rgb(0, 0, 0, 0.6)));
    // A faint divider between the games counter and the high score.
    Fill(skin, Box(113, kStatsTop + 3, 114, kStatsTop + 13), Solid(Rgb(255, 255, 255, 0.10)));

    const int labelWidth = TextWidth(PixelFont::Small, "STATS", 2);
    const int labelX = kSkinWidth - 12 - labelWidth;
    const int labelY = kStatsBottom - 11;
    DrawText(skin, PixelFont::Small, "STATS", labelX, labelY, Solid(Rgb(236, 136, 36)), 2);
    Fill(skin, Box(labelX - 40, labelY + 3, labelX - 6, labelY + 4),
         Solid(Rgb(236, 136, 36, 0.30)));
}

void DrawSocket(Canvas& skin, const Socket& socket) {
    const double left = socket.x;
    const double top = socket.y;
    const double right = left + kFaceWidth;
    const double bottom = top + kFaceHeight;
    // A light lip below and a dark rim around the recess, then its flat floor.
    Fill(skin, RoundedRect(left - 1, top, right + 1, bottom + 2, 7),
         Solid(Rgb(255, 255, 255, 0.13)));
    Fill(skin, RoundedRect(left - 1, top - 1, right + 1, bottom + 1, 7), Solid(Rgb(6, 8, 12)));
    Fill(skin, RoundedRect(left, top, right, bottom, 6), Solid(kSocketFloor));
}

void DrawButtonTray(Canvas& skin) {
    const Shape tray = RoundedRect(5, 225, kSkinWidth - 5, kBottomBarTop - 1, 8);
    Fill(skin, tray, VerticalGradient(225, Rgb(33, 38, 50), kBottomBarTop, Rgb(38, 44, 58)));
    Fill(skin, Outline(Grow(tray, -0.5), 1), Solid(Rgb(0, 0, 0, 0.35)));
    for (const Socket& socket :
         {kShowHintSocket, kPlayHintSocket, kAutoPlaySocket, kCollapseSocket}) {
        DrawSocket(skin, socket);
    }
}

void DrawBottomBar(Canvas& skin) {
    const double top = kBottomBarTop;
    Fill(skin, Box(0, top - 1, kSkinWidth, top), Solid(Rgb(14, 16, 21)));
    Fill(skin, Box(0, top, kSkinWidth, kSkinHeight),
         VerticalGradient(top, Rgb(255, 178, 72), kSkinHeight, Rgb(232, 112, 14)));
    Fill(skin, Box(0, top, kSkinWidth, top + 1), Solid(Rgb(255, 222, 160)));
    Fill(skin, Box(0, top + 1, kSkinWidth, top + 12),
         VerticalGradient(top + 1, Rgb(255, 255, 255, 0.22), top + 12, Rgb(255, 255, 255, 0.04)));
    Fill(skin, Box(0, kSkinHeight - 1, kSkinWidth, kSkinHeight), Solid(Rgb(150, 64, 0, 0.6)));
    // An engraved divider between the status line and the clock.
    const double x = kStatusClockDivider;
    Fill(skin, Box(x, top + 4, x + 1, kSkinHeight - 4), Solid(Rgb(150, 70, 0, 0.55)));
    Fill(skin, Box(x + 1, top + 4, x + 2, kSkinHeight - 4), Solid(Rgb(255, 230, 180, 0.55)));
}

} // namespace

Canvas DrawSkin() {
    Canvas skin(kSkinWidth, kSkinHeight, Rgb(0, 0, 0));
    DrawBody(skin);
    DrawDisplayFrame(skin);
    DrawStatsBar(skin);
    DrawButtonTray(skin);
    DrawBottomBar(skin);
    return skin;
}

} // namespace art
