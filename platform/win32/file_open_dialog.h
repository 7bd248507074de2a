#pragma once

#include "platform/file_open_dialog.h"

namespace platform::win32 {

// The common "open file" dialog, GetOpenFileNameA, with a path buffer of MAX_PATH characters.
class Win32FileOpenDialog : public FileOpenDialog {
public:
    std::optional<std::string> ChooseFile(const FileOpenRequest& request) override;
};

} // namespace platform::win32
