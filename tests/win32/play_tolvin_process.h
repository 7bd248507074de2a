#pragma once

#include <chrono>
#include <string>
#include <windows.h>

namespace win32test {

// One run of PlayTolvin.exe, copied beside this executable, with a settings file of the test's
// own beside it. The helpers use user32 directly, never the code under test.
class PlayTolvinProcess {
public:
    PlayTolvinProcess() = default;
    // Ends the program if it still runs.
    ~PlayTolvinProcess();
    PlayTolvinProcess(const PlayTolvinProcess&) = delete;
    PlayTolvinProcess& operator=(const PlayTolvinProcess&) = delete;

    // Writes `settings` as PlayTolvin.ini beside the program, starts it (with `arguments` on its
    // command line) and waits until its main window is shown. False, with the reason in
    // Error(), when that does not happen within 30 s.
    bool Start(const std::string& settings, const std::string& arguments = "");

    const std::string& Error() const { return error_; }
    HWND Window() const { return window_; }
    HANDLE Process() const { return process_.hProcess; }

    // Waits until the program has ended by itself; its exit code.
    bool WaitForExit(DWORD& exitCode, std::chrono::milliseconds timeout);
    // Returns once the program has handled everything it had received so far (a WM_NULL sent to
    // its window); false if it does not answer within 5 s.
    bool Sync() const;

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
    std::string error_;
};

} // namespace win32test
