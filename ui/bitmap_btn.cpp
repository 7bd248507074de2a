/*
 * Draws a push button from pictures and keeps its hover state in step with the mouse. Attaching
 * makes the button owner-drawn, so a paint reaches DrawItem, which picks the face from the
 * pressed, hover and disabled states. A move over the button in an active dialog takes the mouse
 * capture; later moves then arrive even from outside, and one that finds something else under the
 * mouse ends the hover.
 */
#include "ui/bitmap_btn.h"

#include "platform/bitmap.h"
#include "ui/dialog_window.h"

namespace ui {

CBitmapBtn::~CBitmapBtn() {
    cursors_.DestroyCursor(handCursor_);
}

void CBitmapBtn::LoadBitmaps(std::uint32_t normalId, std::uint32_t hoverId, std::uint32_t pressedId,
                             std::uint32_t disabledId) {
    normalFaceId_ = normalId;
    normalFace_ = LoadFace(normalId);
    hoverFace_ = LoadFace(hoverId);
    pressedFace_ = LoadFace(pressedId);
    disabledFace_ = LoadFace(disabledId);
    hover_ = false;
    ReleaseCapture();
}

void CBitmapBtn::OnAttach() {
    // The type bits are OR-ed in: a plain 0x0000 and a default 0x0001 both become 0x000B, the
    // value IsOwnerDraw tests for.
    SetButtonStyle((Style() & kControlStyleMask) | kButtonOwnerDraw, true);
    ButtonControl::OnAttach();
    // The Tab key skips the skinned buttons.
    ModifyStyle(kStyleTabStop, 0);
    // A second attach keeps the cursor already loaded, so the destructor has a single handle to
    // destroy.
    if (handCursor_ == platform::kDefaultCursor) {
        handCursor_ = cursors_.LoadHandCursor();
    }
}

void CBitmapBtn::DrawItem(const DrawItemRecord& record) {
    const screen::CxImage& face = FaceFor(record);
    if (face.IsValid()) {
        record.dc.Blit(0, 0, record.item.Width(), record.item.Height(), face, 0, 0);
    }
}

const screen::CxImage& CBitmapBtn::FaceFor(const DrawItemRecord& record) const {
    if (record.selected) {
        return pressedFace_;
    }
    if (hover_) {
        return hoverFace_;
    }
    if (record.disabled) {
        return disabledFace_;
    }
    return normalFace_;
}

void CBitmapBtn::OnMouseMove(MouseKeys keys, platform::Point point) {
    ButtonControl::OnMouseMove(keys, point);
    // A press that began elsewhere does not light the button.
    if (keys.leftButton && !hover_) {
        return;
    }
    DialogWindow* owner = Owner();
    if (!HasCapture() && owner != nullptr && owner->IsActive()) {
        hover_ = true;
        SetCapture();
        Invalidate(true);
        return;
    }
    if (owner == nullptr) {
        return;
    }
    // While the capture is held, the point can lie outside the button, even at negative
    // coordinates.
    const WindowUnderPoint under = owner->WindowFromPoint(ClientToScreen(point));
    if (under.kind == WindowUnderPoint::Kind::None ||
        (under.kind == WindowUnderPoint::Kind::Control && under.control == this)) {
        return;
    }
    // The mouse has left the button.
    if (hover_) {
        // Cleared before ReleaseCapture, whose OnCaptureChanged asks for another repaint while
        // hover_ is set.
        hover_ = false;
        Invalidate(true);
    }
    // While the left button is held the capture stays, for the press in progress.
    if (!keys.leftButton) {
        ReleaseCapture();
    }
}

void CBitmapBtn::OnCaptureChanged() {
    // The hover face stays until the mouse moves off the button or the focus leaves it.
    if (hover_) {
        ReleaseCapture();
        Invalidate(true);
    }
    ButtonControl::OnCaptureChanged();
}

void CBitmapBtn::OnKillFocus() {
    ButtonControl::OnKillFocus();
    hover_ = false;
    Invalidate(true);
}

bool CBitmapBtn::OnSetCursor() {
    if (handCursor_ == platform::kDefaultCursor) {
        return false;
    }
    // The dialog asks for the cursor before it delivers the move, so the hand is set before the
    // capture stops the asking.
    SetCursor(handCursor_);
    return true;
}

screen::CxImage CBitmapBtn::LoadFace(std::uint32_t id) {
    platform::Bitmap bitmap;
    if (!resources_.LoadBitmapResource(id, bitmap)) {
        return {};
    }
    return screen::CxImage::FromBitmap(bitmap);
}

} // namespace ui
