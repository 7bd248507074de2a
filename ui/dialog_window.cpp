/*
 * Runs a dialog and its controls without native windows: it lays them out from a template, routes
 * mouse input, and keeps the one capture, focus and cursor they share. Each slot holds the control
 * the dialog created and the current one, which may be an outside object that took the window
 * over; messages and paints go to the current one. Create must come first, since painting and
 * invalidation do nothing before it. Mouse input goes to the capture holder, or else to the
 * control under the point. The dialog and its controls paint into separate pictures, which
 * ComposePicture joins.
 */
#include "ui/dialog_window.h"

#include "ui/button_control.h"

#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

// value * numerator / denominator rounded half away from zero, as the platform scales.
std::int32_t MulDiv(std::int32_t value, std::int32_t numerator, std::int32_t denominator) {
    if (denominator == 0) {
        return 0;
    }
    // The product is formed in 64 bits, so two 32-bit factors cannot overflow it.
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = std::abs(std::int64_t{denominator}) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    // Rounding works on magnitudes and the sign is put back afterwards. For 7 * 6 / 4, (42 + 2) /
    // 4 gives 11 for the exact 10.5, and -7 gives -11.
    const std::int64_t magnitude = (std::abs(product) + half) / std::abs(std::int64_t{denominator});
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Used to choose the first focus. A CBitmapBtn loses its tab stop when it attaches, so it is
// passed over.
bool TakesFocus(const ControlWindow& control) {
    return control.IsVisible() && control.IsEnabled() && (control.Style() & kStyleTabStop) != 0;
}

std::uint32_t TemplateStyle(const platform::DialogControl& control) {
    switch (control.kind) {
    case platform::ControlKind::PushButton:
        return kStyleTabStop | (control.defaultButton ? kButtonDefaultPush : kButtonPush);
    case platform::ControlKind::CheckBox:
    case platform::ControlKind::Edit:
    case platform::ControlKind::DropDownList:
    case platform::ControlKind::Slider:
    case platform::ControlKind::Link:
        return kStyleTabStop;
    case platform::ControlKind::GroupBox:
    case platform::ControlKind::Static:
        return 0;
    }
    return 0;
}

// A size of zero or less gives an empty picture instead of a call to Create.
screen::CxImage BlankPicture(std::int32_t width, std::int32_t height) {
    screen::CxImage picture;
    if (width > 0 && height > 0) {
        picture.Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24);
    }
    return picture;
}

} // namespace

DialogWindow::DialogWindow(const platform::DialogTemplate& dialogTemplate, DialogWindow* parent)
    : template_(dialogTemplate), parent_(parent) {}

DialogWindow::~DialogWindow() {
    // Objects that still hold a control's window outlive the dialog; they lose the window.
    for (Slot& slot : controls_) {
        // With owner_ null, neither the controls destroyed with the slots nor outside objects
        // destroyed later call Detach on a dialog that is going away.
        slot.current->owner_ = nullptr;
    }
}

void DialogWindow::EndDialog(int result) {
    // A result already set is kept, so a second attempt to close does not replace it.
    if (!result_) {
        result_ = result;
    }
}

void DialogWindow::OnCommand(int controlId) {
    if (controlId == kIdOk) {
        OnOK();
    } else if (controlId == kIdCancel) {
        OnCancel();
    }
}

void DialogWindow::Create(const DialogMetrics& metrics) {
    if (created_) {
        return;
    }
    // Set before the handlers below run, because InvalidateRect, BeginPaint and WindowFromPoint
    // refuse to work until it is.
    created_ = true;
    // MapDialogRect scales by these base units, so they must be stored before the first call to
    // it.
    metrics_ = metrics;
    const platform::Rect client = MapDialogRect({0, 0, template_.width, template_.height});
    const platform::Rect& frame = metrics_.frame;
    // The template gives the client size, and the frame is added around it. At x = 100 with 8
    // pixels of frame on each side, a client 300 wide puts the right edge at 416.
    windowRect_ = {metrics_.position.x, metrics_.position.y,
                   metrics_.position.x + frame.left + client.Width() + frame.right,
                   metrics_.position.y + frame.top + client.Height() + frame.bottom};
    picture_ = BlankPicture(client.Width(), client.Height());

    for (const platform::DialogControl& item : template_.controls) {
        // Push buttons get the class that follows presses and sends commands; the other kinds get
        // a plain window that paints only its background.
        std::unique_ptr<ControlWindow> control =
            item.kind == platform::ControlKind::PushButton
                ? std::make_unique<ButtonControl>(item.id)
                : std::make_unique<ControlWindow>(item.id, item.kind);
        control->owner_ = this;
        control->rect_ = MapDialogRect(item.rect);
        control->visible_ = item.visible;
        control->text_ = std::string(item.text);
        control->style_ = TemplateStyle(item);
        control->ResizePicture();
        // Taken before the move below leaves control null.
        ControlWindow* current = control.get();
        controls_.push_back({std::move(control), current});
    }

    // Runs once all controls exist, so layout code can find them, and before OnInitDialog.
    OnSize(client.Width(), client.Height());
    // A false answer leaves the focus as the handler set it; true gives it to the first control in
    // template order that can take it.
    if (OnInitDialog()) {
        for (const Slot& slot : controls_) {
            if (TakesFocus(*slot.current)) {
                SetFocusTo(slot.current);
                break;
            }
        }
    }
    Invalidate(true);
}

platform::Rect DialogWindow::ClientRect() const {
    const platform::Rect& frame = metrics_.frame;
    const std::int32_t width = windowRect_.Width() - frame.left - frame.right;
    const std::int32_t height = windowRect_.Height() - frame.top - frame.bottom;
    // A window smaller than its frame has an empty client area, not a negative one.
    return {0, 0, std::max(width, 0), std::max(height, 0)};
}

platform::Point DialogWindow::ClientOrigin() const {
    return {windowRect_.left + metrics_.frame.left, windowRect_.top + metrics_.frame.top};
}

void DialogWindow::SetWindowSize(std::int32_t width, std::int32_t height) {
    SetWindowRect(
        {windowRect_.left, windowRect_.top, windowRect_.left + width, windowRect_.top + height});
}

void DialogWindow::SetWindowRect(const platform::Rect& screenRect) {
    const platform::Rect oldClient = ClientRect();
    windowRect_ = screenRect;
    const platform::Rect client = ClientRect();
    // A move without a change of client size needs no new picture, repaint or OnSize.
    if (client == oldClient) {
        return;
    }
    // The screen keeps what the window showed where it still lies in the window.
    screen::CxImage resized = BlankPicture(client.Width(), client.Height());
    PaintContext(resized, nullptr).Blit(0, 0, client.Width(), client.Height(), picture_, 0, 0);
    picture_ = std::move(resized);
    // Only growth uncovers pixels that were never painted; a smaller client area just loses some.
    if (client.Width() > oldClient.Width() || client.Height() > oldClient.Height()) {
        Invalidate(true);
    }
    OnSize(client.Width(), client.Height());
}

platform::Rect DialogWindow::MapDialogRect(const platform::DialogRect& rect) const {
    // Position and size are scaled separately, so controls of equal template size stay equal in
    // pixels wherever they lie. With a base unit of 6, left 5 and width 5 both become 8 and the
    // right edge is 16, while scaling the edge 10 itself would give 15.
    const std::int32_t left = MulDiv(rect.left, metrics_.baseUnitX, 4);
    const std::int32_t top = MulDiv(rect.top, metrics_.baseUnitY, 8);
    return {left, top, left + MulDiv(rect.width, metrics_.baseUnitX, 4),
            top + MulDiv(rect.height, metrics_.baseUnitY, 8)};
}

ControlWindow* DialogWindow::Control(int id) const {
    // Controls without an id share this value, so it cannot identify one.
    if (id == platform::kNoControlId) {
        return nullptr;
    }
    for (const Slot& slot : controls_) {
        if (slot.current->Id() == id) {
            return slot.current;
        }
    }
    return nullptr;
}

bool DialogWindow::AttachControl(int id, ControlWindow& control) {
    // An object that already holds a window cannot take a second one.
    if (control.IsCreated() || id == platform::kNoControlId) {
        return false;
    }
    for (Slot& slot : controls_) {
        if (slot.current->Id() != id) {
            continue;
        }
        // Only the dialog's own control can be replaced, so a second object must wait until the
        // first is detached.
        if (slot.current != slot.created.get()) {
            return false; // already taken over
        }
        ControlWindow* previous = slot.current;
        control.TakeWindowFrom(*previous);
        slot.current = &control;
        // The emptied window may hold the capture or the focus, so these pointers move to the new
        // object and messages follow it.
        for (ControlWindow** holder : {&capture_, &focus_, &focusWhileInactive_}) {
            if (*holder == previous) {
                *holder = &control;
            }
        }
        // Runs last, so the handler already finds the style, the owner and the slot in place.
        control.OnAttach();
        return true;
    }
    return false;
}

// Called from the ControlWindow destructor, when the derived part of the object is already gone.
// The state therefore moves back without calling any handler of the object.
void DialogWindow::Detach(ControlWindow& control) {
    for (Slot& slot : controls_) {
        if (slot.current != &control) {
            continue;
        }
        slot.created->TakeWindowFrom(control);
        slot.current = slot.created.get();
        for (ControlWindow** holder : {&capture_, &focus_, &focusWhileInactive_}) {
            if (*holder == &control) {
                *holder = slot.current;
            }
        }
        return;
    }
}

void DialogWindow::Invalidate(bool erase) {
    InvalidateRect(ClientRect(), erase);
}

void DialogWindow::InvalidateRect(const platform::Rect& rect, bool erase) {
    // Clipped to the client area first; a request that falls wholly beside it is dropped.
    const platform::Rect visible = rect.Intersect(ClientRect());
    if (!created_ || visible.Width() == 0) {
        return;
    }
    invalidations_.push_back({visible, erase});
    InvalidateChildren(visible, erase);
}

void DialogWindow::InvalidateChildren(const platform::Rect& rect, bool erase) {
    for (const Slot& slot : controls_) {
        ControlWindow& control = *slot.current;
        const platform::Rect covered = rect.Intersect(control.WindowRect());
        if (!control.IsVisible() || covered.Width() == 0) {
            continue;
        }
        const platform::Rect& at = control.WindowRect();
        // Shifts the covered part into the control's own coordinates. If the request spans x 0 to
        // 50 and the control 20 to 70, the covered 20 to 50 becomes 0 to 30.
        control.InvalidateRect({covered.left - at.left, covered.top - at.top,
                                covered.right - at.left, covered.bottom - at.top},
                               erase);
    }
}

void DialogWindow::UpdateWindow() {
    if (NeedsPaint()) {
        OnPaint();
    }
}

void DialogWindow::UpdateWindowAndControls() {
    // The dialog paints first, so a visible control invalidated during that paint is still painted
    // in this pass.
    UpdateWindow();
    for (const Slot& slot : controls_) {
        slot.current->UpdateWindow();
    }
}

screen::CxImage DialogWindow::ComposedPicture() const {
    screen::CxImage composed;
    ComposePicture(composed);
    return composed;
}

void DialogWindow::ComposePicture(screen::CxImage& composed) const {
    composed = picture_;
    PaintContext dc(composed, nullptr);
    // Controls are copied in template order, so where two overlap the later one shows.
    for (const Slot& slot : controls_) {
        const ControlWindow& control = *slot.current;
        if (control.IsVisible()) {
            const platform::Rect& at = control.WindowRect();
            dc.Blit(at.left, at.top, at.Width(), at.Height(), control.Picture(), 0, 0);
        }
    }
}

PaintContext* DialogWindow::BeginPaint() {
    if (!created_) {
        return nullptr;
    }
    ++paintCount_;
    // The erase flag is read before the queue is emptied. Emptying it before the paint keeps
    // requests made while painting for the next one.
    const bool erase = std::any_of(invalidations_.begin(), invalidations_.end(),
                                   [](const Invalidation& request) { return request.erase; });
    invalidations_.clear();
    context_ = std::make_unique<PaintContext>(picture_, metrics_.text);
    if (erase) {
        OnEraseBackground(*context_);
    }
    return context_.get();
}

void DialogWindow::EndPaint() {
    // Destroys the context, so the pointer BeginPaint returned must not be used afterwards.
    context_.reset();
}

void DialogWindow::OnPaint() {
    BeginPaint();
    EndPaint();
}

bool DialogWindow::OnEraseBackground(PaintContext& dc) {
    dc.FillRect(ClientRect(), ControlWindow::kFaceColour);
    return true;
}

bool DialogWindow::OnInitDialog() {
    DoDataExchange();
    return true;
}

void DialogWindow::MouseMove(platform::Point point, MouseKeys keys) {
    // While a control holds the capture, nobody is asked and the cursor stays as it was.
    if (capture_ == nullptr) {
        ControlWindow* under = ControlAt(point);
        if (under == nullptr || !under->OnSetCursor()) {
            cursor_ = platform::kDefaultCursor;
        }
    }
    if (ControlWindow* target = MouseTarget(point)) {
        // Handlers expect coordinates relative to the control. For a capture holder they can be
        // negative or lie beyond its size.
        const platform::Rect& at = target->WindowRect();
        target->OnMouseMove(keys, {point.x - at.left, point.y - at.top});
    }
}

void DialogWindow::LeftButtonDown(platform::Point point, MouseKeys keys) {
    if (ControlWindow* target = MouseTarget(point)) {
        const platform::Rect& at = target->WindowRect();
        target->OnLeftButtonDown(keys, {point.x - at.left, point.y - at.top});
    }
}

void DialogWindow::LeftButtonUp(platform::Point point, MouseKeys keys) {
    if (ControlWindow* target = MouseTarget(point)) {
        const platform::Rect& at = target->WindowRect();
        target->OnLeftButtonUp(keys, {point.x - at.left, point.y - at.top});
    }
}

void DialogWindow::SetActive(bool active) {
    if (active == active_) {
        return;
    }
    // Changed before the capture is released, so handlers that ask IsActive see the new state.
    active_ = active;
    if (active) {
        SetFocusTo(focusWhileInactive_);
        focusWhileInactive_ = nullptr;
    } else {
        SetCaptureTo(nullptr);
        // Remembered before the focus is cleared, so that activation can give it back.
        focusWhileInactive_ = focus_;
        SetFocusTo(nullptr);
    }
}

// Ignores the capture, which is how a control holding it can learn that the mouse has left. Points
// on the frame, or over a hidden or disabled control with no other beneath, count as the dialog.
WindowUnderPoint DialogWindow::WindowFromPoint(platform::Point screenPoint) const {
    if (!created_) {
        return {WindowUnderPoint::Kind::Elsewhere, nullptr};
    }
    const platform::Point origin = ClientOrigin();
    const platform::Point client{screenPoint.x - origin.x, screenPoint.y - origin.y};
    if (!ClientRect().Contains(client)) {
        return windowRect_.Contains(screenPoint)
                   ? WindowUnderPoint{WindowUnderPoint::Kind::Dialog, nullptr}
                   : WindowUnderPoint{WindowUnderPoint::Kind::Elsewhere, nullptr};
    }
    if (ControlWindow* control = ControlAt(client)) {
        return {WindowUnderPoint::Kind::Control, control};
    }
    return {WindowUnderPoint::Kind::Dialog, nullptr};
}

void DialogWindow::SetCaptureTo(ControlWindow* control) {
    if (capture_ == control) {
        return;
    }
    ControlWindow* previous = capture_;
    // The new holder is stored before the old one is told. In OnCaptureChanged, HasCapture is then
    // already false, and releasing a capture that is already free stops at the first test instead
    // of looping.
    capture_ = control;
    if (previous != nullptr) {
        previous->OnCaptureChanged();
    }
}

void DialogWindow::SetFocusTo(ControlWindow* control) {
    if (focus_ == control) {
        return;
    }
    ControlWindow* previous = focus_;
    // The same order as for the capture: OnKillFocus runs when HasFocus is already false. The
    // control that gains the focus is not told.
    focus_ = control;
    if (previous != nullptr) {
        previous->OnKillFocus();
    }
}

ControlWindow* DialogWindow::MouseTarget(platform::Point point) const {
    return capture_ != nullptr ? capture_ : ControlAt(point);
}

ControlWindow* DialogWindow::ControlAt(platform::Point clientPoint) const {
    for (const Slot& slot : controls_) {
        const ControlWindow& control = *slot.current;
        // Hidden and disabled controls let the mouse through to whatever else lies there; among
        // the rest, the first in template order wins.
        if (control.IsVisible() && control.IsEnabled() &&
            control.WindowRect().Contains(clientPoint)) {
            return slot.current;
        }
    }
    return nullptr;
}

} // namespace ui
