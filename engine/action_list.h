#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// What the engine asks to be clicked: codes 0 to 10 click screen element i, 13 plays the move
// points. Empty means nothing to do at this moment.
using ActionList = std::vector<std::int32_t>;

inline constexpr std::int32_t PlayMovePoints = 13;

} // namespace engine
