#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"
#include "ui/paint_context.h"
#include "ui/window_surface.h"

namespace ui {

// A paint of a window drawn off-screen: construction begins the paint and gives a context on a
// picture as large as the client area; destruction copies that picture onto the window in one
// block and ends the paint. The window therefore never shows a half-drawn paint and does not
// flicker. When the window gives no paint context, nothing is buffered and nothing is copied;
// drawing meanwhile has no effect.
class CBufferDC : public PaintContext {
public:
    explicit CBufferDC(WindowSurface& window);
    ~CBufferDC() override;
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

private:
    WindowSurface& window_;
    PaintContext* windowContext_;
    screen::CxImage memory_;
    platform::Rect clientRect_;
};

} // namespace ui
