/*
 * Starts the host program as a separate process, finds its window and page, and ends it again.
 * Start polls until both handles are known and then checks that the window answers messages; the
 * title, foreground and message helpers work on the handles it stored. Close asks the program to
 * end and hands back its exit code, while the destructor falls back on Kill.
 */
#include "tests/win32/practice_host_process.h"

#include "platform/win32/win32_handles.h"
#include "tests/win32/test_window_process.h"

namespace win32test {

namespace {

constexpr DWORD kExitWaitMs = 10000;

} // namespace

PracticeHostProcess::~PracticeHostProcess() {
    Kill();
}

bool PracticeHostProcess::Start(std::uint64_t seed, int spins, int pace) {
    const std::string program = ExecutableFolder() + "tolvin-practice-game.exe";
    // The path is quoted because its folder may contain spaces. Options at their defaults are left
    // out: seed 7 with 2 spins and pace 1 adds only "--seed 7 --spins 2".
    std::string commandLine = "\"" + program + "\" --seed " + std::to_string(seed);
    if (spins > 0) {
        commandLine += " --spins " + std::to_string(spins);
    }
    if (pace > 1) {
        commandLine += " --pace " + std::to_string(pace);
    }
    if (!StartProgramInJob(program, commandLine, process_, error_)) {
        return false;
    }
    // A timeout of 0 makes this a check that returns at once, usable inside the polling below.
    const auto ended = [&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; };
    const bool found = WaitUntil(
        [&] {
            // The visible window of the class "Chrome_WidgetWin_1" that the process owns.
            window_ = FindProcessWindow(process_.dwProcessId, "Chrome_WidgetWin_1");
            // The page is a child of the window and may appear later, so both are looked up on
            // each try. Without the null check, FindWindowExA would search the desktop's children
            // instead.
            page_ = window_ != nullptr
                        ? FindWindowExA(window_, nullptr, "Chrome_RenderWidgetHostHWND", nullptr)
                        : nullptr;
            // An early exit also stops the wait, which is why page_ is tested again afterwards.
            return page_ != nullptr || ended();
        },
        std::chrono::seconds(30));
    if (!found || page_ == nullptr) {
        DWORD exitCode = 0;
        if (ended() && GetExitCodeProcess(process_.hProcess, &exitCode)) {
            error_ = "the host ended with code " + std::to_string(exitCode) +
                     " before its window appeared (is DISPLAY set to a running X server?)";
        } else {
            error_ = window_ == nullptr ? "the host's window did not appear"
                                        : "the host's page did not appear";
        }
        return false;
    }
    if (!Sync()) {
        error_ = "the host does not answer";
        return false;
    }
    return true;
}

platform::WindowHandle PracticeHostProcess::Window() const {
    return platform::win32::ToWindowHandle(window_);
}

platform::WindowHandle PracticeHostProcess::Page() const {
    return platform::win32::ToWindowHandle(page_);
}

std::string PracticeHostProcess::Title() const {
    // Holds up to 255 characters; it is zeroed, so a failed read gives an empty string.
    char title[256] = {};
    GetWindowTextA(window_, title, sizeof title);
    return title;
}

bool PracticeHostProcess::BringToFront() {
    BringWindowToTop(window_);
    return BecomesForeground([&] { SetForegroundWindow(window_); },
                             [&] { return GetForegroundWindow() == window_; });
}

bool PracticeHostProcess::Sync() const {
    DWORD_PTR result = 0;
    // Zero means a timeout or a failed send. The window's own reply in result is not used.
    return SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
}

bool PracticeHostProcess::Close(DWORD& exitCode) {
    if (process_.hProcess == nullptr) {
        return false;
    }
    PostMessageA(window_, WM_CLOSE, 0, 0);
    // On a timeout the handles are kept, so Kill can still end the program.
    if (WaitForSingleObject(process_.hProcess, kExitWaitMs) != WAIT_OBJECT_0) {
        return false;
    }
    GetExitCodeProcess(process_.hProcess, &exitCode);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    // Clearing the handles makes a second Close return false and keeps the destructor from using
    // closed ones.
    process_ = PROCESS_INFORMATION{};
    return true;
}

bool PracticeHostProcess::Kill() {
    return KillProgram(process_);
}

} // namespace win32test
