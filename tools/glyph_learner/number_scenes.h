#pragma once

#include "game/game_view.h"
#include "platform/types.h"
#include "recog/reading_profile.h"

#include <functional>
#include <vector>

namespace glyph_learner {

// One number as the game draws it and as the reader reads it: the rectangle of the content
// area read, the profile it is read with and the value drawn there.
struct DrawnNumber {
    platform::Rect rect;
    const recog::ReadingProfile* profile;
    int value;
};

// Every number the practice game can draw in every place: each of 1 to 75 in each of the 25
// card cells (so in both digit styles) and in each of the 5 reel slots, the score 0 to 9999 and
// the tokens won 0 to 99 on the end-of-game screen. Each view is handed to `visit` with the
// numbers it shows; the views come in a fixed order.
void ForEachNumberScene(
    const std::function<void(const game::GameView&, const std::vector<DrawnNumber>&)>& visit);

} // namespace glyph_learner
