#pragma once

#include "platform/types.h"

#include <cstdint>
#include <string>
#include <windows.h>

namespace win32test {

// One run of the practice game's Windows host (tolvin-practice-game.exe beside this
// executable) with a given seed. The helpers use user32 directly, never the code under test.
class PracticeHostProcess {
public:
    PracticeHostProcess() = default;
    // Ends the program if it still runs.
    ~PracticeHostProcess();
    PracticeHostProcess(const PracticeHostProcess&) = delete;
    PracticeHostProcess& operator=(const PracticeHostProcess&) = delete;

    // Starts the program and waits until its window and page exist and the page shows its
    // first picture. False, with the reason in Error(), when that does not happen within 30 s.
    // `spins` above 0 shortens each game to that many spins; `pace` above 1 runs the game's
    // clock that many times as fast.
    bool Start(std::uint64_t seed, int spins = 0, int pace = 1);

    const std::string& Error() const { return error_; }
    platform::WindowHandle Window() const;
    platform::WindowHandle Page() const;
    // The window's title as it is now.
    std::string Title() const;

    // Brings the window to the front and waits until it is the foreground window.
    bool BringToFront();

    // Returns once the program has handled everything it had received so far (a WM_NULL sent
    // to its window); false if it does not answer within 5 s.
    bool Sync() const;

    // Asks the window to close (WM_CLOSE) and waits until the program has ended; its exit code.
    bool Close(DWORD& exitCode);
    // Ends the program at once and waits until it has ended.
    bool Kill();

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
    HWND page_ = nullptr;
    std::string error_;
};

} // namespace win32test
