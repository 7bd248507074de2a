#include "ui/buffer_dc.h"

namespace ui {

CBufferDC::CBufferDC(WindowSurface& window)
    : PaintContext(nullptr), window_(window), windowContext_(window.BeginPaint()) {
    if (windowContext_ == nullptr) {
        return;
    }
    const screen::CxImage& client = windowContext_->Image();
    clientRect_ = {0, 0, static_cast<std::int32_t>(client.Width()),
                   static_cast<std::int32_t>(client.Height())};
    // A picture that cannot be had (no client area) stays empty: drawing on it does nothing,
    // and the final copy leaves the window as it is.
    memory_.Create(client.Width(), client.Height(), 24);
    SetTarget(memory_);
    SetText(windowContext_->Text());
}

CBufferDC::~CBufferDC() {
    if (windowContext_ != nullptr) {
        windowContext_->Blit(clientRect_.left, clientRect_.top, clientRect_.Width(),
                             clientRect_.Height(), memory_, 0, 0);
    }
    window_.EndPaint();
}

} // namespace ui
