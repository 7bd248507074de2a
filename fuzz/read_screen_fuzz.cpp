// Fuzzes whole readings of the game window: a picture of one of the game's seven screens, built
// from the input (card, reel, stripes, totals), is mutated (pixels, bytes, filled and copied
// blocks, a shifted content area) and shown in a window of the simulated desktop, and the reader
// reads it several times as the play loop does. Checks that the status has fourteen 'X' or '.',
// that the screen type is one of the seven or none, and that the card, the reel and the marks
// hold the counts the reader gives and points inside the window.

#include "engine/card.h"
#include "engine/game_model.h"
#include "engine/screen_status.h"
#include "game/card.h"
#include "game/game_view.h"
#include "game/layout.h"
#include "game/random.h"
#include "platform/bitmap.h"
#include "platform/types.h"
#include "screen/game_screen.h"
#include "tests/screen/game_screen_desktop.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <vector>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

using screen::testing::ReaderDesktop;

// The window's size, which the reader's points must stay inside.
constexpr std::int32_t kWidth = ReaderDesktop::kFrame.right - ReaderDesktop::kFrame.left;
constexpr std::int32_t kHeight = ReaderDesktop::kFrame.bottom - ReaderDesktop::kFrame.top;

game::GameView ConsumeView(FuzzedDataProvider& input) {
    game::GameView view;
    view.screen = static_cast<game::Screen>(input.ConsumeIntegralInRange(1, 7));
    game::SeededRandom random(input.ConsumeIntegral<std::uint16_t>());
    view.wallet = input.ConsumeIntegralInRange(0, 999);
    view.level = input.ConsumeIntegralInRange(1, 99);
    view.gamesPlayed = input.ConsumeIntegralInRange(0, 999);
    view.roomIndex = input.ConsumeIntegralInRange(0, 1);
    for (game::CardCells& card : view.shopCards) {
        card = game::DealCard(random);
    }
    view.tilesShown = input.ConsumeBool();
    view.pickedTile = input.ConsumeIntegralInRange(-1, 3);
    view.boosterShown = input.ConsumeBool();
    view.card = game::DealCard(random);
    for (bool& marked : view.card.marked) {
        marked = input.ConsumeIntegralInRange(0, 3) == 0;
    }
    for (std::size_t slot = 0; slot < view.reel.size(); ++slot) {
        const auto kind = static_cast<game::SymbolKind>(input.ConsumeIntegralInRange(0, 3));
        view.reel[slot] = {kind,
                           kind == game::SymbolKind::Number
                               ? static_cast<int>(15 * slot) + input.ConsumeIntegralInRange(1, 15)
                               : 0};
        view.stripes[slot] = static_cast<game::StripeKind>(input.ConsumeIntegralInRange(0, 2));
    }
    view.rolling = input.ConsumeBool();
    view.spinEnabled = input.ConsumeBool();
    view.spinsLeft = input.ConsumeIntegralInRange(0, 13);
    view.symbolMsLeft = input.ConsumeIntegralInRange(0, 5000);
    view.score = input.ConsumeIntegralInRange(0, 99999);
    view.tumbras = input.ConsumeIntegralInRange(0, 12);
    view.tokensWon = input.ConsumeIntegralInRange(0, 999);
    view.offer = static_cast<game::WheelOffer>(input.ConsumeIntegralInRange(0, 2));
    view.wheelSpinning = input.ConsumeBool();
    view.wheelDone = input.ConsumeBool();
    view.wheelAngle = input.ConsumeIntegralInRange(0, 5759);
    view.wheelPrize = input.ConsumeIntegralInRange(0, 99);
    view.levelBonus = input.ConsumeIntegralInRange(0, 999);
    return view;
}

// Damages the picture in a few ways a real window may: single pixels, colour channels, filled
// blocks (another window's corner, a tooltip) and blocks copied from elsewhere.
void Mutate(FuzzedDataProvider& input, platform::Bitmap& picture) {
    std::vector<std::uint32_t>& pixels = picture.pixels;
    const int count = input.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) {
        const int x = input.ConsumeIntegralInRange(0, kWidth - 1);
        const int y = input.ConsumeIntegralInRange(0, kHeight - 1);
        const std::size_t at = static_cast<std::size_t>(y * kWidth + x);
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            pixels[at] = input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
            break;
        case 1:
            pixels[at] ^= 1u << input.ConsumeIntegralInRange(0, 23);
            break;
        case 2: {
            const int w = input.ConsumeIntegralInRange(1, 120);
            const int h = input.ConsumeIntegralInRange(1, 80);
            const std::uint32_t colour = input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
            for (int dy = 0; dy < h && y + dy < kHeight; ++dy) {
                for (int dx = 0; dx < w && x + dx < kWidth; ++dx) {
                    pixels[static_cast<std::size_t>((y + dy) * kWidth + x + dx)] = colour;
                }
            }
            break;
        }
        default: {
            const int fromX = input.ConsumeIntegralInRange(0, kWidth - 1);
            const int fromY = input.ConsumeIntegralInRange(0, kHeight - 1);
            const int w = input.ConsumeIntegralInRange(1, 120);
            const int h = input.ConsumeIntegralInRange(1, 80);
            for (int dy = 0; dy < h && y + dy < kHeight && fromY + dy < kHeight; ++dy) {
                for (int dx = 0; dx < w && x + dx < kWidth && fromX + dx < kWidth; ++dx) {
                    pixels[static_cast<std::size_t>((y + dy) * kWidth + x + dx)] =
                        pixels[static_cast<std::size_t>((fromY + dy) * kWidth + fromX + dx)];
                }
            }
            break;
        }
        }
    }
}

bool InsideWindow(engine::CellPoint point) {
    return point.x >= 0 && point.y >= 0 && point.x < kWidth && point.y < kHeight;
}

void CheckReading(const engine::ScreenStatus& status, const screen::GameScreen& reader,
                  const engine::GameModel& model) {
    Check(status.size() == engine::ScreenStatusLength, "a status has fourteen elements");
    for (const char element : status) {
        Check(element == 'X' || element == '.', "an element is present or absent");
    }
    Check(reader.ScreenType >= 0 && reader.ScreenType <= 7, "a screen is one of seven or none");
    Check(model.Card.empty() || model.Card.size() == engine::CardCellCount,
          "a card has no cells or all of them");
    for (const engine::mainType& cell : model.Card) {
        Check(cell.number >= 0, "a cell's number is not negative");
        Check(InsideWindow(cell.Point()), "a cell's click point lies in the window");
    }
    Check(model.Reel.empty() || model.Reel.size() == engine::CardSide,
          "a reel has no slots or all five");
    for (const std::int32_t symbol : model.Reel) {
        Check(symbol >= 0 || symbol == engine::JokerSymbol || symbol == engine::SuperJokerSymbol,
              "a slot holds a number, nothing or a joker");
    }
    for (const engine::CellPoint mark : model.MarkPoints) {
        Check(InsideWindow(mark), "a mark lies in the window");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ReaderDesktop desktop;
    FuzzedDataProvider input(data, size);

    const game::GameView view = ConsumeView(input);
    desktop.Show(view, {ReaderDesktop::kContent.x + input.ConsumeIntegralInRange(-6, 6),
                        ReaderDesktop::kContent.y + input.ConsumeIntegralInRange(-6, 6)});
    Mutate(input, desktop.picture);

    // Two readings of each picture. The reader lives across inputs, as it lives across the play
    // loop's cycles: once it has found the game it searches the small region around the last
    // anchor, and a picture that hides the game sends it through the rotating regions again. A
    // fresh reader for each input would search all regions every time, which is too slow to fuzz.
    for (int cycle = 0; cycle < 2; ++cycle) {
        const engine::ScreenStatus status = desktop.reader.ReadScreen();
        CheckReading(status, desktop.reader, desktop.model);
        desktop.clock.Advance(500);
    }
    return 0;
}
