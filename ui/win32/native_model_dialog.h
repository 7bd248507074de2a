#pragma once

#include "ui/dialog_model.h"

#include <windows.h>

namespace ui::win32 {

// Runs the dialog that `model` describes as the system's own modal dialog over `owner` (may be
// null): built from the model's template, its icons (push buttons and statics with an icon id)
// taken from `instance`'s icon resources. The model is opened as the dialog initialises; its
// state is shown in the controls then and after every action of the user, which goes to the
// model first; the dialog ends once the model is no longer open. A dialog the system cannot
// create, or that ends some other way, leaves the model cancelled. True when the model closed
// with OK.
bool RunModelDialog(HINSTANCE instance, DialogModel& model, HWND owner);

} // namespace ui::win32
