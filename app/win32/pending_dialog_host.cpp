/*
 * Disposes of dialogs instead of showing them, so callers carry on without user input.
 */
#include "app/win32/pending_dialog_host.h"

namespace app::win32 {

void PendingDialogHost::ShowModeless(std::unique_ptr<ui::DialogWindow> dialog,
                                     std::string_view /*className*/) {
    dialog.reset();
}

bool PendingDialogHost::RunDialog(ui::DialogModel& model, const ui::DialogWindow* /*owner*/) {
    model.Open();
    // Only a model still open after Open() gets the Cancel click.
    if (model.State() == ui::DialogState::Open) {
        model.Click(ui::kIdCancel);
    }
    return false;
}

} // namespace app::win32
