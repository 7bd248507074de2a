/*
 * Paints a text label and a push button into the picture of a paint context: background first,
 * then frame, then text. Each OnPaint works between BeginPaint and EndPaint, and a null context
 * ends it before anything is drawn. Frames are laid down as one-pixel rings, with Inset giving the
 * area left inside them.
 */
#include "ui/text_controls.h"

#include "ui/paint_context.h"
#include "ui/wrapped_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ui {

namespace {

// A rectangle too small for the inset collapses to zero size instead of turning inside out: left 0
// and right 3 inset by 2 give 2 and 2, which DrawFrame then skips.
platform::Rect Inset(const platform::Rect& rect, std::int32_t by) {
    return {rect.left + by, rect.top + by, std::max(rect.left + by, rect.right - by),
            std::max(rect.top + by, rect.bottom - by)};
}

// A one-pixel frame just inside `rect`: `topLeft` along the top and left edges, `bottomRight`
// along the others.
void DrawFrame(ui::PaintContext& dc, const platform::Rect& rect, platform::Colour topLeft,
               platform::Colour bottomRight) {
    if (rect.Width() <= 0 || rect.Height() <= 0) {
        return;
    }
    dc.FillRect({rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    dc.FillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    // These two fills start one pixel in, so the top-right and bottom-left corners keep the
    // `topLeft` colour.
    dc.FillRect({rect.left + 1, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    dc.FillRect({rect.right - 1, rect.top + 1, rect.right, rect.bottom}, bottomRight);
}

} // namespace

platform::Font DialogFont(const platform::DialogTemplate& dialogTemplate) {
    platform::Font font;
    // An empty face name or a size of zero or less leaves the default of platform::Font in place.
    if (!dialogTemplate.fontName.empty()) {
        font.face = std::string(dialogTemplate.fontName);
    }
    if (dialogTemplate.fontPointSize > 0) {
        font.points = dialogTemplate.fontPointSize;
    }
    return font;
}

void LabelControl::OnPaint() {
    ui::PaintContext* dc = BeginPaint();
    if (dc == nullptr) {
        return;
    }
    const platform::Rect client = ClientRect();
    dc->FillRect(client, style_.background);
    platform::Rect inside = client;
    if (style_.sunken) {
        DrawFrame(*dc, client, kShadowColour, kHighlightColour);
        inside = Inset(client, 2);
    }
    platform::TextService* service = dc->Text();
    if (service != nullptr && !Text().empty()) {
        const platform::TextAlignment alignment{style_.horizontal,
                                                platform::VerticalAlignment::Top};
        if (!style_.wrap) {
            dc->DrawText(Text(), style_.font, style_.ink, inside, alignment);
        } else {
            const std::vector<std::string> lines =
                WrapText(*service, style_.font, Text(), inside.Width());
            // Measured once from a fixed sample with a capital and a descender, so the lines are
            // evenly spaced whatever letters they hold.
            const std::int32_t lineHeight = service->MeasureText(style_.font, "Ag").height;
            std::int32_t top = inside.top;
            for (const std::string& line : lines) {
                // A line height of zero would stack the lines on one spot. With 30 pixels of room
                // and a height of 13, lines start at 0, 13 and 26, the last cut to 4 pixels, and
                // 39 ends the loop.
                if (lineHeight <= 0 || top >= inside.bottom) {
                    break;
                }
                const platform::Rect lineRect{inside.left, top, inside.right,
                                              std::min(top + lineHeight, inside.bottom)};
                dc->DrawText(line, style_.font, style_.ink, lineRect, alignment);
                top += lineHeight;
            }
        }
    }
    EndPaint();
}

void CaptionButton::OnPaint() {
    ui::PaintContext* dc = BeginPaint();
    if (dc == nullptr) {
        return;
    }
    const platform::Rect client = ClientRect();
    dc->FillRect(client, kFaceColour);
    platform::Rect face = client;
    const bool isDefault = (ControlWindow::Style() & ui::kButtonTypeMask) == ui::kButtonDefaultPush;
    if (isDefault) {
        DrawFrame(*dc, face, kDarkShadowColour, kDarkShadowColour);
        // The outline uses up the outer ring, so the raised or pressed frame has to start one
        // pixel further in.
        face = Inset(face, 1);
    }
    if (IsPressed()) {
        DrawFrame(*dc, face, kShadowColour, kShadowColour);
    } else {
        DrawFrame(*dc, face, kHighlightColour, kDarkShadowColour);
        DrawFrame(*dc, Inset(face, 1), kFaceColour, kShadowColour);
    }
    const std::int32_t shift = IsPressed() ? 1 : 0;
    // Both edges move together, so the centred text shifts by exactly one pixel right and down.
    const platform::Rect textRect{face.left + shift, face.top + shift, face.right + shift,
                                  face.bottom + shift};
    dc->DrawText(Text(), font_, IsEnabled() ? kInkColour : kGreyedInkColour, textRect,
                 {platform::HorizontalAlignment::Centre, platform::VerticalAlignment::Centre});
    EndPaint();
}

} // namespace ui
