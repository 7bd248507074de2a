#pragma once

#include "ui/dialog_host.h"

namespace app::win32 {

// Stands in for the Windows dialog host until that host joins the program: a dialog run from
// its model ends as cancelled at once, without being shown, and a modeless dialog is closed as
// soon as it is handed over. The main window runs without them.
class PendingDialogHost : public ui::DialogHost {
public:
    void ShowModeless(std::unique_ptr<ui::DialogWindow> dialog,
                      std::string_view className) override;
    bool RunDialog(ui::DialogModel& model, const ui::DialogWindow* owner) override;
};

} // namespace app::win32
