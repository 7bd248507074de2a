/*
 * Keeps an off-screen display panel the size of its control and shows it there: attaching sets the
 * size, Sync catches later size changes and pending repaints, and OnPaint draws the panel before
 * copying its picture.
 */
#include "app/display_control.h"

#include "ui/main_window_template.h"

namespace app {

DisplayControl::DisplayControl(ui::TolvinDisplay& display)
    : ui::ControlWindow(ui::kDisplayControlId, platform::ControlKind::Static), display_(display) {}

void DisplayControl::OnAttach() {
    display_.SetClientSize(WindowRect().Width(), WindowRect().Height());
}

void DisplayControl::Sync() {
    const auto size = display_.ClientSize();
    if (size.width != WindowRect().Width() || size.height != WindowRect().Height()) {
        display_.SetClientSize(WindowRect().Width(), WindowRect().Height());
    }
    if (display_.NeedsPaint()) {
        Invalidate(false);
    }
}

void DisplayControl::OnPaint() {
    if (display_.NeedsPaint()) {
        display_.OnPaint();
    }
    // The picture is copied even when the panel had nothing to redraw, because the control can
    // need painting on its own account.
    ui::PaintContext* dc = BeginPaint();
    if (dc != nullptr) {
        const screen::CxImage& panel = display_.Picture();
        dc->Blit(0, 0, static_cast<std::int32_t>(panel.Width()),
                 static_cast<std::int32_t>(panel.Height()), panel, 0, 0);
    }
    EndPaint();
}

} // namespace app
