#pragma once

#include "platform/cursors.h"
#include "platform/dialog_template.h"
#include "platform/resources.h"
#include "platform/text_service.h"
#include "platform/types.h"
#include "screen/image/cx_image.h"
#include "screen/loop_state.h"
#include "ui/bitmap_btn.h"
#include "ui/dialog_window.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The four faces of a skinned button: bitmap resource numbers.
struct ButtonFaces {
    std::uint32_t normal = 0;
    std::uint32_t hover = 0;
    std::uint32_t pressed = 0;
    std::uint32_t disabled = 0;
};

inline constexpr ButtonFaces kCollapseFaces{138, 139, 140, 160};
inline constexpr ButtonFaces kExpandFaces{141, 142, 143, 161};
inline constexpr ButtonFaces kPlayHintFaces{144, 145, 146, 162};
inline constexpr ButtonFaces kShowHintFaces{147, 148, 149, 163};
inline constexpr ButtonFaces kAutoPlayFaces{150, 151, 152, 164};
inline constexpr ButtonFaces kStopFaces{153, 154, 155, 159};

// The font the skin's texts are written in, as created: the character height in pixels
// (negative, so that it selects by the height of the characters) and the weight.
struct TextFont {
    platform::Font font;
    bool italic = false;
    std::int64_t height = 0;
    std::int32_t weight = 0;
};

// What the skinned dialog reaches outside itself; all must outlive it.
struct SkinDialogServices {
    platform::Resources& resources;
    platform::Cursors& cursors;
    // Read when the window expands: the show-hint button stays disabled while auto-play runs.
    const LoopState& loop;
};

// A dialog whose whole client area is one painted skin: a display frame at the top, a
// statistics bar in the middle and four button sockets with skinned buttons at the bottom. It
// writes five short texts at fixed places on the skin (0 status line, 1 clock, 2 games,
// 3 high score, 4 tokens) and can collapse to its button area and expand again.
class CSkinDialog : public DialogWindow {
public:
    static constexpr int kTextItemCount = 5;
    // How far the window shrinks when it collapses, and the skin row a collapsed window shows
    // from; it does not follow the screen's resolution.
    static constexpr std::int32_t kCollapseDistance = 232;
    // Where the main window's buttons sit, each 96 x 34 pixels.
    static constexpr std::int32_t kButtonWidth = 96;
    static constexpr std::int32_t kButtonHeight = 34;

    CSkinDialog(const platform::DialogTemplate& dialogTemplate, std::uint32_t skinBitmapId,
                DialogWindow* parent, SkinDialogServices services);

    // Stores text item `index` and, with `repaint`, asks for its rectangle to be repainted.
    // False, changing nothing, for an index outside 0 to 4.
    bool SetSkinText(int index, std::string_view text, bool repaint);

    // The auto-play button's faces for a running or idle auto-play, and the other play buttons
    // enabled to match; the window is repainted.
    virtual void ShowAutoPlayState(bool running);
    // The collapse button's faces for an expanded or collapsed window; the window is repainted.
    virtual void ShowExpandedState(bool expanded);

    // Replaces the text font: `points` at 96 pixels per inch whatever the screen, weight 700
    // when bold and 400 otherwise.
    void CreateTextFont(std::string_view faceName, std::int32_t points, bool bold, bool italic);

    // The collapse button's command: shrinks the window to its button area, or expands it again.
    void OnCollapse();

    // The main window's layout when it initialises: the hidden status static at the bottom bar,
    // the four buttons in their sockets and, on screens above 96 DPI, a larger window and
    // display.
    void LayOutMainWindow();

    const std::string& TextItem(int index) const { return textItems_.at(index); }
    const platform::Rect& TextRect(int index) const { return textRects_.at(index); }
    const std::optional<TextFont>& CurrentTextFont() const { return textFont_; }
    const screen::CxImage& Skin() const { return skin_; }
    const platform::Rect& RecordedClientRect() const { return clientRect_; }
    bool IsExpanded() const { return expanded_ != 0; }
    std::int32_t CollapseOffset() const { return collapseOffset_; }

    CBitmapBtn& AutoPlayButton() { return autoPlayButton_; }
    CBitmapBtn& PlayHintButton() { return playHintButton_; }
    CBitmapBtn& ShowHintButton() { return showHintButton_; }
    CBitmapBtn& CollapseButton() { return collapseButton_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange() override;
    void OnSize(std::int32_t width, std::int32_t height) override;
    void OnCommand(int controlId) override;
    // Draws the skin and the texts straight onto the window.
    void OnPaint() override;
    // The skin covers the whole client area, so nothing is erased first.
    bool OnEraseBackground(PaintContext&) override { return false; }

private:
    void AdjustForScreenDpi();

    SkinDialogServices services_;

    CBitmapBtn autoPlayButton_;
    CBitmapBtn playHintButton_;
    CBitmapBtn showHintButton_;
    CBitmapBtn collapseButton_;
    std::optional<TextFont> textFont_;
    std::array<std::string, kTextItemCount> textItems_;
    std::array<platform::Rect, kTextItemCount> textRects_{};
    screen::CxImage skin_;
    platform::Rect clientRect_;
    int expanded_ = 0;
    std::int32_t collapseOffset_ = 0;
};

} // namespace ui
