#include "ui/sim/sim_window_frame.h"

#include "screen/image/cx_image.h"
#include "ui/control_window.h"
#include "ui/paint_context.h"

#include <cstddef>
#include <string>

namespace ui::sim {

namespace {

constexpr platform::Colour kFrameColour = platform::MakeColour(160, 160, 160);
constexpr platform::Colour kCaptionColour = platform::MakeColour(0, 84, 166);
constexpr platform::Colour kCaptionTextColour = platform::MakeColour(255, 255, 255);
constexpr platform::Colour kMenuTextColour = platform::MakeColour(0, 0, 0);
constexpr platform::Colour kGlyphColour = platform::MakeColour(0, 0, 0);
const platform::Font kCaptionFont{"Arial", 9, true};
const platform::Font kMenuFont{"Arial", 9, false};
// Space before the caption's text, and around each title on the menu bar.
constexpr std::int32_t kCaptionTextIndent = 4;
constexpr std::int32_t kMenuTitlePadding = 6;
// The caption buttons: their size, the gap to the caption's right end and between them, and
// the margin of the glyph drawn on them.
constexpr std::int32_t kButtonWidth = 16;
constexpr std::int32_t kButtonHeight = 14;
constexpr std::int32_t kButtonGap = 2;
constexpr std::int32_t kGlyphMargin = 4;

// A menu title as shown: "&" marks the next letter as the mnemonic, "&&" is an ampersand.
std::string WithoutMnemonics(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

void DrawMenuBar(PaintContext& dc, const platform::MenuTemplate& menuBar, const platform::Rect& bar,
                 platform::TextService* text) {
    dc.FillRect(bar, ControlWindow::kFaceColour);
    std::int32_t x = bar.left;
    for (const platform::MenuPopup& popup : menuBar.popups) {
        const std::string title = WithoutMnemonics(popup.text);
        const std::int32_t titleWidth =
            text != nullptr ? text->MeasureText(kMenuFont, title).width : 0;
        const std::int32_t itemWidth = titleWidth + 2 * kMenuTitlePadding;
        dc.DrawText(title, kMenuFont, kMenuTextColour, {x, bar.top, x + itemWidth, bar.bottom},
                    {platform::HorizontalAlignment::Centre, platform::VerticalAlignment::Centre});
        x += itemWidth;
    }
}

// A raised face with its glyph: a cross for close, a bar at the bottom for minimise.
void DrawCaptionButton(PaintContext& dc, CaptionButton button, std::int32_t windowWidth) {
    const platform::Rect rect = CaptionButtonRect(button, windowWidth);
    dc.FillRect(rect, ControlWindow::kFaceColour);
    const platform::Rect glyph{rect.left + kGlyphMargin, rect.top + kGlyphMargin - 1,
                               rect.right - kGlyphMargin, rect.bottom - kGlyphMargin + 1};
    if (button == CaptionButton::Close) {
        dc.DrawLine({glyph.left, glyph.top}, {glyph.right, glyph.bottom}, kGlyphColour);
        dc.DrawLine({glyph.left, glyph.bottom - 1}, {glyph.right, glyph.top - 1}, kGlyphColour);
    } else {
        dc.FillRect({glyph.left, glyph.bottom - 2, glyph.right, glyph.bottom}, kGlyphColour);
    }
}

} // namespace

platform::Rect FrameInsets(const FrameLook& look) {
    const std::int32_t menuBar = look.menuBar != nullptr ? kMenuBarHeight : 0;
    return {kFrameBorder, kFrameBorder + kCaptionHeight + menuBar, kFrameBorder, kFrameBorder};
}

platform::Rect CaptionButtonRect(CaptionButton button, std::int32_t windowWidth) {
    if (button == CaptionButton::None) {
        return {};
    }
    const std::int32_t slot = button == CaptionButton::Close ? 1 : 2;
    const std::int32_t right =
        windowWidth - kFrameBorder - slot * kButtonGap - (slot - 1) * kButtonWidth;
    const std::int32_t top = kFrameBorder + (kCaptionHeight - kButtonHeight) / 2;
    return {right - kButtonWidth, top, right, top + kButtonHeight};
}

CaptionButton CaptionButtonAt(const FrameLook& look, std::int32_t windowWidth,
                              platform::Point point) {
    if (!look.captionButtons) {
        return CaptionButton::None;
    }
    for (const CaptionButton button : {CaptionButton::Close, CaptionButton::Minimise}) {
        if (CaptionButtonRect(button, windowWidth).Contains(point)) {
            return button;
        }
    }
    return CaptionButton::None;
}

platform::Bitmap DrawFrame(const FrameLook& look, std::int32_t width, std::int32_t height,
                           platform::TextService* text) {
    screen::CxImage image;
    image.Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24);
    PaintContext dc(image, text);
    dc.FillRect({0, 0, width, height}, kFrameColour);
    const platform::Rect caption{kFrameBorder, kFrameBorder, width - kFrameBorder,
                                 kFrameBorder + kCaptionHeight};
    dc.FillRect(caption, kCaptionColour);
    dc.DrawText(look.caption, kCaptionFont, kCaptionTextColour,
                {caption.left + kCaptionTextIndent, caption.top, caption.right, caption.bottom},
                {platform::HorizontalAlignment::Left, platform::VerticalAlignment::Centre});
    if (look.captionButtons) {
        DrawCaptionButton(dc, CaptionButton::Minimise, width);
        DrawCaptionButton(dc, CaptionButton::Close, width);
    }
    if (look.menuBar != nullptr) {
        DrawMenuBar(
            dc, *look.menuBar,
            {kFrameBorder, caption.bottom, width - kFrameBorder, caption.bottom + kMenuBarHeight},
            text);
    }
    const platform::Rect insets = FrameInsets(look);
    dc.FillRect({insets.left, insets.top, width - insets.right, height - insets.bottom},
                ControlWindow::kFaceColour);
    return image.ToBitmap();
}

} // namespace ui::sim
