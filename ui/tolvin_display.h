#pragma once

#include "engine/action_list.h"
#include "engine/game_model.h"
#include "engine/screen_status.h"
#include "platform/resources.h"
#include "platform/types.h"
#include "screen/game_screen.h"
#include "screen/image/cx_image.h"
#include "settings/settings.h"
#include "ui/paint_context.h"
#include "ui/panel_window.h"
#include "ui/trans_bmp.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ui {

// The display panel at the top of the main window. It shows a reduced copy of the game's card
// as the reader last captured it, or the reader's snapshot of a game element that waits to be
// clicked, with a blinking arrow on each place the engine wants clicked. It only draws; every
// paint goes off-screen first and reaches the window in one block, and the background is never
// erased separately, so the panel does not flicker.
class TolvinDisplay : public PanelWindow {
public:
    // The size of the panel's control at 96 DPI, and where it sits in the skinned window, so
    // that its background continues the window's skin.
    static constexpr std::int32_t kWidth = 212;
    static constexpr std::int32_t kHeight = 177;
    static constexpr platform::Point kSkinOffset{8, 11};

    static constexpr std::uint32_t kSkinBitmap = 156;
    static constexpr std::uint32_t kArrowBitmap = 158;

    // Where the top-left corner of the board picture goes, and how large it may be drawn.
    static constexpr platform::Point BoardOrigin{1, 6};
    static constexpr std::int32_t kMaxBoardWidth = 210;
    static constexpr std::int32_t kMaxBoardHeight = 160;

    static constexpr std::size_t kHintCount = 5;
    static constexpr platform::Point kNoMarker{-1, -1};

    // Loads the skin and the arrow from `resources` and empties the reader's board picture. The
    // reader, the model and the settings must outlive the panel.
    TolvinDisplay(platform::Resources& resources, screen::GameScreen& reader,
                  const engine::GameModel& model, const settings::Settings& settings,
                  std::int32_t width = kWidth, std::int32_t height = kHeight);

    // Keeps a copy of the reader's screen status and asks for a repaint.
    void SetScreenState(const engine::ScreenStatus& state);
    const engine::ScreenStatus& ScreenState() const { return screenState_; }

    // Places the markers for the engine's answer: on the cells of the move points for
    // `PlayMovePoints`, on the element's position for any other first code, none for an empty
    // list. New places restart the blinking with the markers shown. Asks for a repaint.
    void SetHint(const engine::ActionList& actions);

    // Draws the panel. Each paint flips the blink phase; with `AlwaysHint` the markers are
    // left out every other paint and cleared on the seventh paint after SetHint, without it
    // they are shown once.
    void OnPaint();

    // Marker positions in panel pixels; kNoMarker where there is none.
    std::array<platform::Point, kHintCount> HintPoints;
    // Where the snapshot of each game element, and the marker of a click on it, goes.
    const std::array<platform::Point, engine::ScreenStatusLength> ElementPositions;
    // The markers are left out of the next paint.
    bool BlinkPhase = false;
    // Paints since the last SetHint.
    std::int32_t PaintCount = 0;

protected:
    // The paint covers the whole panel, so erasing first would only make it flicker.
    bool OnEraseBackground(PaintContext& dc) override;

private:
    // The marker positions of the move points, scaled from the board's capture to the panel.
    void MarkMovePoints();
    // Draws the snapshot of the first element that replaces the board; false when none does.
    bool DrawElementSnapshot(PaintContext& dc) const;
    void DrawBoardPicture(PaintContext& dc) const;
    // Draws the markers that are due and clears those that have had their time.
    void DrawMarkers(PaintContext& dc);

    screen::GameScreen& reader_;
    const engine::GameModel& model_;
    const settings::Settings& settings_;
    engine::ScreenStatus screenState_;
    screen::CxImage background_;
    CTransBmp arrow_;
    std::array<platform::Point, kHintCount> previousHintPoints_;
};

} // namespace ui
