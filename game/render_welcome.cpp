#include "game/render_parts.h"
#include "game/renderer.h"

namespace game {

namespace {

constexpr Pixel kBorderBlue = Rgb(55, 140, 230);

// A card fan: three tilted-looking cards drawn as offset rounded rectangles.
void DrawCardFan(Canvas& canvas, int cx, int cy) {
    const Pixel shades[3] = {Rgb(120, 170, 240), Rgb(170, 205, 250), Rgb(250, 252, 255)};
    for (int i = 0; i < 3; ++i) {
        const int dx = (i - 1) * 34;
        const int dy = (i == 1) ? -8 : 0;
        canvas.FillRoundRect(cx + dx - 30, cy + dy - 38, cx + dx + 30, cy + dy + 38, 6,
                             Rgb(30, 60, 140));
        canvas.FillRoundRect(cx + dx - 28, cy + dy - 36, cx + dx + 28, cy + dy + 36, 5, shades[i]);
    }
    // The front card: a tiny 5 x 5 grid with a few daubs.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const int x = cx + 34 - 26 + 10 * c;
            const int y = cy - 34 + 14 * r;
            const bool daub = (r + 2 * c) % 4 == 0;
            canvas.FillCircle(x + 4, y + 4, 3, daub ? Rgb(230, 50, 140) : Rgb(170, 180, 200));
        }
    }
}

} // namespace

void DrawWelcomeScreen(const GameView& view, Canvas& canvas) {
    (void)view;
    const Box panel = kWelcomePanel;
    // The white panel in its blue border; the corner at the top-left is the screen's mark.
    canvas.FillRoundRect(panel.left + 4, panel.top + 6, panel.right + 4, panel.bottom + 6, 12,
                         Rgb(10, 14, 40));
    canvas.FillRoundRect(panel.left, panel.top, panel.right, panel.bottom, 12, kBorderBlue);
    canvas.RoundRectGradient(panel.left + 4, panel.top + 4, panel.right - 4, panel.bottom - 4, 8,
                             colours::kWhite, Rgb(226, 238, 252));
    const int cx = (panel.left + panel.right) / 2;
    DrawTextCentred(canvas, cx, panel.top + 24, "WELCOME TO",
                    PlainText(Rgb(60, 80, 140), 7, 10, 9));
    DrawTextCentred(canvas, cx, panel.top + 44, "TUMBRA QUARN", TitleText(14, 21, 17));
    DrawTextCentred(canvas, cx, panel.top + 92, "MARK YOUR CARD  SPIN THE REEL",
                    PlainText(Rgb(70, 90, 150), 5, 7, 7));
    DrawTextCentred(canvas, cx, panel.top + 108, "MAKE TUMBRAS  WIN TOKENS",
                    PlainText(Rgb(70, 90, 150), 5, 7, 7));
    DrawCardFan(canvas, cx, panel.top + 256);

    // Bevels three columns wide: a picture cut from the start of the face fits nowhere further
    // left, so it is found with its centre 20 columns right of the button's left edge.
    const BarButtonLook look{colours::kOrangeEdge, 2, Rgb(214, 120, 10), 3, Rgb(255, 240, 130),
                             Rgb(252, 196, 36)};
    DrawBarButton(canvas, kPlayNowButton, look);
    DrawTextCentred(canvas, (kPlayNowButton.left + kPlayNowButton.right) / 2 + 20,
                    kPlayNowButton.top + 9, "START", PlainText(Rgb(110, 50, 0), 6, 10, 8));
    DrawSparkle(canvas, panel.left + 60, panel.top + 250, 7, Rgb(255, 200, 60));
    DrawSparkle(canvas, panel.right - 44, panel.top + 60, 6, Rgb(120, 180, 250));
    DrawSparkle(canvas, panel.right - 70, panel.top + 270, 8, Rgb(255, 200, 60));
}

} // namespace game
