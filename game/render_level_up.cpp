#include "game/render_parts.h"
#include "game/renderer.h"

#include <string>

namespace game {

namespace {

void DrawChest(Canvas& canvas, int cx, int top) {
    const Pixel wood = Rgb(150, 80, 30);
    const Pixel woodDark = Rgb(100, 50, 20);
    const Pixel gold = colours::kGold;
    // Coins spilling out of the open lid.
    for (int i = 0; i < 7; ++i) {
        const int x = cx - 42 + 14 * i;
        const int y = top + 30 - (i % 3) * 8;
        canvas.FillCircle(x, y, 9, colours::kGoldDeep);
        canvas.FillCircle(x, y, 6, gold);
    }
    canvas.FillRoundRect(cx - 64, top - 30, cx + 64, top + 4, 10, woodDark);
    canvas.FillRoundRect(cx - 60, top - 26, cx + 60, top, 8, wood);
    canvas.FillRoundRect(cx - 64, top + 30, cx + 64, top + 100, 6, woodDark);
    canvas.FillRect(cx - 60, top + 34, cx + 60, top + 96, wood);
    canvas.FillRect(cx - 64, top + 52, cx + 64, top + 58, gold);
    canvas.FillRect(cx - 40, top + 30, cx - 34, top + 100, gold);
    canvas.FillRect(cx + 34, top + 30, cx + 40, top + 100, gold);
    canvas.FillRoundRect(cx - 9, top + 46, cx + 9, top + 68, 3, gold);
    canvas.FillRect(cx - 2, top + 54, cx + 2, top + 62, woodDark);
    DrawSparkle(canvas, cx - 80, top - 20, 9, Rgb(255, 240, 170));
    DrawSparkle(canvas, cx + 84, top + 10, 7, Rgb(255, 240, 170));
    DrawSparkle(canvas, cx + 60, top - 46, 5, Rgb(255, 240, 170));
}

} // namespace

void DrawLevelUpScreen(const GameView& view, Canvas& canvas) {
    const Box panel{kLevelAnchor.x - 170, 90, kLevelAnchor.x + 242, kLevelAnchor.y + 40};
    DrawPanel(canvas, panel, 18, Rgb(160, 90, 230), Rgb(70, 30, 130), Rgb(36, 14, 80));
    const int cx = (panel.left + panel.right) / 2;
    DrawTextCentred(canvas, cx, panel.top + 20, "LEVEL UP!", TitleText(16, 24, 20));
    DrawTextCentred(canvas, cx, panel.top + 58, "LEVEL " + std::to_string(view.level),
                    OutlinedText(colours::kWhite, Rgb(60, 20, 100), 10, 14, 12));
    DrawChest(canvas, cx, panel.top + 130);
    DrawTextCentred(canvas, cx, panel.top + 250, "+" + std::to_string(view.levelBonus) + " TOKENS",
                    TitleText(10, 15, 12));

    // CONTINUE: gold on odd levels, lighter on even ones.
    const bool odd = view.level % 2 == 1;
    const BarButtonLook look{colours::kOrangeEdge,
                             2,
                             Rgb(170, 90, 10),
                             1,
                             odd ? Rgb(255, 226, 90) : Rgb(255, 246, 170),
                             odd ? Rgb(246, 186, 24) : Rgb(255, 226, 110)};
    DrawBarButton(canvas, kContinueButton, look);
    DrawText(canvas, kLevelAnchor.x + 9, kLevelAnchor.y - 3, "CONTINUE",
             PlainText(Rgb(110, 50, 0), 5, 7, 8));
}

} // namespace game
