#pragma once

#include "engine/crt_random.h"

#include <cstdint>

namespace input {

// Where the clicks take their random values from: non-negative values as the C library's
// rand() gives them. The program hands its main-thread generator down; tests hand down a
// script of values.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::int32_t Next() = 0;
};

// The main thread's generator: the C runtime's, seeded once at start-up.
class CrtRandomSource final : public RandomSource {
public:
    explicit CrtRandomSource(std::uint32_t seed) : random_(seed) {}
    std::int32_t Next() override { return random_.Next(); }

private:
    engine::CrtRandom random_;
};

} // namespace input
