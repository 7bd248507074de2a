// PlayTolvin.exe: the program on Windows. Everything is assembled by app::Program from the
// Windows platform's services; the process ends when the main window has closed.

#include "app/command_line.h"
#include "app/program_identity.h"
#include "app/program_main.h"
#include "app/win32/win32_platform.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>
#include <windows.h>

// Needs the declarations of windows.h before it.
#include <commctrl.h>

namespace {

// Where the program's text output goes. A GUI program has no console of its own: it writes to
// the console it was started from, or to wherever its output was redirected.
struct ConsoleOutput {
    bool available = false; // some place takes the text
    bool terminal = false;  // a person watches it
};

ConsoleOutput ConnectConsole() {
    const DWORD type = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE));
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR) {
        return {true, type == FILE_TYPE_CHAR};
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        return {};
    }
    if (std::freopen("CONOUT$", "w", stdout) == nullptr ||
        std::freopen("CONOUT$", "w", stderr) == nullptr) {
        return {};
    }
    std::cout.clear();
    std::cerr.clear();
    return {true, true};
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    const std::vector<std::string_view> arguments(__argv + (__argc > 0 ? 1 : 0), __argv + __argc);
    const app::CommandLineParse parse = app::ParseCommandLine(arguments);
    const ConsoleOutput console = ConnectConsole();
    if (const auto answer = app::AnswerBeforeRunning(parse, "PlayTolvin")) {
        if (console.available) {
            (answer->isError ? std::cerr : std::cout) << answer->text << std::flush;
        } else {
            // Started from the desktop: nobody would see a console's text.
            MessageBoxA(nullptr, answer->text.c_str(), app::kProgramName,
                        MB_OK | (answer->isError ? MB_ICONERROR : MB_ICONINFORMATION));
        }
        return answer->exitCode;
    }
    // The common controls of version 6, which the manifest asks for, for the dialogs.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    app::win32::Win32Platform platform(instance);
    // Status lines on the console it was started from, or wherever --verbose sends them.
    return app::RunProgram(platform.Services(), *parse.options, std::cout,
                           parse.options->verbose || console.terminal);
}
