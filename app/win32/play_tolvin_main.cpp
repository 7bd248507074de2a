// PlayTolvin.exe: the program on Windows. Everything is assembled by app::Program from the
// Windows platform's services; the process ends when the main window has closed.

#include "app/program.h"
#include "app/win32/win32_platform.h"

#include <windows.h>

// Needs the declarations of windows.h before it.
#include <commctrl.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    // The common controls of version 6, which the manifest asks for, for the dialogs.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    app::win32::Win32Platform platform(instance);
    app::Program program(platform.Services());
    program.Run();
    return 0;
}
