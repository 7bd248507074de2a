#pragma once

#include "platform/types.h"

// The play loop's flags and the program's own window, as the reader and the action executor see
// them. The application owns the one instance and writes it; the reader only reads it.
struct LoopState {
    // Auto-play is running.
    bool AutoPlayOn = false;
    // The running auto-play plays one move only.
    bool PlayHintMode = false;
    // The program's main window, never to be taken for the game.
    platform::WindowHandle MainWindowHandle = platform::kNoWindow;
};
