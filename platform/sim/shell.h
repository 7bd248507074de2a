#pragma once

#include "platform/shell.h"
#include "platform/sim/clock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sim {

// The simulated shell opens nothing; it remembers what it was asked to open, and when.
class SimShell : public Shell {
public:
    struct Opened {
        std::uint64_t elapsed = 0;
        std::string target;
    };

    explicit SimShell(SimClock& clock) : clock_(clock) {}

    bool OpenDocument(const std::string& target) override {
        opened_.push_back(Opened{clock_.Elapsed(), target});
        return true;
    }

    const std::vector<Opened>& OpenedDocuments() const { return opened_; }

private:
    SimClock& clock_;
    std::vector<Opened> opened_;
};

} // namespace platform::sim
