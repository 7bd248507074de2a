#pragma once

#include "platform/text_service.h"
#include "ui/dialog_host.h"
#include "ui/win32/native_form_window.h"

#include <memory>
#include <string_view>
#include <windows.h>

namespace ui::win32 {

// Puts the program's other dialogs on the Windows desktop. A dialog run from its model becomes
// the system's own modal dialog with the system's controls (see native_model_dialog.h); a
// portable dialog shown modeless gets a top-level window of the class it asks for (see
// native_form_window.h). Both take their icons and window classes from `instance`.
class Win32DialogHost : public DialogHost {
public:
    // `text` draws the texts of the portable dialogs; may be null, then they show none.
    Win32DialogHost(HINSTANCE instance, platform::TextService* text);
    // Closes the modeless windows still open.
    ~Win32DialogHost() override;
    Win32DialogHost(const Win32DialogHost&) = delete;
    Win32DialogHost& operator=(const Win32DialogHost&) = delete;

    void ShowModeless(std::unique_ptr<DialogWindow> dialog, std::string_view className) override;
    // Runs over `owner`'s native window (Handle()); over the desktop when it has none.
    bool RunDialog(DialogModel& model, const DialogWindow* owner) override;

private:
    HINSTANCE instance_;
    platform::TextService* text_;
    std::shared_ptr<NativeFormWindow::Registry> forms_;
};

} // namespace ui::win32
