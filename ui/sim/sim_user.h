#pragma once

#include "platform/sim/sim_desktop.h"
#include "platform/types.h"
#include "ui/dialog_window.h"
#include "ui/sim/sim_dialog_host.h"
#include "ui/sim/sim_window_frame.h"

namespace ui::sim {

// The user of the simulated desktop as a test scripts them: the pointer and its primary
// button, aimed at the dialogs' controls and the frames' caption buttons as the host shows them.
// Every click goes through the desktop's input like a real one, so it reaches whatever window
// lies under the pointer.
class SimUser {
public:
    // The desktop and the host must outlive the user.
    SimUser(platform::sim::SimDesktop& desktop, const SimDialogHost& host)
        : desktop_(desktop), host_(host) {}

    // The centre of the dialog's control `controlId` in screen coordinates; (-1, -1) when the
    // dialog has no such control.
    static platform::Point ControlCentre(const DialogWindow& dialog, int controlId);
    // The centre of the caption button of window `handle` in screen coordinates; (-1, -1) when
    // the window does not exist.
    platform::Point CaptionButtonCentre(platform::WindowHandle handle, CaptionButton button) const;

    // Moves the pointer to `screen` and clicks the primary button there. Points off the screen
    // are not clicked.
    void ClickAt(platform::Point screen);
    // Clicks the main window's close box, or its minimise box.
    void ClickClose();
    void ClickMinimise();

private:
    platform::sim::SimDesktop& desktop_;
    const SimDialogHost& host_;
};

} // namespace ui::sim
