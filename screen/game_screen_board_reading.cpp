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

} // namespace

std::int32_t GameScreen::ReadNumber(const Rect& rect, std::int32_t glyphSet, platform::Colour ink,
                                    platform::Colour background, std::int32_t tolerance) {
    digitReader_.Configure(GameWindow, GameOrigin.x, GameOrigin.y, glyphSet);
    // The digit reader reads the picture it is handed: the rectangle cut from this cycle's capture.
    CxImage pixels;
    if (rect.right < rect.left || rect.bottom < rect.top ||
        !capture_.CaptureRegionImage(GameWindow, rect.left, rect.top, rect.right, rect.bottom,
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
