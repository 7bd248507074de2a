/*
 * Starts PlayTolvin.exe with settings written for the run, finds its main window and lets a test
 * wait on it. Start fills process_ and window_, which WaitForExit and Sync then use; both return
 * false before Start has run. The destructor hands process_ to KillProgram, so a run does not
 * outlive its object.
 */
#include "tests/win32/play_tolvin_process.h"

#include "tests/win32/test_window_process.h"

#include <fstream>

namespace win32test {

namespace {

// The class that standard dialog boxes share, so the title is needed as well to tell the main
// window apart.
constexpr char kMainWindowClass[] = "#32770";
constexpr char kMainWindowTitle[] = "Tumbra Quarn Tolvin 1.8 - Vuna version";

} // namespace

PlayTolvinProcess::~PlayTolvinProcess() {
    KillProgram(process_);
}

bool PlayTolvinProcess::Start(const std::string& settings, const std::string& arguments) {
    const std::string folder = ExecutableFolder();
    {
        std::ofstream ini(folder + "PlayTolvin.ini", std::ios::binary | std::ios::trunc);
        ini << settings;
        if (!ini) {
            error_ = "cannot write PlayTolvin.ini";
            return false;
        }
    }
    const std::string program = folder + "PlayTolvin.exe";
    const std::string commandLine =
        "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
    if (!StartProgramInJob(program, commandLine, process_, error_)) {
        return false;
    }
    // A zero timeout only polls, so a program that dies early ends the wait below without using up
    // its 30 seconds.
    const auto ended = [&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; };
    WaitUntil(
        [&] {
            window_ = FindProcessWindow(process_.dwProcessId, kMainWindowClass, kMainWindowTitle);
            return window_ != nullptr || ended();
        },
        std::chrono::seconds(30));
    if (window_ == nullptr) {
        error_ = ended() ? "the program ended before its window appeared"
                         : "the program's window did not appear";
        return false;
    }
    return Sync();
}

bool PlayTolvinProcess::WaitForExit(DWORD& exitCode, std::chrono::milliseconds timeout) {
    // exitCode is written only after the process has ended; on a timeout it keeps the caller's
    // value.
    if (process_.hProcess == nullptr ||
        WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) !=
            WAIT_OBJECT_0) {
        return false;
    }
    return GetExitCodeProcess(process_.hProcess, &exitCode) != FALSE;
}

bool PlayTolvinProcess::Sync() const {
    DWORD_PTR answer = 0;
    return window_ != nullptr &&
           SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0;
}

} // namespace win32test
