#pragma once

#include <cstdint>

namespace engine {

// The C runtime's linear congruential generator: 15-bit values from a 32-bit state.
class CrtRandom {
public:
    explicit CrtRandom(std::uint32_t seed) : state_(seed) {}

    std::int32_t Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<std::int32_t>((state_ >> 16) & 0x7fffu);
    }

private:
    std::uint32_t state_;
};

// The current calendar time in seconds, the usual seed of a worker's generator.
std::uint32_t CalendarSecondsSeed();

} // namespace engine
