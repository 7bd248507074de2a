#pragma once

#include "platform/types.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace win32test {

// Polls `done` every 20 ms until it holds or `timeout` has passed; returns its last answer.
// Windows of another process change asynchronously, under wine even more so.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Calls `activate` and waits for `done`, again every 500 ms for up to 5 s. The window manager
// may turn an activation down while the desktop is busy; a program would simply ask again.
bool BecomesForeground(const std::function<void()>& activate, const std::function<bool()>& done);

// The folder of the running executable, with a trailing backslash.
std::string ExecutableFolder();

// The visible top-level window of the process with the class and, unless `title` is empty, the
// title; null when it has none.
HWND FindProcessWindow(DWORD processId, const std::string& className,
                       const std::string& title = "");

// Starts `program` with `commandLine` inside a job that ends it when this process ends, however
// it ends, so that a crashed or killed test run leaves no window behind to confuse the next one.
// Wine now and then fails a start on a busy machine (ERROR_INTERNAL_ERROR), so a start is tried
// again. On failure returns false with the reason in `error` and no process left running.
// Ends the program at once (TerminateProcess), waits up to 10 s for it to end and releases its
// handles. Returns whether it ended; false when there was no program.
bool KillProgram(PROCESS_INFORMATION& process);

bool StartProgramInJob(const std::string& program, std::string commandLine,
                       PROCESS_INFORMATION& process, std::string& error);

// One run of the test window program (tolvin_test_window.exe beside this executable), with a
// title and a log file of its own. The helpers use user32 directly, never the code under test.
class TestWindowProcess {
public:
    TestWindowProcess();
    // Ends the program if it still runs and removes its log.
    ~TestWindowProcess();
    TestWindowProcess(const TestWindowProcess&) = delete;
    TestWindowProcess& operator=(const TestWindowProcess&) = delete;

    // Starts the program and waits until its window exists and has painted. False, with the
    // reason in Error(), when that does not happen within 30 s.
    bool Start();

    const std::string& Title() const { return title_; }
    const std::string& Error() const { return error_; }
    platform::WindowHandle Window() const;
    platform::WindowHandle Child() const;

    // The screen position of the client area's top-left corner (ClientToScreen).
    platform::Point ClientOrigin() const;

    // The lines of the log so far.
    std::vector<std::string> LogLines() const;
    // Waits until the log holds `lines` in this order (other lines may come between them),
    // after the first `skip` lines.
    bool WaitForLog(const std::vector<std::string>& lines, std::size_t skip = 0,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // Asks the window to close (WM_CLOSE) and waits until the program has ended.
    bool Close();
    // Ends the program at once (TerminateProcess) and waits until it has ended.
    bool Kill();

    // Brings the window to the front and waits until it is the foreground window, repainted,
    // and its picture is on the screen.
    bool BringToFront();

    // Returns once the program has handled everything it had received so far, display events
    // included (a WM_NULL sent to its window); false if it does not answer within 5 s.
    bool Sync() const;

    // Whether the screen shows the test picture at a few points of the client area (GetPixel).
    // Under wine a window's painting reaches the screen a moment after WM_PAINT.
    bool ShowsPicture() const;

private:
    std::string title_;
    std::string logPath_;
    std::string error_;
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
    HWND child_ = nullptr;
};

} // namespace win32test
