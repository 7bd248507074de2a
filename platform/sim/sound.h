#pragma once

#include "platform/sim/clock.h"
#include "platform/sound.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sim {

// The simulated loudspeaker is silent; it remembers which files were played, and when.
class SimSound : public Sound {
public:
    struct Played {
        std::uint64_t elapsed = 0;
        std::string path;
    };

    explicit SimSound(SimClock& clock) : clock_(clock) {}

    bool PlayWaveFile(const std::string& path) override {
        played_.push_back(Played{clock_.Elapsed(), path});
        return true;
    }

    const std::vector<Played>& PlayedFiles() const { return played_; }

private:
    SimClock& clock_;
    std::vector<Played> played_;
};

} // namespace platform::sim
