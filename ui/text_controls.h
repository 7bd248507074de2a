#pragma once

#include "platform/dialog_template.h"
#include "platform/text_service.h"
#include "platform/types.h"
#include "ui/button_control.h"
#include "ui/control_window.h"

#include <utility>

namespace ui {

// The controls our small drawn dialogs (the bug-report form) show, drawn into their
// pictures: the dialog layer's plain controls only fill their background.

inline constexpr platform::Colour kInkColour = platform::MakeColour(0, 0, 0);
inline constexpr platform::Colour kFieldColour = platform::MakeColour(255, 255, 255);
inline constexpr platform::Colour kShadowColour = platform::MakeColour(160, 160, 160);
inline constexpr platform::Colour kHighlightColour = platform::MakeColour(255, 255, 255);
inline constexpr platform::Colour kDarkShadowColour = platform::MakeColour(105, 105, 105);
inline constexpr platform::Colour kGreyedInkColour = platform::MakeColour(109, 109, 109);

// The font a dialog's template names, as the text service takes it.
platform::Font DialogFont(const platform::DialogTemplate& dialogTemplate);

// How a label shows its text.
struct LabelStyle {
    platform::Font font;
    platform::Colour background = ui::ControlWindow::kFaceColour;
    platform::Colour ink = kInkColour;
    platform::HorizontalAlignment horizontal = platform::HorizontalAlignment::Left;
    // Lines broken between words to fit the width; otherwise one line.
    bool wrap = false;
    // A sunken frame, as a text box or an edit field has.
    bool sunken = false;
};

// A static text or a read-only view of an edit field's text.
class LabelControl : public ui::ControlWindow {
public:
    explicit LabelControl(LabelStyle style)
        : ControlWindow(platform::kNoControlId, platform::ControlKind::Static),
          style_(std::move(style)) {}

    void OnPaint() override;

protected:
    // The paint covers the whole window.
    bool OnEraseBackground(ui::PaintContext&) override { return false; }

private:
    LabelStyle style_;
};

// A push button with a raised frame and its text centred; pressed, the frame sinks and the
// text moves a pixel; the default button has a dark outline.
class CaptionButton : public ui::ButtonControl {
public:
    explicit CaptionButton(platform::Font font) : font_(std::move(font)) {}
    void OnPaint() override;

private:
    platform::Font font_;
};

} // namespace ui
