// tolvin-practice-game.exe: the practice game in a browser-like window of its own, for trying
// Tolvin without the game's site and for the tests under wine.
//
// Usage: tolvin-practice-game.exe [--seed N] [--spins N]

#include "hosts/win32/host_command_line.h"
#include "hosts/win32/practice_host_window.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i) {
        arguments.emplace_back(__argv[i]);
    }
    std::string error;
    const std::optional<game::HostOptions> options = game::ParseHostCommandLine(arguments, error);
    if (!options) {
        MessageBoxA(nullptr, (error + "\n\n" + game::kHostUsage).c_str(), "Tumbra Quarn",
                    MB_OK | MB_ICONERROR);
        return 2;
    }
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    const std::uint64_t seed =
        options->seed.value_or(static_cast<std::uint64_t>(counter.QuadPart) ^ GetTickCount());

    game::PracticeHostWindow host(seed, options->spins.value_or(game::PracticeGame::kSpinsPerGame));
    if (!host.Open(instance, showCommand)) {
        return 1;
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
