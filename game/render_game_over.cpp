#include "game/digit_font.h"
#include "game/render_parts.h"
#include "game/renderer.h"

namespace game {

namespace {

constexpr Pixel kBlack = Rgb(0, 0, 0);

void DrawTrophy(Canvas& canvas, int cx, int top) {
    const Pixel gold = colours::kGold;
    const Pixel deep = colours::kGoldDeep;
    canvas.FillRing(cx - 30, top + 24, 14, 10, deep);
    canvas.FillRing(cx + 30, top + 24, 14, 10, deep);
    canvas.FillRoundRect(cx - 30, top, cx + 30, top + 20, 4, gold);
    canvas.FillCircle(cx, top + 22, 30, gold);
    canvas.FillRect(cx - 34, top - 4, cx + 34, top + 2, deep);
    canvas.FillRect(cx - 5, top + 50, cx + 5, top + 64, deep);
    canvas.FillRoundRect(cx - 24, top + 64, cx + 24, top + 76, 3, Rgb(130, 70, 20));
    canvas.FillCircle(cx - 12, top + 14, 5, Rgb(255, 246, 200));
    DrawSparkle(canvas, cx + 44, top - 6, 8, Rgb(255, 240, 160));
    DrawSparkle(canvas, cx - 50, top + 50, 6, Rgb(255, 240, 160));
}

} // namespace

void DrawGameOverScreen(const GameView& view, Canvas& canvas) {
    const Box panel{kOverAnchor.x - 300, kOverAnchor.y - 300, kOverAnchor.x + 200,
                    kOverAnchor.y + 60};
    DrawPanel(canvas, panel, 16, Rgb(240, 170, 40), Rgb(40, 60, 140), Rgb(20, 30, 84));
    DrawTextCentred(canvas, (panel.left + panel.right) / 2, panel.top + 18, "GAME OVER",
                    TitleText(16, 24, 20));

    // Score and tokens won in small white digits, each in its black box.
    const TextStyle label = PlainText(colours::kGold, 6, 9, 8);
    const Box score = kScoreBox;
    const Box tokens = kTokensBox;
    canvas.FillRoundRect(score.left - 6, score.top - 5, score.right + 6, tokens.bottom + 5, 6,
                         Rgb(120, 140, 220));
    canvas.FillRect(score.left - 4, score.top - 3, score.right + 4, tokens.bottom + 3, kBlack);
    canvas.FillRect(score.left - 4, score.bottom + 1, score.right + 4, score.bottom + 1,
                    Rgb(60, 60, 90));
    DrawText(canvas, score.left - 70, score.top + 7, "SCORE", label);
    DrawText(canvas, score.left - 70, tokens.top + 7, "TOKENS", label);
    DrawSmallNumber(canvas, score.left + 6, score.top + 7, view.score, SmallDigitStyle::Regular, 2,
                    colours::kWhite);
    DrawSmallNumber(canvas, tokens.left + 6, tokens.top + 7, view.tokensWon, SmallDigitStyle::Bold,
                    2, colours::kWhite);
    DrawText(canvas, score.left - 70, tokens.bottom + 22, "TUMBRAS",
             PlainText(Rgb(200, 210, 250), 5, 7, 7));
    DrawSmallNumber(canvas, score.left + 6, tokens.bottom + 21, view.tumbras,
                    SmallDigitStyle::Regular, 2, colours::kGold);

    DrawTrophy(canvas, kOverAnchor.x + 76, kOverAnchor.y - 220);
    const char* verdict =
        view.tumbras == 0 ? "BETTER LUCK NEXT TIME" : (view.tumbras <= 2 ? "NICE PLAY" : "SUPERB");
    DrawTextCentred(canvas, kOverAnchor.x + 76, kOverAnchor.y - 110, verdict,
                    PlainText(Rgb(220, 230, 255), 7, 10, 9));

    // NEXT GAME: a yellow pill in an orange ring; its shade follows how the game went.
    const int result = ResultClass(view);
    DrawPillButton(canvas, kNextGameButton, 3, colours::kOrangeEdge,
                   Rgb(255, 238, 120 + 14 * result), Rgb(255, 204 + 8 * result, 40 + 12 * result));
    DrawTextCentred(canvas, (kNextGameButton.left + kNextGameButton.right) / 2, kOverAnchor.y - 5,
                    "NEXT GAME", PlainText(colours::kPanelInk, 7, 11, 9));
}

} // namespace game
