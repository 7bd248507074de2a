#pragma once

#include "platform/cursors.h"
#include "platform/dialog_template.h"
#include "platform/text_service.h"
#include "platform/types.h"
#include "screen/image/cx_image.h"
#include "ui/control_window.h"
#include "ui/paint_context.h"
#include "ui/window_surface.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// What the host tells a dialog about the screen it opens on.
struct DialogMetrics {
    // The average character width and the height of the dialog's font, in pixels: one
    // horizontal dialog unit is a quarter of the width, one vertical unit an eighth of the height.
    std::int32_t baseUnitX = 6;
    std::int32_t baseUnitY = 13;
    // The screen's pixels per inch.
    std::int32_t dpiX = 96;
    std::int32_t dpiY = 96;
    // Where the window's outer rectangle starts on the screen.
    platform::Point position;
    // How far the frame (borders, caption, menu bar) reaches beyond the client area on each side.
    platform::Rect frame{3, 42, 3, 3};
    // Writes the texts of paints; may be null, then texts are not drawn.
    platform::TextService* text = nullptr;
    // The native window the host made for the dialog; kNoWindow when it has none.
    platform::WindowHandle handle = platform::kNoWindow;
};

// The results a dialog ends with, as the platform numbers its OK and Cancel buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
// The system command that minimises a window.
inline constexpr std::uint32_t kSysCommandMinimise = 0xF020;

// What lies under a point of the screen, as far as the dialog can tell.
struct WindowUnderPoint {
    enum class Kind { None, Dialog, Control, Elsewhere };
    Kind kind = Kind::None;
    ControlWindow* control = nullptr;
};

// A dialog window without its native window: the client and outer rectangles, the controls
// built from a template, the repaints asked for, the mouse capture, the keyboard focus and the
// cursor shown. A host creates it, delivers its native events to the calls below (mouse moves
// and clicks in client coordinates, activation, paints) and shows Picture() and the controls'
// pictures. Derived dialogs override the handlers.
//
// The dialog does not clip its children: a repaint asked of the dialog also asks it of the
// visible controls it covers, which are painted over the dialog's picture.
class DialogWindow : public WindowSurface {
public:
    DialogWindow(const platform::DialogTemplate& dialogTemplate, DialogWindow* parent);
    ~DialogWindow() override;
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Builds the window and its controls from the template, reports the first size, runs the
    // initialisation and, when that asks for it, gives the focus to the first control that
    // takes it. Does nothing the second time.
    void Create(const DialogMetrics& metrics);
    bool IsCreated() const { return created_; }

    const platform::DialogTemplate& Template() const { return template_; }
    // The native window the host made for the dialog.
    platform::WindowHandle Handle() const { return metrics_.handle; }

    // Ends the dialog with `result`; the host then closes its window. Only the first call counts.
    void EndDialog(int result);
    bool IsEnded() const { return result_.has_value(); }
    std::optional<int> Result() const { return result_; }

    // A command from outside the dialog's controls: a menu item, an accelerator, a host.
    void DeliverCommand(int commandId) { OnCommand(commandId); }
    // A command of the window's system menu or caption buttons, before the host carries it out.
    void DeliverSysCommand(std::uint32_t code) { OnSysCommand(code); }
    // The window's close box, its system menu's Close, or Alt+F4.
    void DeliverClose() { OnClose(); }
    DialogWindow* Parent() const { return parent_; }
    // The outer rectangle in screen coordinates, frame included.
    const platform::Rect& WindowRect() const { return windowRect_; }
    // The client area, at (0, 0).
    platform::Rect ClientRect() const;
    platform::Point ClientOrigin() const;
    // Resizes the outer rectangle, keeping its position.
    void SetWindowSize(std::int32_t width, std::int32_t height);
    void SetWindowRect(const platform::Rect& screenRect);
    // The screen's pixels per inch.
    platform::Point ScreenDpi() const { return {metrics_.dpiX, metrics_.dpiY}; }
    // A rectangle in dialog units converted to client pixels with the dialog's font.
    platform::Rect MapDialogRect(const platform::DialogRect& rect) const;

    // The control with `id`; null when there is none.
    ControlWindow* Control(int id) const;

    // Hands the window of control `id` to `control`, whose handlers then receive its messages;
    // `control` must outlive the dialog's use of it. False when there is no such control or
    // `control` already has a window.
    bool AttachControl(int id, ControlWindow& control);

    void Invalidate(bool erase = true);
    void InvalidateRect(const platform::Rect& rect, bool erase = true);
    const std::vector<Invalidation>& Invalidations() const { return invalidations_; }
    bool NeedsPaint() const { return !invalidations_.empty(); }
    // Paints now if a repaint is pending.
    void UpdateWindow();
    // Paints the dialog, then its visible controls, where repaints are pending, as the host
    // does when the window's turn to paint comes.
    void UpdateWindowAndControls();
    // How many paints of the dialog have begun.
    int PaintCount() const { return paintCount_; }

    // The picture is as large as the client area; a pending erase is answered first.
    PaintContext* BeginPaint() override;
    void EndPaint() override;
    const screen::CxImage& Picture() const { return picture_; }
    // What the screen shows of the client area: the dialog's picture with its visible controls'
    // pictures over it.
    screen::CxImage ComposedPicture() const;
    // The same picture drawn into `into`, whose memory is reused when it is large enough.
    void ComposePicture(screen::CxImage& into) const;
    platform::TextService* TextService() const { return metrics_.text; }

    // Input from the host, in client coordinates. A mouse message goes to the window that holds
    // the capture, else to the enabled, visible control under the point, else to the dialog
    // itself; before a move that no window has captured, that control is asked to set the cursor.
    void MouseMove(platform::Point point, MouseKeys keys);
    void LeftButtonDown(platform::Point point, MouseKeys keys);
    void LeftButtonUp(platform::Point point, MouseKeys keys);
    // The application's window became active or inactive; deactivation ends the capture and
    // takes the focus away.
    void SetActive(bool active);
    bool IsActive() const { return active_; }

    ControlWindow* CaptureHolder() const { return capture_; }
    ControlWindow* Focus() const { return focus_; }
    platform::CursorHandle Cursor() const { return cursor_; }

    // What the platform's window-from-point finds: hidden and disabled controls are passed
    // over, and outside the client area lies some other window.
    WindowUnderPoint WindowFromPoint(platform::Point screenPoint) const;

protected:
    // Runs once the controls exist; the base exchanges the controls' data. Answers whether the
    // focus is to go to the first control.
    virtual bool OnInitDialog();
    // Attaches the controls to their handler objects.
    virtual void DoDataExchange() {}
    // The client area's new size.
    virtual void OnSize(std::int32_t /*width*/, std::int32_t /*height*/) {}
    // A control's command, such as a button click. By default OK (id 1) and Cancel (id 2, also
    // Escape) end the dialog through OnOK and OnCancel.
    virtual void OnCommand(int controlId);
    virtual void OnOK() { EndDialog(kIdOk); }
    virtual void OnCancel() { EndDialog(kIdCancel); }
    virtual void OnSysCommand(std::uint32_t /*code*/) {}
    // A close request; by default it cancels the dialog.
    virtual void OnClose() { OnCancel(); }
    // Paints the dialog; by default only the background.
    virtual void OnPaint();
    // Answers whether the background was erased; by default it is filled with the face colour.
    virtual bool OnEraseBackground(PaintContext& dc);

private:
    friend class ControlWindow;

    struct Slot {
        std::unique_ptr<ControlWindow> created; // the window as the template made it
        ControlWindow* current = nullptr;       // who handles its messages
    };

    // Gives the window of a control that is going away back to the template's object.
    void Detach(ControlWindow& control);
    void SetCaptureTo(ControlWindow* control);
    void SetFocusTo(ControlWindow* control);
    void SetCursorTo(platform::CursorHandle cursor) { cursor_ = cursor; }
    void SendCommand(int controlId) { OnCommand(controlId); }
    void InvalidateChildren(const platform::Rect& rect, bool erase);
    ControlWindow* MouseTarget(platform::Point point) const;
    ControlWindow* ControlAt(platform::Point clientPoint) const;

    const platform::DialogTemplate& template_;
    DialogWindow* parent_;
    DialogMetrics metrics_;
    bool created_ = false;
    std::optional<int> result_;
    platform::Rect windowRect_;
    std::vector<Slot> controls_;
    std::vector<Invalidation> invalidations_;
    int paintCount_ = 0;
    screen::CxImage picture_;
    std::unique_ptr<PaintContext> context_;
    bool active_ = true;
    ControlWindow* capture_ = nullptr;
    ControlWindow* focus_ = nullptr;
    ControlWindow* focusWhileInactive_ = nullptr;
    platform::CursorHandle cursor_ = platform::kDefaultCursor;
};

} // namespace ui
