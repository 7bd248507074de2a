#include "game/render_parts.h"
#include "game/renderer.h"

#include <cstddef>

namespace game {

namespace {

constexpr Pixel kNavy = Rgb(0, 62, 102);
constexpr Pixel kLightBar = Rgb(206, 208, 214);
constexpr Pixel kMidBar = Rgb(146, 148, 158);

// A small picture of a card: its 25 numbers as dots whose shade follows the number.
void DrawMiniCard(Canvas& canvas, int left, int top, int cellPitch, const CardCells& card) {
    for (int i = 0; i < 25; ++i) {
        const int x = left + cellPitch * (i % 5);
        const int y = top + cellPitch * (i / 5);
        const int n = card.numbers[static_cast<std::size_t>(i)];
        canvas.FillRect(x, y, x + cellPitch - 3, y + cellPitch - 3,
                        Rgb(40 + 2 * n, 70 + n, 160 + n));
    }
}

void DrawCardTile(Canvas& canvas, int tile, const CardCells& card, Pixel shade) {
    const Box box = ShopTile(tile);
    const Spot bar = ShopTileBar(tile);
    canvas.FillRoundRect(box.left, box.top, box.right, box.bottom, 5, Rgb(24, 40, 96));
    canvas.FillRoundRect(box.left + 2, box.top + 2, box.right - 2, box.bottom - 2, 4,
                         Rgb(44, 70, 150));
    // The title bar, in the room's grey.
    canvas.VerticalGradient(bar.x - 24, bar.y - 4, bar.x + 23, bar.y + 4,
                            Mix(shade, 0xFFFFFF, 1, 4), shade);
    canvas.FillRect(bar.x - 24, bar.y - 4, bar.x + 23, bar.y - 4, Mix(shade, 0xFFFFFF, 1, 2));
    DrawMiniCard(canvas, box.left + 12, box.top + 16, 9, card);
}

void DrawBooster(Canvas& canvas, bool shown, bool bought) {
    const Box box = kBoosterTile;
    const Spot bar = kBoosterBar;
    canvas.FillRoundRect(box.left, box.top, box.right, box.bottom, 6, Rgb(60, 20, 80));
    canvas.RoundRectGradient(box.left + 2, box.top + 2, box.right - 2, box.bottom - 2, 5,
                             Rgb(150, 60, 170), Rgb(90, 30, 120));
    const TextStyle gold = PlainText(colours::kGold, 5, 7, 7);
    if (!shown) {
        // Bought, or too few tokens: the ticket is torn off.
        DrawTextCentred(canvas, (box.left + box.right) / 2, box.top + 26, bought ? "+3" : "5",
                        gold);
        DrawTextCentred(canvas, (box.left + box.right) / 2, box.top + 38,
                        bought ? "READY" : "TOKENS", gold);
        return;
    }
    // The perforated ticket edge: near-black with dots.
    for (int y = bar.y - 4; y <= bar.y + 4; ++y) {
        for (int x = bar.x - 10; x <= bar.x + 10; ++x) {
            const bool dot = (x - bar.x) % 3 == 0 && (y - bar.y) % 3 == 0;
            canvas.Set(x, y, dot ? Rgb(70, 70, 78) : Rgb(18, 18, 22));
        }
    }
    DrawTextCentred(canvas, (box.left + box.right) / 2, box.top + 20, "+3",
                    OutlinedText(colours::kGold, Rgb(60, 20, 0), 10, 14, 12));
    DrawTextCentred(canvas, (box.left + box.right) / 2, box.top + 40, "SPINS", gold);
    DrawTextCentred(canvas, (box.left + box.right) / 2, box.top + 52, "5 TOKENS",
                    PlainText(Rgb(230, 200, 240), 4, 6, 6));
}

void DrawGoButton(Canvas& canvas, bool ready) {
    const Box box = kGoButton;
    canvas.FillRoundRect(box.left, box.top, box.right, box.bottom, 10, Rgb(0, 70, 60));
    canvas.RoundRectGradient(box.left + 2, box.top + 2, box.right - 2, box.bottom - 2, 8,
                             Rgb(40, 200, 150), Rgb(0, 130, 100));
    // The bar across the top lights up once a card is chosen; it is shaded from a light top
    // to a deep bottom.
    const Pixel bar = ready ? Rgb(255, 196, 40) : Rgb(255, 128, 0);
    const int cx = (box.left + box.right) / 2;
    canvas.VerticalGradient(cx - 15, box.top + 8, cx + 14, box.top + 14,
                            Mix(bar, colours::kWhite, 2, 5), Mix(bar, Rgb(120, 40, 0), 2, 5));
    DrawTextCentred(canvas, cx, box.top + 24, "GO",
                    OutlinedText(colours::kWhite, Rgb(0, 60, 40), 14, 22, 18));
}

} // namespace

void DrawShopScreen(const GameView& view, Canvas& canvas) {
    const Box panel{kShopAnchor.x - 400, kShopAnchor.y - 360, kShopAnchor.x + 8, kShopAnchor.y + 8};
    DrawPanel(canvas, panel, 14, Rgb(20, 30, 70), Rgb(36, 52, 120), Rgb(24, 34, 84));
    DrawTextCentred(canvas, (panel.left + panel.right) / 2, panel.top + 18,
                    view.tilesShown ? "CHOOSE YOUR CARD" : "YOUR CARD", TitleText(10, 15, 12));
    if (view.tilesShown) {
        const int cx = (panel.left + panel.right) / 2;
        const TextStyle hint = PlainText(Rgb(170, 180, 230), 5, 7, 7);
        DrawTextCentred(canvas, cx, kShopAnchor.y - 200, "EVERY CARD HOLDS 25 NUMBERS", hint);
        DrawTextCentred(canvas, cx, kShopAnchor.y - 184, "PICK ONE  THEN PRESS GO", hint);
        for (int i = 0; i < 5; ++i) {
            DrawSparkle(canvas, cx - 120 + 60 * i, kShopAnchor.y - 150, 4 + (i % 2) * 3,
                        i % 2 == 0 ? colours::kGold : Rgb(120, 180, 250));
        }
        for (int tile = 0; tile < kShopTileCount; ++tile) {
            DrawCardTile(canvas, tile, view.shopCards[static_cast<std::size_t>(tile)],
                         view.roomIndex % 2 == 0 ? kLightBar : kMidBar);
        }
    } else {
        const int picked = view.pickedTile < 0 ? 0 : view.pickedTile;
        const Box big{kShopAnchor.x - 300, kShopAnchor.y - 318, kShopAnchor.x - 130,
                      kShopAnchor.y - 150};
        canvas.FillRoundRect(big.left, big.top, big.right, big.bottom, 10, colours::kGold);
        canvas.FillRoundRect(big.left + 3, big.top + 3, big.right - 3, big.bottom - 3, 8,
                             Rgb(44, 70, 150));
        DrawMiniCard(canvas, big.left + 18, big.top + 18, 27,
                     view.shopCards[static_cast<std::size_t>(picked)]);
        DrawSparkle(canvas, big.right - 6, big.top + 6, 9, colours::kGold);
    }
    DrawTextCentred(canvas, kBoosterTile.left + 170, kBoosterTile.top + 16, "BOOSTER",
                    PlainText(Rgb(200, 210, 250), 7, 10, 9));
    DrawTextCentred(canvas, kBoosterTile.left + 170, kBoosterTile.top + 34, "THREE MORE SPINS",
                    PlainText(Rgb(150, 160, 210), 5, 7, 7));
    DrawBooster(canvas, view.boosterShown, view.boosterBought);
    DrawGoButton(canvas, !view.tilesShown);

    // The shop's badge: a navy square crossed by a lighter diagonal.
    const int left = kShopAnchor.x - 9;
    const int top = kShopAnchor.y - 9;
    canvas.FillRect(left - 2, top - 2, left + 19, top + 20, Rgb(120, 150, 220));
    canvas.FillRect(left, top, left + 17, top + 18, kNavy);
    for (int i = 0; i < 18; ++i) {
        canvas.Set(left + i, top + i, Rgb(40, 120, 170));
        canvas.Set(left + i, top + i + 1, Rgb(20, 92, 140));
    }
}

} // namespace game
