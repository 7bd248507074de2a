#pragma once

#include "platform/shell.h"

namespace platform::win32 {

// Documents and web addresses opened with ShellExecuteA and the verb "open".
class Win32Shell : public Shell {
public:
    bool OpenDocument(const std::string& target) override;
};

} // namespace platform::win32
