#pragma once

#include "app/statistics.h"

#include <cstdint>
#include <string_view>

namespace app {

// Hears what the main window does, for a console that follows the run.
class ProgramEvents {
public:
    virtual ~ProgramEvents() = default;
    // The status line shows a new text.
    virtual void StatusChanged(std::string_view text) = 0;
    // A finished game's end screen was counted; `statistics` include it.
    virtual void GameCounted(const Statistics& statistics, std::int32_t score,
                             std::int32_t tokensWon) = 0;
};

// What this run is asked to do beyond what the user starts; by default nothing.
struct RunRequests {
    // Auto-play starts once the game is first located, as a click on the AutoPlay button would.
    bool autoPlayWhenLocated = false;
    // The program ends once this many games have been counted; 0: it runs until closed.
    std::int32_t gamesToPlay = 0;
    // Told of status changes and counted games; may be null.
    ProgramEvents* events = nullptr;
};

} // namespace app
