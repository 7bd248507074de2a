#pragma once

#include "platform/clock.h"

namespace platform {

// The operating system's clock: the system tick count, a real sleep and the local time.
class SystemClock : public Clock {
public:
    std::uint32_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;
    LocalTime Now() override;
};

} // namespace platform
