// PlayTolvin.exe: the program on Windows. Everything is assembled by app::Program from the
// Windows platform's services; the process ends when the main window has closed.

#include "app/command_line.h"
#include "app/program_main.h"
#include "app/win32/win32_platform.h"

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>
#include <windows.h>

// Needs the declarations of windows.h before it.
#include <commctrl.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    const std::vector<std::string_view> arguments(__argv + (__argc > 0 ? 1 : 0), __argv + __argc);
    const app::CommandLineParse parse = app::ParseCommandLine(arguments);
    if (const auto answer = app::AnswerBeforeRunning(parse, "PlayTolvin")) {
        (answer->isError ? std::cerr : std::cout) << answer->text << std::flush;
        return answer->exitCode;
    }
    // The common controls of version 6, which the manifest asks for, for the dialogs.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    app::win32::Win32Platform platform(instance);
    // Status lines on a console, or wherever --verbose sends them.
    const bool toConsole = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR;
    return app::RunProgram(platform.Services(), *parse.options, std::cout,
                           parse.options->verbose || toConsole);
}
