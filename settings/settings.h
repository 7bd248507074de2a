#pragma once

#include <atomic>
#include <string>

namespace settings {

// The twelve user settings in memory, holding their defaults until the first load. Only the
// user-interface thread writes them. The four GAME settings and `SettingsChanged` are also read
// by the move engine's worker thread, so they are atomic.
struct Settings {
    int PlaySpeed = 2;
    bool AlwaysHint = true;
    bool MinimizeToTray = false;
    bool AlwaysOnTop = true;
    bool AlwaysPlayAgain = true;
    int PlayTime = 6;
    bool PlaySoundOnStart = false;
    std::string SoundFile = "PlayTolvin.wav";
    std::atomic<bool> PlayForVerticals{true};
    std::atomic<bool> PlayForHorizontals{false};
    std::atomic<bool> PlayForDiagonals{false};
    std::atomic<bool> StartPattern{false};

    // Set when the options dialog was closed with OK; the move engine plans again and clears it.
    std::atomic<bool> SettingsChanged{false};
};

} // namespace settings
