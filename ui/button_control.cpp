/*
 * Follows a press of the left button: button down takes the capture, moves switch the pressed look
 * off and on as the mouse leaves and returns, and a release on the button sends the command.
 */
#include "ui/button_control.h"

namespace ui {

void ButtonControl::SetButtonStyle(std::uint32_t buttonStyle, bool repaint) {
    ModifyStyle(kControlStyleMask, buttonStyle & kControlStyleMask);
    if (repaint) {
        Invalidate(true);
    }
}

void ButtonControl::OnMouseMove(MouseKeys, platform::Point point) {
    if (tracking_) {
        SetPressed(ClientRect().Contains(point));
    }
}

void ButtonControl::OnLeftButtonDown(MouseKeys, platform::Point) {
    SetFocus();
    SetCapture();
    tracking_ = true;
    SetPressed(true);
}

void ButtonControl::OnLeftButtonUp(MouseKeys, platform::Point point) {
    if (!tracking_) {
        return;
    }
    // Tracking ends before ReleaseCapture, so that OnCaptureChanged finds no press to cancel.
    tracking_ = false;
    // Must be read before SetPressed(false) clears pressed_.
    const bool clicked = pressed_ && ClientRect().Contains(point);
    SetPressed(false);
    ReleaseCapture();
    if (clicked) {
        // Sent last, so that the command's handler finds the press over and the capture released.
        SendCommandToOwner();
    }
}

void ButtonControl::OnCaptureChanged() {
    // A press loses its meaning with the capture.
    if (tracking_) {
        tracking_ = false;
        SetPressed(false);
    }
}

void ButtonControl::OnPaint() {
    PaintContext* dc = BeginPaint();
    if (dc != nullptr && IsOwnerDraw()) {
        DrawItem({*dc, ClientRect(), pressed_, !IsEnabled(), HasFocus()});
    }
    EndPaint();
}

void ButtonControl::SetPressed(bool pressed) {
    if (pressed != pressed_) {
        pressed_ = pressed;
        Invalidate(false);
    }
}

} // namespace ui
