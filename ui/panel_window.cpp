/*
 * Backs a child window with its own 24-bit picture: repaint requests only set flags, and the next
 * paint answers them together.
 */
#include "ui/panel_window.h"

#include <algorithm>

namespace ui {

PanelWindow::PanelWindow(std::int32_t width, std::int32_t height) : context_(picture_, nullptr) {
    SetClientSize(width, height);
}

void PanelWindow::SetClientSize(std::int32_t width, std::int32_t height) {
    size_ = {std::max(width, 0), std::max(height, 0)};
    // A size too large for a picture leaves the picture empty: paints then draw nothing.
    picture_ = {};
    // picture_ is refilled in place, so context_, which holds its address, goes on drawing to it.
    picture_.Create(static_cast<std::uint32_t>(size_.width),
                    static_cast<std::uint32_t>(size_.height), 24);
    Invalidate(true);
}

void PanelWindow::Invalidate(bool erase) {
    needsPaint_ = true;
    needsErase_ = needsErase_ || erase;
}

PaintContext* PanelWindow::BeginPaint() {
    // The flags are cleared before the erase, so a request made from within OnEraseBackground
    // stays pending for another paint.
    const bool erase = needsErase_;
    needsPaint_ = false;
    needsErase_ = false;
    lastPaintErased_ = erase && OnEraseBackground(context_);
    return &context_;
}

void PanelWindow::EndPaint() {}

bool PanelWindow::OnEraseBackground(PaintContext& dc) {
    dc.FillRect({0, 0, size_.width, size_.height}, kFaceColour);
    return true;
}

} // namespace ui
