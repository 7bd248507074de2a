#include "recog/ink_mask.h"
#include "recog/reading_profile.h"
#include "screen/game_screen.h"
#include "screen/game_screen_layout.h"
#include "screen/image/cx_image.h"

#include <optional>
#include <utility>

namespace screen {

namespace {

using platform::Rect;

constexpr std::int32_t kJokerTolerance = 25;

std::int32_t ReadWithProfile(GameScreen& reader, const Rect& rect,
                             const recog::ReadingProfile& profile) {
    return reader.ReadNumber(rect, profile.glyphSet, profile.ink, profile.background,
                             profile.tolerance);
}

// The rectangle of the capture as colour words, when the capture is a copy of the window that
// holds colours and the whole rectangle.
std::optional<recog::ColourView> SnapshotColours(const Capture& capture,
                                                 platform::WindowSystem& windows,
                                                 platform::WindowHandle window, const Rect& rect) {
    const platform::Bitmap& snapshot = capture.Snapshot();
    const bool coloursInside =
        window != windows.DesktopWindow() && snapshot.bitsPerPixel > 8 &&
        snapshot.bitsPerPixel <= 32 && !snapshot.IsEmpty() &&
        snapshot.pixels.size() ==
            static_cast<std::size_t>(snapshot.width) * static_cast<std::size_t>(snapshot.height) &&
        rect.left >= 0 && rect.top >= 0 && rect.left <= rect.right && rect.top <= rect.bottom &&
        rect.right < snapshot.width && rect.bottom < snapshot.height;
    if (!coloursInside) {
        return std::nullopt;
    }
    return recog::ColourView{snapshot.pixels.data() +
                                 static_cast<std::size_t>(rect.top) * snapshot.width + rect.left,
                             static_cast<std::uint32_t>(rect.right - rect.left + 1),
                             static_cast<std::uint32_t>(rect.bottom - rect.top + 1),
                             static_cast<std::size_t>(snapshot.width)};
}

} // namespace

std::int32_t GameScreen::ReadNumber(const Rect& rect, std::int32_t glyphSet, platform::Colour ink,
                                    platform::Colour background, std::int32_t tolerance) {
    digitReader_.Configure(GameWindow, GameOrigin.x, GameOrigin.y, glyphSet);
    if (rect.right < rect.left || rect.bottom < rect.top) {
        return 0;
    }
    // The digit reader reads the rectangle of this cycle's capture: in place when the capture
    // holds it as colours, otherwise cut out as a picture.
    if (const std::optional<recog::ColourView> view =
            SnapshotColours(capture_, windows_, GameWindow, rect)) {
        return recog::TextRecog::ParseNumber(
            digitReader_.ReadColours(*view, ink, background, false, tolerance, 1, true));
    }
    CxImage pixels;
    if (!capture_.CaptureRegionImage(GameWindow, rect.left, rect.top, rect.right, rect.bottom,
                                     pixels)) {
        return 0;
    }
    const std::string text =
        digitReader_.ReadText(std::move(pixels), ink, background, false, tolerance, 1, true);
    return recog::TextRecog::ParseNumber(text);
}

void GameScreen::ReadCard() {
    model_.Card.clear();
    for (int index = 0; index < engine::CardCellCount; ++index) {
        const Rect box = layout::CellBox(GameOrigin, index);
        model_.Card.emplace_back(ReadWithProfile(*this, box, recog::kCardNumberProfile),
                                 box.left + layout::kCellClickInset.x,
                                 box.top + layout::kCellClickInset.y);
    }
}

void GameScreen::ReadReel() {
    model_.Reel.clear();
    for (int slot = 0; slot < engine::CardSide; ++slot) {
        const Rect box = layout::SlotBox(GameOrigin, slot);
        // A number wins over the pictures: a slot that shows one is not searched for them.
        std::int32_t symbol = ReadWithProfile(*this, box, recog::kReelNumberProfile);
        if (symbol == 0) {
            const auto shows = [&](std::uint32_t templateId) {
                return capture_
                    .FindTemplate(GameWindow, templateId, box.left, box.top, box.right, box.bottom,
                                  kJokerTolerance, false, false)
                    .has_value();
            };
            if (shows(layout::kSuperJokerTemplate)) {
                symbol = engine::SuperJokerSymbol;
            } else if (shows(layout::kJokerTemplate)) {
                symbol = engine::JokerSymbol;
            }
        }
        model_.Reel.push_back(symbol);
    }
}

std::int32_t GameScreen::ReadTokensWon() {
    return ReadWithProfile(*this, layout::Around(GameOrigin, layout::kTokensWonBox),
                           recog::kTokensWonProfile);
}

std::int32_t GameScreen::ReadScore() {
    return ReadWithProfile(*this, layout::Around(GameOrigin, layout::kScoreBox),
                           recog::kScoreProfile);
}

} // namespace screen
