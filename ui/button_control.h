#pragma once

#include "ui/control_window.h"

#include <cstdint>

namespace ui {

// Push-button styles (the low 16 bits), with the values the Windows headers give them.
inline constexpr std::uint32_t kButtonPush = 0x0000;
inline constexpr std::uint32_t kButtonDefaultPush = 0x0001;
inline constexpr std::uint32_t kButtonOwnerDraw = 0x000B;
inline constexpr std::uint32_t kButtonTypeMask = 0x000F;

// The state an owner-drawn button is drawn in, and where.
struct DrawItemRecord {
    PaintContext& dc;
    platform::Rect item;
    // The left mouse button is held on the button ("selected").
    bool selected = false;
    bool disabled = false;
    bool focus = false;
};

// A push button as the platform runs it: a press with the left mouse button captures the mouse
// and shows the button pressed while the mouse is on it; releasing it there sends the button's
// command to the dialog. An owner-drawn button leaves its drawing to DrawItem.
class ButtonControl : public ControlWindow {
public:
    explicit ButtonControl(int id = platform::kNoControlId)
        : ControlWindow(id, platform::ControlKind::PushButton) {}

    // Replaces the button style (the low 16 bits of the style).
    void SetButtonStyle(std::uint32_t buttonStyle, bool repaint);
    bool IsOwnerDraw() const { return (Style() & kButtonTypeMask) == kButtonOwnerDraw; }
    // Whether the button shows pressed.
    bool IsPressed() const { return pressed_; }

    void OnMouseMove(MouseKeys keys, platform::Point point) override;
    void OnLeftButtonDown(MouseKeys keys, platform::Point point) override;
    void OnLeftButtonUp(MouseKeys keys, platform::Point point) override;
    void OnCaptureChanged() override;
    void OnPaint() override;

protected:
    // Draws an owner-drawn button; the base draws nothing.
    virtual void DrawItem(const DrawItemRecord& /*record*/) {}

private:
    void SetPressed(bool pressed);

    // A press that began on the button is being followed.
    bool tracking_ = false;
    bool pressed_ = false;
};

} // namespace ui
