#pragma once

#include "engine/action_list.h"
#include "engine/card.h"
#include "engine/cell_point.h"
#include "engine/move_points.h"
#include "engine/screen_status.h"

namespace engine {

// What the reader tells the rest of the program about the game, and the engine's result. One
// instance per application, handed to the reader, the engine, the play loop and the display.
struct GameModel {
    CardList Card;             // 25 cells on the game screen, empty on other screens
    ReelList Reel;             // five symbols after a game-screen read
    PointList MarkPoints;      // marks found by the last game-screen read
    MovePointArray MovePoints; // the engine's result; starts empty
};

} // namespace engine
