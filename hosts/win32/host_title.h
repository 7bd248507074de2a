#pragma once

#include "hosts/win32/game_totals.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The Windows host tells what it shows through its window title, so that a test (or a person)
// can follow the game from outside: the screen number, the page zoom in per cent, a digest of the
// game's current 848 x 600 picture and the totals of the games ended so far.
std::string HostTitle(int screen, int zoomPercent, std::uint32_t frameDigest,
                      const GameTotals& totals);

// FNV-1a over the picture's pixels, each taken as its four bytes from the lowest up: the same
// pixels give the same digest on every host.
std::uint32_t FrameDigest(const std::vector<std::uint32_t>& pixels);

} // namespace game
