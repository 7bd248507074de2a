#include "game/render_parts.h"

#include "game/digit_font.h"

#include <algorithm>

namespace game {

namespace {

constexpr Pixel kSkyTop = Rgb(30, 22, 74);
constexpr Pixel kSkyBottom = Rgb(14, 66, 98);

void DrawHomeIcon(Canvas& canvas) {
    const Box icon = kHomeIcon;
    canvas.FillRect(icon.left, icon.top, icon.right, icon.bottom, colours::kRailNavy);
    const int cx = (icon.left + icon.right) / 2;
    canvas.FillTriangle(cx, icon.top + 3, icon.left + 2, icon.top + 11, icon.right - 2,
                        icon.top + 11, colours::kWhite);
    canvas.FillRect(cx + 4, icon.top + 4, cx + 5, icon.top + 8, colours::kWhite);
    canvas.FillRect(icon.left + 4, icon.top + 11, icon.right - 4, icon.bottom - 2, colours::kWhite);
    canvas.FillRect(cx - 2, icon.top + 14, cx + 2, icon.bottom - 2, colours::kRailNavy);
}

void DrawRail(Canvas& canvas) {
    canvas.FillRect(kRailLeft, 0, kContentWidth - 1, kContentHeight - 1, colours::kRailNavy);
    canvas.FillRect(kRailLeft, 0, kRailLeft, kContentHeight - 1, Rgb(40, 96, 120));
    DrawHomeIcon(canvas);
    // A speaker and a help sign under the home icon.
    const Pixel light = Rgb(120, 190, 230);
    const int cx = (kHomeIcon.left + kHomeIcon.right) / 2;
    canvas.FillRect(cx - 7, 112, cx - 3, 119, light);
    canvas.FillTriangle(cx - 3, 112, cx + 3, 106, cx + 3, 125, light);
    canvas.FillTriangle(cx - 3, 119, cx + 3, 125, cx + 3, 106, light);
    canvas.FillRing(cx + 3, 116, 8, 6, light);
    canvas.FillRect(cx - 6, 104, cx + 3, 128, colours::kRailNavy);
    canvas.FillRect(cx - 7, 112, cx - 3, 119, light);
    canvas.FillTriangle(cx - 3, 112, cx + 3, 106, cx + 3, 125, light);
    canvas.FillRect(cx - 3, 112, cx + 3, 119, light);
    canvas.FillRing(cx, 160, 11, 9, light);
    DrawTextCentred(canvas, cx + 1, 157, "?", PlainText(light, 5, 7, 7));
}

} // namespace

int SineQ10(int angle) {
    angle %= 5760;
    if (angle < 0) {
        angle += 5760;
    }
    const bool negative = angle >= 2880;
    const long long x = negative ? angle - 2880 : angle;
    const long long p = x * (2880 - x);
    const long long value = 4096 * p / (10368000 - p);
    return static_cast<int>(negative ? -value : value);
}

int CosineQ10(int angle) {
    return SineQ10(angle + 1440);
}

namespace {

constexpr Box kWallet{650, 12, 796, 38};

// Everything of the page that never changes, drawn once.
Canvas DrawStaticPage() {
    Canvas canvas(kContentWidth, kContentHeight);
    canvas.VerticalGradient(0, 0, kRailLeft - 1, kContentHeight - 1, kSkyTop, kSkyBottom);
    // Soft glows: rings of slowly lighter colour.
    struct Glow {
        int x, y, r;
    };
    constexpr Glow glows[] = {{90, 520, 70}, {720, 140, 60}, {760, 520, 50}, {60, 170, 40}};
    for (const Glow& glow : glows) {
        for (int r = glow.r; r > 0; r -= 6) {
            const Pixel base = Mix(kSkyTop, kSkyBottom, glow.y, kContentHeight - 1);
            canvas.FillCircle(glow.x, glow.y, r,
                              Mix(base, Rgb(70, 90, 150), glow.r - r, glow.r * 4));
        }
    }
    // A scatter of small stars, fixed in place.
    std::uint32_t state = 0x2545F491U;
    for (int i = 0; i < 40; ++i) {
        state = state * 1664525U + 1013904223U;
        const int x = static_cast<int>((state >> 8) % (kRailLeft - 20)) + 10;
        state = state * 1664525U + 1013904223U;
        const int y = static_cast<int>((state >> 8) % (kContentHeight - 60)) + 50;
        canvas.Set(x, y, Rgb(150, 160, 210));
    }
    DrawText(canvas, 20, 12, "TUMBRA", TitleText(12, 18, 14));
    DrawText(canvas, 20 + 7 * 14, 12, "QUARN", TitleText(12, 18, 14));
    canvas.FillRoundRect(kWallet.left, kWallet.top, kWallet.right, kWallet.bottom, 8,
                         Rgb(20, 30, 60));
    canvas.FillCircle(kWallet.left + 14, 25, 9, colours::kGoldDeep);
    canvas.FillCircle(kWallet.left + 14, 25, 6, colours::kGold);
    DrawText(canvas, kWallet.left + 30, 22, "TOKENS", PlainText(Rgb(180, 190, 230), 5, 7, 7));
    DrawRail(canvas);
    return canvas;
}

} // namespace

void DrawPage(const GameView& view, Canvas& canvas) {
    static const Canvas page = DrawStaticPage();
    if (canvas.Width() == page.Width() && canvas.Height() == page.Height()) {
        canvas = page;
    } else {
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                canvas.Set(x, y, page.At(x, y));
            }
        }
    }
    DrawSmallNumber(canvas, kWallet.left + 84, 21, std::max(view.wallet, 0),
                    SmallDigitStyle::Regular, 1, colours::kGold);
}

void DrawPanel(Canvas& canvas, Box box, int radius, Pixel rim, Pixel top, Pixel bottom) {
    canvas.FillRoundRect(box.left, box.top, box.right, box.bottom, radius, rim);
    canvas.RoundRectGradient(box.left + 3, box.top + 3, box.right - 3, box.bottom - 3,
                             std::max(radius - 3, 0), top, bottom);
}

void DrawBarButton(Canvas& canvas, Box box, const BarButtonLook& look) {
    canvas.FillRoundRect(box.left, box.top, box.right, box.bottom, 3, look.edge);
    const int faceTop = box.top + look.edgeRows;
    const int faceBottom = box.bottom - look.edgeRows;
    canvas.VerticalGradient(box.left + 1, faceTop, box.right - 1, faceBottom, look.faceTop,
                            look.faceBottom);
    canvas.FillRect(box.left + 1, faceTop, box.left + look.bevelColumns, faceBottom, look.bevel);
    canvas.FillRect(box.right - look.bevelColumns, faceTop, box.right - 1, faceBottom, look.bevel);
}

void DrawPillButton(Canvas& canvas, Box box, int ringWidth, Pixel ring, Pixel faceTop,
                    Pixel faceBottom) {
    const int radius = (box.bottom - box.top) / 2;
    const int cy = box.top + radius;
    const int leftCentre = box.left + radius;
    const int rightCentre = box.right - radius;
    const int inner = radius - ringWidth;
    for (int y = box.top; y <= box.bottom; ++y) {
        const Pixel face = Mix(faceTop, faceBottom, y - (box.top + ringWidth),
                               box.bottom - box.top - 2 * ringWidth);
        for (int x = box.left; x <= box.right; ++x) {
            const int cx = std::clamp(x, leftCentre, rightCentre);
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 > radius * radius + radius / 2) {
                continue;
            }
            canvas.Set(x, y, d2 > inner * inner + inner / 2 ? ring : face);
        }
    }
}

TextStyle PlainText(Pixel fill, int cellWidth, int cellHeight, int advance) {
    TextStyle style;
    style.fill = fill;
    style.cellWidth = cellWidth;
    style.cellHeight = cellHeight;
    style.advance = advance;
    return style;
}

TextStyle OutlinedText(Pixel fill, Pixel outline, int cellWidth, int cellHeight, int advance) {
    TextStyle style = PlainText(fill, cellWidth, cellHeight, advance);
    style.outlined = true;
    style.outline = outline;
    return style;
}

TextStyle TitleText(int cellWidth, int cellHeight, int advance) {
    TextStyle style =
        OutlinedText(Rgb(255, 236, 140), Rgb(120, 40, 10), cellWidth, cellHeight, advance);
    style.shaded = true;
    style.fillBottom = Rgb(245, 150, 20);
    return style;
}

void DrawSparkle(Canvas& canvas, int cx, int cy, int size, Pixel colour) {
    canvas.FillTriangle(cx - size, cy, cx + size, cy, cx, cy - size * 2 / 3, colour);
    canvas.FillTriangle(cx - size, cy, cx + size, cy, cx, cy + size * 2 / 3, colour);
    canvas.FillTriangle(cx, cy - size, cx, cy + size, cx - size * 2 / 3, cy, colour);
    canvas.FillTriangle(cx, cy - size, cx, cy + size, cx + size * 2 / 3, cy, colour);
}

} // namespace game
