/*
 * Passes dialogs to the desktop: modeless ones become form windows that share one registry with
 * this host, and modal ones run through RunModelDialog, whose result is returned unchanged.
 */
#include "ui/win32/dialog_host.h"

#include "ui/win32/native_model_dialog.h"

#include <vector>

namespace ui::win32 {

Win32DialogHost::Win32DialogHost(HINSTANCE instance, platform::TextService* text)
    : instance_(instance), text_(text), forms_(std::make_shared<NativeFormWindow::Registry>()) {}

Win32DialogHost::~Win32DialogHost() {
    // Closing a form takes it out of the registry.
    const std::vector<NativeFormWindow*> open(forms_->begin(), forms_->end());
    // Loops over a copy because closing changes the registry, and looks each form up again in case
    // an earlier close removed it.
    for (NativeFormWindow* form : open) {
        if (forms_->count(form) != 0) {
            form->Close();
        }
    }
}

void Win32DialogHost::ShowModeless(std::unique_ptr<DialogWindow> dialog,
                                   std::string_view className) {
    NativeFormWindow::Open(instance_, std::move(dialog), className, text_, forms_);
}

bool Win32DialogHost::RunDialog(DialogModel& model, const DialogWindow* owner) {
    const HWND ownerWindow = owner != nullptr ? reinterpret_cast<HWND>(owner->Handle()) : nullptr;
    return RunModelDialog(instance_, model, ownerWindow);
}

} // namespace ui::win32
