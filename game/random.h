#pragma once

#include <cstdint>

namespace game {

// The game's random generator: splitmix64, the same sequence from the same seed on every host.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A value in 0 .. bound - 1 (0 when bound is 0 or less).
    int Below(int bound) {
        if (bound <= 0) {
            return 0;
        }
        return static_cast<int>(Next() % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t state_;
};

} // namespace game
