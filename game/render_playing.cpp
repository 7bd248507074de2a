#include "game/digit_font.h"
#include "game/practice_game.h"
#include "game/render_parts.h"
#include "game/renderer.h"

#include <algorithm>
#include <cstddef>

namespace game {

namespace {

constexpr Pixel kCardInk = Rgb(78, 78, 78);
constexpr Pixel kCardInkRim = Rgb(150, 150, 162);
constexpr Pixel kReelInk = Rgb(254, 254, 254);
constexpr Pixel kBlack = Rgb(0, 0, 0);

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// A card number: dark ink with a light rim around it, so it reads well on the black cell.
void DrawCardNumber(Canvas& canvas, const Box& box, int number, LargeDigitStyle style) {
    const int width = LargeNumberWidth(number, style, 3);
    const int left = box.left + (box.Width() - width) / 2;
    const int top = box.top + (box.Height() - kLargeDigitHeight) / 2;
    Canvas glyphs(width + 2, kLargeDigitHeight + 2);
    DrawLargeNumber(glyphs, 1, 1, number, style, 3, kCardInk);
    for (int y = 0; y < glyphs.Height(); ++y) {
        for (int x = 0; x < glyphs.Width(); ++x) {
            if (glyphs.At(x, y) == kCardInk) {
                canvas.Set(left + x - 1, top + y - 1, kCardInk);
                continue;
            }
            bool nearInk = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    nearInk = nearInk || glyphs.At(x + dx, y + dy) == kCardInk;
                }
            }
            if (nearInk) {
                canvas.Set(left + x - 1, top + y - 1, kCardInkRim);
            }
        }
    }
}

void DrawDaub(Canvas& canvas, const Box& box) {
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    canvas.FillCircle(cx, cy, 20, Rgb(150, 20, 96));
    canvas.FillCircle(cx, cy, 18, Rgb(226, 44, 140));
    canvas.FillCircle(cx - 2, cy - 2, 13, Rgb(240, 80, 164));
    canvas.FillCircle(cx - 7, cy - 7, 4, Rgb(255, 170, 214));
    DrawSparkle(canvas, cx + 2, cy + 2, 7, Rgb(255, 226, 120));
}

void DrawCard(const GameView& view, Canvas& canvas) {
    const Box board = kBoard;
    canvas.FillRoundRect(board.left - 4, board.top - 4, board.right + 4, board.bottom + 4, 14,
                         Rgb(250, 190, 60));
    canvas.RoundRectGradient(board.left, board.top, board.right, board.bottom, 11, Rgb(92, 44, 150),
                             Rgb(52, 22, 100));
    for (int i = 0; i < 25; ++i) {
        const Box box = CellBox(i);
        canvas.FillRoundRect(box.left - 3, box.top - 3, box.right + 3, box.bottom + 3, 6,
                             Rgb(130, 80, 200));
        canvas.FillRect(box.left, box.top, box.right, box.bottom, kBlack);
        if (view.card.marked[At(i)]) {
            DrawDaub(canvas, box);
        } else if (view.card.numbers[At(i)] > 0) {
            const int row = i / 5;
            const int column = i % 5;
            const LargeDigitStyle style =
                (row + column) % 2 == 0 ? LargeDigitStyle::Regular : LargeDigitStyle::Alternate;
            DrawCardNumber(canvas, box, view.card.numbers[At(i)], style);
        }
    }
}

// A joker: a coloured field with crown points above it and a yellow tip pointing into it.
void DrawJoker(Canvas& canvas, const Box& slot, Pixel field, Pixel dark, bool super) {
    const int cx = (slot.left + slot.right) / 2;
    const int cy = (slot.top + slot.bottom) / 2;
    const Pixel yellow = Rgb(255, 222, 0);
    for (int i = -1; i <= 1; ++i) {
        const int px = cx + 13 * i;
        canvas.FillTriangle(px - 6, cy - 14, px + 6, cy - 14, px, cy - 25, dark);
        canvas.FillCircle(px, cy - 25, 3, yellow);
    }
    canvas.FillRoundRect(cx - 19, cy - 14, cx + 19, cy + 19, 5, dark);
    canvas.FillRect(cx - 17, cy - 14, cx + 17, cy + 17, field);
    canvas.FillTriangle(cx - 7, cy - 14, cx + 7, cy - 14, cx, cy - 6, yellow);
    const TextStyle letter = OutlinedText(yellow, dark, 10, 14, 12);
    DrawTextCentred(canvas, cx, cy, super ? "S" : "J", letter);
    if (super) {
        DrawSparkle(canvas, cx - 12, cy + 10, 4, yellow);
        DrawSparkle(canvas, cx + 12, cy + 10, 4, yellow);
    }
}

void DrawRolling(Canvas& canvas, const Box& slot, std::uint32_t clockMs) {
    const int phase = static_cast<int>(clockMs / 40 % 12);
    for (int y = slot.top + 2; y <= slot.bottom - 2; ++y) {
        const int band = ((y - slot.top + phase * 5) / 6) % 3;
        const Pixel colour =
            band == 0 ? Rgb(90, 60, 150) : (band == 1 ? Rgb(50, 30, 90) : Rgb(140, 110, 200));
        canvas.FillRect(slot.left + 6, y, slot.right - 6, y, colour);
    }
}

void DrawStripe(Canvas& canvas, const Box& mark, StripeKind kind) {
    const Pixel colour = kind == StripeKind::Red ? Rgb(226, 30, 40) : Rgb(30, 90, 230);
    for (int y = mark.top; y <= mark.bottom; ++y) {
        for (int x = mark.left; x <= mark.right; ++x) {
            const bool coloured = ((x - mark.left) + (y - mark.top)) % 4 < 2;
            canvas.Set(x, y, coloured ? colour : Rgb(242, 242, 242));
        }
    }
}

void DrawReel(const GameView& view, Canvas& canvas) {
    const Box frame{kPlayAnchor.x - 380, kPlayAnchor.y - 80, kPlayAnchor.x - 4, kPlayAnchor.y + 1};
    canvas.FillRoundRect(frame.left - 3, frame.top - 3, frame.right + 3, frame.bottom + 3, 10,
                         Rgb(250, 190, 60));
    canvas.RoundRectGradient(frame.left, frame.top, frame.right, frame.bottom, 8, Rgb(60, 30, 110),
                             Rgb(36, 16, 70));
    for (int slot = 0; slot < 5; ++slot) {
        const Box box = SlotBox(slot);
        canvas.FillRect(box.left, box.top, box.right, box.bottom, kBlack);
        const Box mark = StripeMarkBox(slot);
        canvas.FillRect(mark.left - 1, mark.top - 1, mark.right + 1, mark.bottom + 1,
                        Rgb(24, 10, 44));
        if (view.stripes[At(slot)] != StripeKind::None) {
            DrawStripe(canvas, mark, view.stripes[At(slot)]);
        }
        if (view.rolling) {
            DrawRolling(canvas, box, view.clockMs + 97U * static_cast<std::uint32_t>(slot));
            continue;
        }
        const ReelSymbol symbol = view.reel[At(slot)];
        switch (symbol.kind) {
        case SymbolKind::Number: {
            const int width = LargeNumberWidth(symbol.number, LargeDigitStyle::Regular, 3);
            DrawLargeNumber(canvas, box.left + (box.Width() - width) / 2,
                            box.top + (box.Height() - kLargeDigitHeight) / 2, symbol.number,
                            LargeDigitStyle::Regular, 3, kReelInk);
            break;
        }
        case SymbolKind::Joker:
            DrawJoker(canvas, box, Rgb(222, 30, 50), Rgb(120, 10, 30), false);
            break;
        case SymbolKind::SuperJoker:
            DrawJoker(canvas, box, Rgb(40, 176, 70), Rgb(10, 90, 40), true);
            break;
        case SymbolKind::Blank:
            canvas.FillCircle((box.left + box.right) / 2, (box.top + box.bottom) / 2, 3,
                              Rgb(40, 30, 60));
            break;
        }
    }
    // What is left of the symbols' lifetime, as a shrinking bar above the slots.
    if (!ReelEmpty(view) && view.symbolMsLeft > 0) {
        const int full = SlotBox(4).right - SlotBox(0).left;
        const int length = static_cast<int>(
            static_cast<long long>(full) *
            std::min<std::uint32_t>(view.symbolMsLeft, PracticeGame::kSymbolLifetimeMs) /
            PracticeGame::kSymbolLifetimeMs);
        canvas.FillRect(SlotBox(0).left, kPlayAnchor.y - 78, SlotBox(0).left + length,
                        kPlayAnchor.y - 77, Rgb(255, 200, 60));
    }
    // The reel's corner gem.
    const int gx = kPlayAnchor.x - 6;
    const int gy = kPlayAnchor.y - 6;
    canvas.FillRect(gx - 1, gy - 1, gx + 13, gy + 13, Rgb(10, 10, 30));
    canvas.FillRect(gx, gy, gx + 12, gy + 12, Rgb(0, 156, 255));
    canvas.FillTriangle(gx, gy, gx + 6, gy, gx, gy + 6, Rgb(0, 90, 200));
    canvas.FillRect(gx, gy + 11, gx + 12, gy + 12, Rgb(0, 30, 70));
}

// The spin control: split along a diagonal, blue above, orange fading to yellow below.
void DrawSpinButton(const GameView& view, Canvas& canvas) {
    const Box box = kSpinButton;
    const bool glow = view.spinEnabled && ReelEmpty(view);
    canvas.FillRoundRect(box.left, box.top, box.right, box.bottom, 4, Rgb(10, 20, 60));
    Pixel upper = Rgb(0, 110, 230);
    Pixel orange = Rgb(255, 140, 0);
    Pixel yellow = Rgb(255, 214, 40);
    int fade = 60;
    if (!view.spinEnabled) {
        upper = Rgb(80, 84, 110);
        orange = Rgb(120, 120, 130);
        yellow = Rgb(160, 160, 170);
    } else if (glow) {
        upper = Rgb(110, 190, 255);
        orange = Rgb(255, 150, 20);
        yellow = Rgb(255, 236, 80);
        fade = 20;
    }
    for (int y = box.top + 2; y <= box.bottom - 2; ++y) {
        for (int x = box.left + 2; x <= box.right - 2; ++x) {
            const int d = (x - box.left) + (y - box.top) - 69;
            canvas.Set(x, y, d < 0 ? upper : Mix(orange, yellow, d, fade));
        }
    }
    DrawTextCentred(canvas, (box.left + box.right) / 2, box.top + 26, "SPIN",
                    OutlinedText(colours::kWhite, Rgb(10, 20, 60), 10, 14, 12));
}

void DrawInfo(const GameView& view, Canvas& canvas) {
    const Box panel{630, 65, 796, 360};
    DrawPanel(canvas, panel, 12, Rgb(250, 190, 60), Rgb(60, 30, 110), Rgb(36, 16, 70));
    const TextStyle label = PlainText(Rgb(200, 180, 250), 7, 10, 9);
    const int cx = (panel.left + panel.right) / 2;
    struct Row {
        const char* name;
        int value;
    };
    const Row rows[] = {{"SCORE", view.score},
                        {"SPINS", view.spinsLeft},
                        {"TUMBRAS", view.tumbras},
                        {"TOKENS", view.tokensWon}};
    int y = panel.top + 14;
    for (const Row& row : rows) {
        DrawTextCentred(canvas, cx, y, row.name, label);
        const int width = LargeNumberWidth(row.value, LargeDigitStyle::Regular, 3);
        DrawLargeNumber(canvas, cx - width / 2, y + 16, row.value, LargeDigitStyle::Regular, 3,
                        colours::kGold);
        y += 70;
    }
}

} // namespace

void DrawPlayingScreen(const GameView& view, Canvas& canvas) {
    DrawCard(view, canvas);
    DrawReel(view, canvas);
    DrawSpinButton(view, canvas);
    DrawInfo(view, canvas);
}

} // namespace game
