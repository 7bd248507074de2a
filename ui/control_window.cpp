/*
 * Keeps the state and picture of one dialog control and collects its repaint requests until a
 * paint serves them. Invalidate queues a request, UpdateWindow runs OnPaint, and BeginPaint
 * empties the queue and gives a context on the picture until EndPaint. Capture, focus and cursor
 * are held by the dialog, so those calls pass through owner_ and do nothing while it is null.
 */
#include "ui/control_window.h"

#include "ui/dialog_window.h"

#include <algorithm>
#include <utility>

namespace ui {

ControlWindow::~ControlWindow() {
    if (owner_ != nullptr) {
        owner_->Detach(*this);
    }
}

void ControlWindow::MoveWindow(const platform::Rect& rect, bool repaint) {
    const platform::Rect old = rect_;
    rect_ = rect;
    // A plain move keeps the picture; a new size starts a fresh one without the old contents.
    if (rect.Width() != old.Width() || rect.Height() != old.Height()) {
        ResizePicture();
    }
    if (repaint && owner_ != nullptr && visible_) {
        owner_->InvalidateRect(old, true);
        Invalidate(true);
    }
}

void ControlWindow::ShowWindow(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    if (owner_ == nullptr) {
        return;
    }
    if (visible) {
        Invalidate(true);
    } else {
        // A hidden window that kept the capture would go on receiving all mouse messages.
        if (HasCapture()) {
            ReleaseCapture();
        }
        // visible_ is already false, so the dialog repaints what lay beneath without queuing a
        // request for this control.
        owner_->InvalidateRect(rect_, true);
    }
}

void ControlWindow::EnableWindow(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (owner_ == nullptr) {
        return;
    }
    if (!enabled && HasCapture()) {
        ReleaseCapture();
    }
    Invalidate(true);
}

void ControlWindow::SetText(std::string_view text) {
    text_ = std::string(text);
    if (owner_ != nullptr) {
        Invalidate(true);
    }
}

void ControlWindow::ModifyStyle(std::uint32_t remove, std::uint32_t add) {
    // Bits are removed before others are added, so a bit in both ends up set. Style 0x10001 with
    // remove 0xFFFF and add 0x000B gives 0x1000B.
    style_ = (style_ & ~remove) | add;
}

void ControlWindow::Invalidate(bool erase) {
    InvalidateRect(ClientRect(), erase);
}

void ControlWindow::InvalidateRect(const platform::Rect& rect, bool erase) {
    if (owner_ == nullptr || rect.Width() <= 0 || rect.Height() <= 0) {
        return;
    }
    invalidations_.push_back({rect, erase});
}

void ControlWindow::UpdateWindow() {
    // A hidden window keeps its requests pending until it is shown.
    if (NeedsPaint() && visible_) {
        OnPaint();
    }
}

PaintContext* ControlWindow::BeginPaint() {
    if (owner_ == nullptr) {
        return nullptr;
    }
    // One request with erase set is enough to erase the whole background. This is read before the
    // queue is cleared, and requests made during the paint stay for the next one.
    const bool erase = std::any_of(invalidations_.begin(), invalidations_.end(),
                                   [](const Invalidation& request) { return request.erase; });
    invalidations_.clear();
    context_ = std::make_unique<PaintContext>(picture_, owner_->TextService());
    if (erase) {
        OnEraseBackground(*context_);
    }
    return context_.get();
}

void ControlWindow::EndPaint() {
    context_.reset();
}

void ControlWindow::OnMouseMove(MouseKeys, platform::Point) {}
void ControlWindow::OnLeftButtonDown(MouseKeys, platform::Point) {}
void ControlWindow::OnLeftButtonUp(MouseKeys, platform::Point) {}

void ControlWindow::OnPaint() {
    BeginPaint();
    EndPaint();
}

bool ControlWindow::OnEraseBackground(PaintContext& dc) {
    dc.FillRect(ClientRect(), kFaceColour);
    return true;
}

bool ControlWindow::HasCapture() const {
    return owner_ != nullptr && owner_->CaptureHolder() == this;
}

void ControlWindow::SetCapture() {
    if (owner_ != nullptr) {
        owner_->SetCaptureTo(this);
    }
}

void ControlWindow::ReleaseCapture() {
    if (owner_ != nullptr) {
        owner_->SetCaptureTo(nullptr);
    }
}

void ControlWindow::SetFocus() {
    if (owner_ != nullptr) {
        owner_->SetFocusTo(this);
    }
}

bool ControlWindow::HasFocus() const {
    return owner_ != nullptr && owner_->Focus() == this;
}

void ControlWindow::SetCursor(platform::CursorHandle cursor) {
    if (owner_ != nullptr) {
        owner_->SetCursorTo(cursor);
    }
}

platform::Point ControlWindow::ClientToScreen(platform::Point point) const {
    // With the dialog's client origin at (100, 100) and the control at (20, 10), the point (60, 5)
    // becomes (180, 115).
    const platform::Point origin = owner_ != nullptr ? owner_->ClientOrigin() : platform::Point{};
    return {origin.x + rect_.left + point.x, origin.y + rect_.top + point.y};
}

void ControlWindow::SendCommandToOwner() {
    if (owner_ != nullptr) {
        owner_->SendCommand(id_);
    }
}

void ControlWindow::TakeWindowFrom(ControlWindow& other) {
    id_ = other.id_;
    kind_ = other.kind_;
    owner_ = other.owner_;
    rect_ = other.rect_;
    visible_ = other.visible_;
    enabled_ = other.enabled_;
    text_ = std::move(other.text_);
    style_ = other.style_;
    invalidations_ = std::move(other.invalidations_);
    picture_ = std::move(other.picture_);
    // Without an owner, the other window counts as not created, and its destructor does not call
    // Detach.
    other.owner_ = nullptr;
}

void ControlWindow::ResizePicture() {
    picture_ = {};
    if (rect_.Width() > 0 && rect_.Height() > 0) {
        picture_.Create(static_cast<std::uint32_t>(rect_.Width()),
                        static_cast<std::uint32_t>(rect_.Height()), 24);
    }
}

} // namespace ui
