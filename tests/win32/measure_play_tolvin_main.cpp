// Measures PlayTolvin.exe under the system it runs on: the time from its start to its window, to
// the first text on its status line and until it monitors the practice game; then it keeps the
// program monitoring for the seconds given (60 by default) while the script reads its CPU time.
// With "--auto-play" after the seconds the program is started with that option and measured
// once it plays. Prints one "name: value" line each. Run by scripts/measure-windows-program.sh.

#include "tests/win32/play_tolvin_process.h"
#include "tests/win32/play_tolvin_screen.h"
#include "tests/win32/practice_host_process.h"
#include "tests/win32/test_window_process.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const int monitorSeconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const bool autoPlay = argc > 2 && std::string(argv[2]) == "--auto-play";
    win32test::PracticeHostProcess host;
    if (!host.Start(7) || !host.BringToFront()) {
        std::fprintf(stderr, "the practice game did not start: %s\n", host.Error().c_str());
        return 1;
    }
    win32test::PlayTolvinScreen screen;
    const platform::Bitmap empty = screen.ExpectedClient("");
    // Auto-play starts as the program first finds the game, which is when it monitors it.
    const platform::Bitmap monitoring = screen.ExpectedClient("Monitoring game...");

    const Clock::time_point start = Clock::now();
    win32test::PlayTolvinProcess program;
    if (!program.Start("[GENERAL]\r\nAlwaysOnTop:=0\r\n", autoPlay ? "--auto-play" : "")) {
        std::fprintf(stderr, "PlayTolvin did not start: %s\n", program.Error().c_str());
        return 1;
    }
    const double windowMs = MillisecondsSince(start);
    // Beside the game, never over it.
    RECT outer{};
    GetWindowRect(program.Window(), &outer);
    SetWindowPos(program.Window(), nullptr,
                 GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left) - 8, 8, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    double firstStatusMs = -1;
    double monitoringMs = -1;
    win32test::WaitUntil(
        [&] {
            const platform::Bitmap shown = screen.CaptureClient(program.Window());
            if (firstStatusMs < 0 && shown.width == empty.width && shown.height == empty.height &&
                !win32test::PlayTolvinScreen::SameStatusLine(shown, empty)) {
                firstStatusMs = MillisecondsSince(start);
            }
            if (win32test::PlayTolvinScreen::SameStatusLine(shown, monitoring)) {
                monitoringMs = MillisecondsSince(start);
            }
            return monitoringMs >= 0;
        },
        std::chrono::seconds(30));
    std::printf("window shown: %.0f ms\n", windowMs);
    std::printf("first status text: %.0f ms\n", firstStatusMs);
    std::printf("monitoring the game: %.0f ms\n", monitoringMs);
    if (monitoringMs < 0) {
        return 1;
    }

    // The CPU time is read from outside: wine reports no times for another process.
    std::printf("monitoring for %d s\n", monitorSeconds);
    std::fflush(stdout);
    // A little longer than the script reads; the game's title, whose totals show how many games
    // were played, once a minute and at the end.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(monitorSeconds + 5);
    for (int minute = 1; Clock::now() < end; ++minute) {
        std::this_thread::sleep_until(std::min(end, start + std::chrono::minutes(minute)));
        std::printf("game at %.0f s: %s\n", MillisecondsSince(start) / 1000, host.Title().c_str());
        std::fflush(stdout);
    }
    std::printf("monitoring done\n");
    return 0;
}
