#pragma once

#include "ui/control_window.h"
#include "ui/tolvin_display.h"

namespace app {

// The main window's display control (1009) showing the display panel: a paint of the control
// paints the panel, off-screen as the panel does it, and puts the panel's picture on the
// control.
class DisplayControl : public ui::ControlWindow {
public:
    explicit DisplayControl(ui::TolvinDisplay& display);

    // Asks the control for a repaint when the panel has one pending.
    void Sync();

protected:
    void OnPaint() override;
    // The panel covers the control.
    bool OnEraseBackground(ui::PaintContext&) override { return false; }
    void OnAttach() override;

private:
    ui::TolvinDisplay& display_;
};

} // namespace app
