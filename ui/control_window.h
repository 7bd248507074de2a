#pragma once

#include "platform/cursors.h"
#include "platform/dialog_template.h"
#include "platform/types.h"
#include "screen/image/cx_image.h"
#include "ui/paint_context.h"
#include "ui/window_surface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class DialogWindow;

// A request to repaint part of a window's client area, and whether its background is to be
// erased first.
struct Invalidation {
    platform::Rect rect;
    bool erase = true;

    friend bool operator==(const Invalidation&, const Invalidation&) = default;
};

// The mouse buttons held while the mouse moves or a button changes.
struct MouseKeys {
    bool leftButton = false;
};

// Window style bits a dialog's controls carry, with the values the Windows headers give them.
inline constexpr std::uint32_t kStyleTabStop = 0x00010000;
// The control's own style lives in the low 16 bits.
inline constexpr std::uint32_t kControlStyleMask = 0x0000FFFF;

// The window of one control of a dialog: its place in the dialog, whether it is shown and
// enabled, its text and style, the repaints asked of it and the picture its paints leave, which
// a host puts on the screen. The dialog creates one for each control of its template; a class
// that handles a control's messages itself takes the window over (DialogWindow::AttachControl).
// The message handlers do what a plain control does; derived classes override them.
class ControlWindow : public WindowSurface {
public:
    ControlWindow(int id, platform::ControlKind kind) : id_(id), kind_(kind) {}
    // A window still held by its dialog goes back to it.
    ~ControlWindow() override;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    int Id() const { return id_; }
    platform::ControlKind Kind() const { return kind_; }
    // The dialog that holds the window; null until the window is created or taken over.
    DialogWindow* Owner() const { return owner_; }
    bool IsCreated() const { return owner_ != nullptr; }

    // The rectangle in the dialog's client coordinates.
    const platform::Rect& WindowRect() const { return rect_; }
    platform::Rect ClientRect() const { return {0, 0, rect_.Width(), rect_.Height()}; }
    bool IsVisible() const { return visible_; }
    bool IsEnabled() const { return enabled_; }
    const std::string& Text() const { return text_; }
    std::uint32_t Style() const { return style_; }

    // Places the window; with `repaint` it is repainted there and the dialog where it was.
    void MoveWindow(const platform::Rect& rect, bool repaint);
    void ShowWindow(bool visible);
    // A window disabled while it holds the mouse capture loses it.
    void EnableWindow(bool enabled);
    void SetText(std::string_view text);
    void ModifyStyle(std::uint32_t remove, std::uint32_t add);

    void Invalidate(bool erase = true);
    void InvalidateRect(const platform::Rect& rect, bool erase = true);
    // The repaints asked for since the last paint began, in the order asked.
    const std::vector<Invalidation>& Invalidations() const { return invalidations_; }
    bool NeedsPaint() const { return !invalidations_.empty(); }
    // Paints now if a repaint is pending.
    void UpdateWindow();

    // The window's picture drawn straight onto the client area, erased first when a pending
    // request asked for it. Null while the window is not created.
    PaintContext* BeginPaint() override;
    void EndPaint() override;
    // What the window shows: its client area as the paints so far have left it.
    const screen::CxImage& Picture() const { return picture_; }

    // Messages, as the dialog delivers them.
    virtual void OnMouseMove(MouseKeys keys, platform::Point point);
    virtual void OnLeftButtonDown(MouseKeys keys, platform::Point point);
    virtual void OnLeftButtonUp(MouseKeys keys, platform::Point point);
    // The window has lost the mouse capture.
    virtual void OnCaptureChanged() {}
    virtual void OnKillFocus() {}
    // Answers whether the window set the cursor itself; if not, the default cursor shows.
    virtual bool OnSetCursor() { return false; }
    // Paints the window; by default only the background.
    virtual void OnPaint();

    // The dialog's controls lie on its face colour.
    static constexpr platform::Colour kFaceColour = platform::MakeColour(240, 240, 240);

protected:
    // Runs when a class takes the window over, after it has the window's state.
    virtual void OnAttach() {}
    // Answers whether the background was erased; by default it is filled with the face colour.
    virtual bool OnEraseBackground(PaintContext& dc);

    // The mouse capture and the cursor, which belong to the dialog's thread.
    bool HasCapture() const;
    void SetCapture();
    // Releases the capture, whichever window holds it.
    void ReleaseCapture();
    void SetFocus();
    bool HasFocus() const;
    void SetCursor(platform::CursorHandle cursor);
    platform::Point ClientToScreen(platform::Point point) const;
    // Sends the control's command to the dialog.
    void SendCommandToOwner();

private:
    friend class DialogWindow;

    // Takes over the window state of `other`, id and kind included; `other` is left without one.
    void TakeWindowFrom(ControlWindow& other);
    void ResizePicture();

    int id_;
    platform::ControlKind kind_;
    DialogWindow* owner_ = nullptr;
    platform::Rect rect_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    std::uint32_t style_ = 0;
    std::vector<Invalidation> invalidations_;
    screen::CxImage picture_;
    std::unique_ptr<PaintContext> context_;
};

} // namespace ui
