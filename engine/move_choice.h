#pragma once

#include "engine/card.h"
#include "engine/cell_point.h"
#include "engine/crt_random.h"
#include "engine/game_rules.h"

namespace engine {

// The click point of the one cell to mark for this card and reel under the rules, or the empty
// point when no cell qualifies. With a super joker on the reel it is spent on the line (column,
// or row when the rules aim at rows) closest to completion after this spin's own matches; a cell
// of that line is drawn at random. Otherwise, or when no line qualifies, the highest-index cell
// that the reel matches by number or by a joker in its column is taken.
CellPoint ChooseMove(const CardList& card, const ReelList& reel, const GameRules& rules,
                     CrtRandom& random);

} // namespace engine
