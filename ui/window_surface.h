#pragma once

#include "ui/paint_context.h"

namespace ui {

// What a window gives its paint handler: for the length of one paint, a context drawing onto
// the picture of the window's client area, which the host then puts on the screen.
class WindowSurface {
public:
    virtual ~WindowSurface() = default;

    // Begins a paint. The context's picture is as large as the client area; null when the
    // window cannot be painted now.
    virtual PaintContext* BeginPaint() = 0;

    // Ends the paint begun by the last BeginPaint, whatever that returned.
    virtual void EndPaint() = 0;
};

} // namespace ui
