#pragma once

#include "platform/gtk/gtk_own_windows.h"
#include "ui/dialog_host.h"

#include <memory>
#include <string_view>

namespace app::gtk {

// A stand-in for the GTK dialog host while the native dialogs are being built: each dialog is
// announced in a plain message window over the main window, which says that it cannot be shown
// yet, and ends as cancelled. Nothing is changed through it.
class PlainDialogHost : public ui::DialogHost {
public:
    explicit PlainDialogHost(const platform::gtk::GtkOwnWindows& ownWindows)
        : ownWindows_(ownWindows) {}

    void ShowModeless(std::unique_ptr<ui::DialogWindow> dialog,
                      std::string_view className) override;
    bool RunDialog(ui::DialogModel& model, const ui::DialogWindow* owner) override;

private:
    void Announce(std::string_view caption, platform::WindowHandle owner);

    const platform::gtk::GtkOwnWindows& ownWindows_;
};

} // namespace app::gtk
