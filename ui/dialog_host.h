#pragma once

#include "ui/dialog_model.h"
#include "ui/dialog_window.h"

#include <memory>
#include <string_view>

namespace ui {

// Puts the program's other dialogs on the screen: the backend makes a native window for each,
// delivers its events and shows its pictures, as it does for the main window.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // Creates `dialog` in a window of the native class `className` of its own and returns at
    // once; when the dialog ends, the host closes the window and destroys the dialog.
    virtual void ShowModeless(std::unique_ptr<DialogWindow> dialog, std::string_view className) = 0;

    // Runs the dialog that `model` describes modally over `owner`, its controls the system's own
    // built from the model's template (Open has not been called); true when the user closed it
    // with OK.
    virtual bool RunDialog(DialogModel& model, const DialogWindow* owner) = 0;
};

} // namespace ui
