#pragma once

#include "platform/cursors.h"

namespace platform::win32 {

// The hand cursor comes from the system's help program, winhlp32.exe in the Windows folder
// (cursor resource 106); a copy is kept, so the program can be unloaded again at once.
class Win32Cursors : public Cursors {
public:
    CursorHandle LoadHandCursor() override;
    void DestroyCursor(CursorHandle cursor) override;
};

} // namespace platform::win32
