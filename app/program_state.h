#pragma once

#include "app/statistics.h"
#include "engine/game_model.h"
#include "platform/types.h"
#include "screen/loop_state.h"
#include "settings/settings.h"

#include <cstdint>

namespace app {

// The play loop's own timing state.
struct PlayLoopState {
    // When the Play Hint button was pressed.
    std::uint32_t PlayHintStart = 0;
    // The foreground keeper has started its grace period.
    bool ForegroundGrace = false;
    // The hold watch: the pointer position the current hold is measured from, and since when
    // the button has been seen held there.
    platform::Point HoldAnchor{0, 0};
    std::uint32_t HoldSince = 0;
    // HoldSince has been set by an auto-play tick.
    bool HoldWatchStarted = false;
};

// The state that exists once for the whole run: the settings, the game model, the loop's flags
// and timing, and the statistics. The application creates it before the main window and hands
// it down.
struct ProgramState {
    settings::Settings settings;
    engine::GameModel model;
    LoopState loop;
    PlayLoopState playLoop;
    Statistics statistics;
};

} // namespace app
