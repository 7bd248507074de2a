#include "ui/sim/sim_user.h"

#include "platform/input.h"

namespace ui::sim {

platform::Point SimUser::ControlCentre(const DialogWindow& dialog, int controlId) {
    const ControlWindow* control = dialog.Control(controlId);
    if (control == nullptr) {
        return {-1, -1};
    }
    const platform::Point origin = dialog.ClientOrigin();
    const platform::Rect& rect = control->WindowRect();
    return {origin.x + (rect.left + rect.right) / 2, origin.y + (rect.top + rect.bottom) / 2};
}

platform::Point SimUser::CaptionButtonCentre(platform::WindowHandle handle,
                                             CaptionButton button) const {
    platform::Rect window;
    if (!desktop_.Windows().WindowRect(handle, window)) {
        return {-1, -1};
    }
    const platform::Rect rect = CaptionButtonRect(button, window.Width());
    return {window.left + (rect.left + rect.right) / 2, window.top + (rect.top + rect.bottom) / 2};
}

void SimUser::ClickAt(platform::Point screen) {
    platform::sim::SimInput& input = desktop_.Input();
    if (!platform::Rect{0, 0, input.ScreenWidth(), input.ScreenHeight()}.Contains(screen)) {
        return;
    }
    const int primary = input.ButtonsSwapped() ? platform::kVkRightButton : platform::kVkLeftButton;
    input.UserMovePointer(screen);
    input.UserSetKey(primary, true);
    input.UserSetKey(primary, false);
}

void SimUser::ClickClose() {
    ClickAt(CaptionButtonCentre(host_.MainWindowHandle(), CaptionButton::Close));
}

void SimUser::ClickMinimise() {
    ClickAt(CaptionButtonCentre(host_.MainWindowHandle(), CaptionButton::Minimise));
}

} // namespace ui::sim
