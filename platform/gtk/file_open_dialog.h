#pragma once

#include "platform/file_open_dialog.h"
#include "platform/gtk/gtk_own_windows.h"

#include <optional>
#include <string>

namespace platform::gtk {

// The standard "open file" dialog as a GtkFileChooserDialog, modal over the owner when that is
// one of the program's windows: the request's title (else "Open"), its type list as filters
// (patterns separated by ';'), and the file it names preselected where it exists.
class GtkFileOpenDialog : public FileOpenDialog {
public:
    explicit GtkFileOpenDialog(const GtkOwnWindows& ownWindows) : ownWindows_(ownWindows) {}

    std::optional<std::string> ChooseFile(const FileOpenRequest& request) override;

private:
    const GtkOwnWindows& ownWindows_;
};

} // namespace platform::gtk
