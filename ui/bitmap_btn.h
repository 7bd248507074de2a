#pragma once

#include "platform/cursors.h"
#include "platform/resources.h"
#include "screen/image/cx_image.h"
#include "ui/button_control.h"

#include <cstdint>

namespace ui {

// A push button drawn entirely from four pictures (normal, hover, pressed, disabled) that
// lights up while the mouse is over it and shows a hand cursor. It takes over a push button of a
// dialog, which it turns owner-drawn; clicks still reach the dialog as the button's command.
//
// While the mouse is over the button, the button holds the mouse capture, so that it sees the
// mouse leave; the window found under the mouse then tells it that it has left.
class CBitmapBtn : public ButtonControl {
public:
    // The resources and cursors must outlive the button.
    CBitmapBtn(platform::Resources& resources, platform::Cursors& cursors)
        : resources_(resources), cursors_(cursors) {}
    ~CBitmapBtn() override;

    // Replaces the four faces with the bitmap resources of these numbers (a missing one leaves
    // its face empty), forgets the hover and releases the mouse capture, whichever window holds
    // it. Does not repaint.
    void LoadBitmaps(std::uint32_t normalId, std::uint32_t hoverId, std::uint32_t pressedId,
                     std::uint32_t disabledId);

    bool IsHovering() const { return hover_; }
    // The resource number of the normal face last loaded; 0 before any.
    std::uint32_t NormalFaceId() const { return normalFaceId_; }
    // The cursor shown over the button; kDefaultCursor when there is none.
    platform::CursorHandle HandCursor() const { return handCursor_; }

    void OnMouseMove(MouseKeys keys, platform::Point point) override;
    void OnCaptureChanged() override;
    void OnKillFocus() override;
    bool OnSetCursor() override;

protected:
    void OnAttach() override;
    // Copies the face for the state unscaled to (0, 0), cut to the button; an empty face
    // draws nothing.
    void DrawItem(const DrawItemRecord& record) override;
    // The faces cover the whole button, so it is never cleared first and does not flicker.
    bool OnEraseBackground(PaintContext&) override { return false; }

private:
    const screen::CxImage& FaceFor(const DrawItemRecord& record) const;
    screen::CxImage LoadFace(std::uint32_t id);

    platform::Resources& resources_;
    platform::Cursors& cursors_;

    bool hover_ = false;
    std::uint32_t normalFaceId_ = 0;
    screen::CxImage normalFace_;
    screen::CxImage hoverFace_;
    screen::CxImage pressedFace_;
    screen::CxImage disabledFace_;
    platform::CursorHandle handCursor_ = platform::kDefaultCursor;
};

} // namespace ui
