#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"
#include "ui/paint_context.h"
#include "ui/trans_bmp.h"
#include "ui/window_surface.h"

#include <cstdint>
#include <optional>

namespace ui {

// A child window of the main window as its own code sees it: a client area of some size, the
// requests to repaint it, and the picture that its paints leave on the screen. A backend that
// hosts it turns its native repaint requests into paints and shows Picture() afterwards.
class PanelWindow : public WindowSurface {
public:
    // What an erase fills the client area with: the dialog face colour of a static control.
    static constexpr platform::Colour kFaceColour = platform::MakeColour(240, 240, 240);

    PanelWindow(std::int32_t width, std::int32_t height);
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;

    PictureSize ClientSize() const { return size_; }
    // A new size shows a black client area until the next paint, which it asks for. Negative
    // sizes count as 0.
    void SetClientSize(std::int32_t width, std::int32_t height);

    // Asks for the whole client area to be repainted; with `erase`, its background is to be
    // erased first. Requests made before the next paint begins add up to one paint.
    void Invalidate(bool erase);
    // A repaint was asked for and has not begun yet, and whether it asks for an erase.
    bool NeedsPaint() const { return needsPaint_; }
    bool NeedsErase() const { return needsErase_; }
    // Whether the background was erased at the start of the last paint; nothing before the
    // first paint.
    std::optional<bool> LastPaintErased() const { return lastPaintErased_; }

    // The paint's context draws straight onto the window's picture. Beginning a paint answers
    // the pending requests, and erases the background first when one of them asked for it.
    PaintContext* BeginPaint() override;
    void EndPaint() override;

    // What the window shows: its client area as the paints so far have left it.
    const screen::CxImage& Picture() const { return picture_; }

protected:
    // Called at the start of a paint whose request asked for an erase; answers whether the
    // background was erased. By default the client area is filled with the face colour.
    virtual bool OnEraseBackground(PaintContext& dc);

private:
    PictureSize size_;
    screen::CxImage picture_;
    PaintContext context_;
    bool needsPaint_ = false;
    bool needsErase_ = false;
    std::optional<bool> lastPaintErased_;
};

} // namespace ui
