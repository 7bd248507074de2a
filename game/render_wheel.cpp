#include "game/practice_game.h"
#include "game/render_parts.h"
#include "game/renderer.h"

#include <string>

namespace game {

namespace {

constexpr Pixel kSegmentColours[8] = {Rgb(150, 60, 200), Rgb(250, 190, 40), Rgb(20, 170, 170),
                                      Rgb(230, 50, 80),  Rgb(50, 110, 230), Rgb(250, 130, 30),
                                      Rgb(60, 180, 80),  Rgb(240, 100, 190)};

// The segment, 0 to 7 clockwise from the top, of the direction (u, v) (y downwards).
int SegmentOf(long long u, long long v) {
    if (u >= 0 && v < 0) {
        return u < -v ? 0 : 1;
    }
    if (u > 0 && v >= 0) {
        return v < u ? 2 : 3;
    }
    if (u <= 0 && v > 0) {
        return -u < v ? 4 : 5;
    }
    return -v < -u ? 6 : 7;
}

void DrawWheel(const GameView& view, Canvas& canvas) {
    const int cx = kWheelCentre.x;
    const int cy = kWheelCentre.y;
    const int r = kWheelRadius;
    const int a = view.wheelAngle;
    const long long cosA = CosineQ10(a);
    const long long sinA = SineQ10(a);
    canvas.FillCircle(cx + 4, cy + 6, r + 2, Rgb(10, 14, 40));
    canvas.FillCircle(cx, cy, r, Rgb(250, 200, 70));
    const int inner = r - 8;
    const int inner2 = inner * inner + inner / 2;
    for (int y = cy - inner; y <= cy + inner; ++y) {
        for (int x = cx - inner; x <= cx + inner; ++x) {
            const long long dx = x - cx;
            const long long dy = y - cy;
            if (dx * dx + dy * dy > inner2) {
                continue;
            }
            // Turn the point back by the wheel's angle to find its segment.
            const long long u = dx * cosA + dy * sinA;
            const long long v = -dx * sinA + dy * cosA;
            const int segment = SegmentOf(u, v);
            const Pixel base = kSegmentColours[segment];
            const long long d2 = dx * dx + dy * dy;
            canvas.Set(x, y,
                       Mix(Mix(base, colours::kWhite, 1, 5), base, static_cast<int>(d2 / 64),
                           static_cast<int>(inner2 / 64)));
        }
    }
    // Pegs on the rim and the prizes.
    for (int k = 0; k < 8; ++k) {
        const int edge = 720 * k + a;
        canvas.FillCircle(cx + (r - 4) * SineQ10(edge) / 1024,
                          cy - (r - 4) * CosineQ10(edge) / 1024, 3, colours::kWhite);
        const int middle = edge + 360;
        const int px = cx + 76 * SineQ10(middle) / 1024;
        const int py = cy - 76 * CosineQ10(middle) / 1024;
        DrawTextCentred(canvas, px, py - 7, std::to_string(PracticeGame::kWheelPrizes[k]),
                        OutlinedText(colours::kWhite, Rgb(40, 20, 60), 7, 14, 9));
    }
    canvas.FillCircle(cx, cy, 22, Rgb(200, 140, 30));
    canvas.FillCircle(cx, cy, 18, colours::kGold);
    canvas.FillCircle(cx - 5, cy - 5, 6, Rgb(255, 240, 180));
    // The pointer at the top.
    canvas.FillTriangle(cx - 14, cy - r - 12, cx + 14, cy - r - 12, cx, cy - r + 14,
                        colours::kWhite);
    canvas.FillTriangle(cx - 10, cy - r - 10, cx + 10, cy - r - 10, cx, cy - r + 9,
                        Rgb(230, 40, 60));
}

// A square icon of dots crossed by a light diagonal.
void DrawDottedIcon(Canvas& canvas, int left, int top, int size, Pixel base, Pixel dot,
                    Pixel diagonal) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Pixel colour = (x % 3 == 1 && y % 3 == 1) ? dot : base;
            if (x == y || x == y + 1) {
                colour = diagonal;
            }
            canvas.Set(left + x, top + y, colour);
        }
    }
}

void DrawWheelButton(const GameView& view, Canvas& canvas) {
    const Box box = kWheelButton;
    canvas.FillRoundRect(box.left, box.top, box.right, box.bottom, 8, Rgb(10, 30, 90));
    canvas.RoundRectGradient(box.left + 2, box.top + 2, box.right - 2, box.bottom - 2, 6,
                             Rgb(60, 140, 240), Rgb(24, 84, 190));
    DrawDottedIcon(canvas, kWheelAnchor.x - 9, kWheelAnchor.y - 9, 18, Rgb(30, 80, 200),
                   Rgb(10, 40, 130), Rgb(170, 210, 255));
    const TextStyle label = OutlinedText(colours::kWhite, Rgb(120, 60, 20), 5, 7, 7);
    DrawText(canvas, kWheelAnchor.x + 10, kWheelAnchor.y - 3,
             view.offer == WheelOffer::Free ? "FREE SPIN" : "PAY SPIN", label);
}

void DrawPlayButton(const GameView& view, Canvas& canvas) {
    const Box box = kWheelPlayButton;
    canvas.FillRoundRect(box.left, box.top, box.right, box.bottom, 10, Rgb(8, 24, 80));
    canvas.RoundRectGradient(box.left + 2, box.top + 2, box.right - 2, box.bottom - 2, 8,
                             Rgb(40, 120, 230), Rgb(14, 64, 170));
    // The lamp at the left lights up once the wheel has paid out.
    const int lampLeft = kWheelAnchor.x + 129;
    const int lampTop = kWheelAnchor.y - 6;
    canvas.FillRect(lampLeft - 2, lampTop - 2, lampLeft + 7, lampTop + 18, Rgb(6, 30, 20));
    if (view.wheelDone) {
        canvas.VerticalGradient(lampLeft, lampTop, lampLeft + 5, lampTop + 16, Rgb(210, 255, 200),
                                Rgb(70, 200, 90));
    } else {
        canvas.FillRect(lampLeft, lampTop, lampLeft + 5, lampTop + 16, Rgb(30, 70, 44));
    }
    const int cx = (box.left + box.right) / 2;
    DrawTextCentred(canvas, cx, kWheelAnchor.y - 5, "PLAY",
                    OutlinedText(colours::kWhite, Rgb(0, 0, 0), 7, 13, 8));
}

void DrawTooltip(Canvas& canvas) {
    const Box tip{kWheelAnchor.x - 22, kWheelAnchor.y - 26, kWheelAnchor.x + 96,
                  kWheelAnchor.y + 26};
    canvas.FillRoundRect(tip.left + 3, tip.top + 4, tip.right + 3, tip.bottom + 4, 8,
                         Rgb(10, 10, 30));
    canvas.FillRoundRect(tip.left, tip.top, tip.right, tip.bottom, 8, Rgb(120, 90, 40));
    canvas.FillRoundRect(tip.left + 2, tip.top + 2, tip.right - 2, tip.bottom - 2, 6,
                         colours::kCream);
    const TextStyle text = PlainText(Rgb(90, 60, 30), 5, 7, 7);
    DrawTextCentred(canvas, (tip.left + tip.right) / 2, tip.top + 12, "SPIN THE", text);
    DrawTextCentred(canvas, (tip.left + tip.right) / 2, tip.top + 24, "WHEEL FOR", text);
    DrawTextCentred(canvas, (tip.left + tip.right) / 2, tip.top + 36, "TOKENS!", text);
}

// The card at the left that tells how the wheel works.
void DrawHowTo(Canvas& canvas) {
    const Box card{40, 120, 250, 330};
    DrawPanel(canvas, card, 12, Rgb(90, 60, 170), Rgb(50, 34, 110), Rgb(30, 20, 70));
    const int cx = (card.left + card.right) / 2;
    DrawTextCentred(canvas, cx, card.top + 16, "HOW IT WORKS", PlainText(colours::kGold, 7, 10, 9));
    const TextStyle line = PlainText(Rgb(210, 214, 250), 5, 7, 7);
    const char* lines[] = {"TWO TUMBRAS OR MORE", "EARN A FREE SPIN", "",
                           "OTHERWISE A SPIN",    "COSTS 3 TOKENS",   "",
                           "THE WHEEL PAYS",      "UP TO 20 TOKENS"};
    int y = card.top + 44;
    for (const char* text : lines) {
        DrawTextCentred(canvas, cx, y, text, line);
        y += 16;
    }
    for (int i = 0; i < 3; ++i) {
        canvas.FillCircle(cx - 40 + 40 * i, card.bottom - 26, 9, colours::kGoldDeep);
        canvas.FillCircle(cx - 40 + 40 * i, card.bottom - 26, 6, colours::kGold);
    }
}

} // namespace

void DrawWheelScreen(const GameView& view, Canvas& canvas) {
    DrawTextCentred(canvas, kWheelCentre.x, 62, "BONUS WHEEL", TitleText(12, 18, 14));
    DrawHowTo(canvas);
    DrawWheel(view, canvas);
    if (view.wheelDone) {
        const std::string prize = "+" + std::to_string(view.wheelPrize) + " TOKENS";
        DrawTextCentred(canvas, kWheelCentre.x, kWheelAnchor.y - 48, prize, TitleText(10, 15, 12));
    }
    if (WheelButtonShown(view)) {
        DrawWheelButton(view, canvas);
    }
    if (WheelPlayShown(view)) {
        DrawPlayButton(view, canvas);
    }
    DrawDottedIcon(canvas, kGiftIcon.x - 9, kGiftIcon.y - 9, 19, Rgb(0, 214, 244), Rgb(0, 150, 200),
                   Rgb(220, 255, 255));
    canvas.FrameRect(kGiftIcon.x - 10, kGiftIcon.y - 10, kGiftIcon.x + 10, kGiftIcon.y + 10,
                     Rgb(0, 80, 120));
    if (view.wheelHover) {
        DrawTooltip(canvas);
    }
}

} // namespace game
