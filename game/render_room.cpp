#include "game/render_parts.h"
#include "game/renderer.h"

namespace game {

namespace {

constexpr Pixel kCyanTop = Rgb(40, 226, 250);
constexpr Pixel kCyanBottom = Rgb(0, 200, 236);
constexpr Pixel kCornerBlue = Rgb(0, 80, 200);

void DrawBubbles(Canvas& canvas, const Box& panel) {
    struct Bubble {
        int dx, dy, r;
    };
    constexpr Bubble bubbles[] = {{60, 70, 14},  {96, 120, 8}, {210, 64, 18},
                                  {236, 130, 9}, {40, 170, 6}, {150, 180, 11}};
    for (const Bubble& b : bubbles) {
        canvas.FillRing(panel.left + b.dx, panel.top + b.dy, b.r, b.r - 2, Rgb(200, 246, 255));
        canvas.Set(panel.left + b.dx - b.r / 2, panel.top + b.dy - b.r / 2, colours::kWhite);
    }
}

} // namespace

void DrawRoomScreen(const GameView& view, Canvas& canvas) {
    const Box panel = kRoomPanel;
    canvas.FillRect(panel.left + 5, panel.top + 6, panel.right + 5, panel.bottom + 6,
                    Rgb(10, 20, 50));
    canvas.VerticalGradient(panel.left, panel.top, panel.right, panel.bottom, kCyanTop,
                            kCyanBottom);
    // Blue corners: a small one at the top-right, the room's seal at the bottom-left.
    canvas.FillTriangle(panel.right - 14, panel.top, panel.right, panel.top, panel.right,
                        panel.top + 14, kCornerBlue);
    canvas.FillTriangle(panel.left, panel.bottom - 9, panel.left, panel.bottom, panel.left + 9,
                        panel.bottom, kCornerBlue);
    DrawBubbles(canvas, panel);

    const int cx = (panel.left + panel.right) / 2;
    DrawTextCentred(canvas, cx, panel.top + 18, "ROOM OF THE DAY",
                    PlainText(Rgb(0, 70, 120), 7, 10, 9));
    const bool lagoon = view.roomIndex % 2 == 1;
    DrawTextCentred(canvas, cx, panel.top + 40, lagoon ? "LAGOON" : "SKYLINE",
                    TitleText(14, 21, 17));
    // The room's picture: waves for the lagoon, towers for the skyline.
    const Box art{panel.left + 30, panel.top + 80, panel.right - 30, panel.top + 200};
    canvas.FillRoundRect(art.left, art.top, art.right, art.bottom, 10, Rgb(0, 110, 170));
    if (lagoon) {
        for (int i = 0; i < 4; ++i) {
            const int y = art.top + 30 + 22 * i;
            for (int x = art.left + 8; x < art.right - 8; x += 24) {
                canvas.FillRing(x + 12, y, 12, 9, Rgb(120, 230, 250 - 20 * i));
            }
            canvas.FillRect(art.left + 6, y + 1, art.right - 6, y + 12, Rgb(0, 110, 170));
        }
    } else {
        const int heights[] = {50, 80, 64, 96, 40, 72, 58};
        for (int i = 0; i < 7; ++i) {
            const int x = art.left + 14 + 28 * i;
            canvas.FillRect(x, art.bottom - 10 - heights[i], x + 20, art.bottom - 10,
                            Rgb(20, 60, 120));
            for (int w = art.bottom - heights[i]; w < art.bottom - 16; w += 10) {
                canvas.FillRect(x + 5, w, x + 7, w + 3, Rgb(255, 220, 110));
                canvas.FillRect(x + 13, w, x + 15, w + 3, Rgb(255, 220, 110));
            }
        }
        canvas.FillCircle(art.right - 40, art.top + 28, 14, Rgb(255, 240, 170));
    }

    // ENTER: a glossy button, white at the top fading to the room's colour.
    const Box button = kEnterButton;
    canvas.FillRoundRect(button.left, button.top, button.right, button.bottom, 6, Rgb(10, 60, 150));
    canvas.FillRect(button.left + 2, button.top + 2, button.right - 2, button.bottom - 2,
                    Rgb(10, 60, 150));
    const Pixel bottom = lagoon ? Rgb(130, 236, 246) : Rgb(140, 190, 250);
    canvas.VerticalGradient(button.left + 2, button.top + 2, button.right - 2, button.bottom - 2,
                            Rgb(252, 254, 255), bottom);
    canvas.FillRect(button.left + 2, button.top + 2, button.left + 2, button.bottom - 2,
                    Rgb(60, 120, 200));
    canvas.FillRect(button.right - 2, button.top + 2, button.right - 2, button.bottom - 2,
                    Rgb(60, 120, 200));
    DrawTextCentred(canvas, (button.left + button.right) / 2 + 14, button.top + 16, "ENTER",
                    OutlinedText(Rgb(0, 60, 140), colours::kWhite, 7, 12, 9));
}

} // namespace game
