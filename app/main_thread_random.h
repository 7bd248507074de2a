#pragma once

#include "engine/crt_random.h"
#include "input/random_source.h"

#include <cstdint>

namespace app {

// The main thread's pseudo-random generator, as the C runtime's rand(): the clicks draw their
// positions from it, and the main window seeds it once at start-up.
class MainThreadRandom final : public input::RandomSource {
public:
    void Seed(std::uint32_t seed) { random_ = engine::CrtRandom(seed); }
    std::int32_t Next() override { return random_.Next(); }

private:
    engine::CrtRandom random_{1}; // rand() before any srand()
};

} // namespace app
