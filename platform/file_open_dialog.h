#pragma once

#include "platform/types.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One entry of a file dialog's type list: the text shown and the patterns it stands for
// ("Wave files", "*.wav").
struct FileFilter {
    std::string description;
    std::string pattern;

    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// How the standard "open file" dialog is to be shown.
struct FileOpenRequest {
    // Empty: the system's own title.
    std::string title;
    // Empty: no type list.
    std::vector<FileFilter> filters;
    // The name the file field starts with.
    std::string initialFileName;
    // Added to a typed name that has no extension.
    std::string defaultExtension;
    bool hideReadOnly = false;
    bool overwritePrompt = false;
    // The new-style (explorer) dialog rather than the old one.
    bool explorerStyle = false;
    WindowHandle owner = kNoWindow;

    friend bool operator==(const FileOpenRequest&, const FileOpenRequest&) = default;
};

// The system's standard dialog that lets the user pick a file to open.
class FileOpenDialog {
public:
    virtual ~FileOpenDialog() = default;

    // Shows the dialog and waits for the user (GetOpenFileNameA). The chosen file's full path, or
    // nothing when the user cancelled or the dialog could not be shown.
    virtual std::optional<std::string> ChooseFile(const FileOpenRequest& request) = 0;
};

} // namespace platform
