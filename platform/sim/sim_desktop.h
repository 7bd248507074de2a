#pragma once

#include "platform/sim/clock.h"
#include "platform/sim/input.h"
#include "platform/sim/resources.h"
#include "platform/sim/screen_capture.h"
#include "platform/sim/shell.h"
#include "platform/sim/sim_schedule.h"
#include "platform/sim/sound.h"
#include "platform/sim/window_system.h"

#include <cstdint>
#include <vector>

namespace platform::sim {

// A whole desktop in memory on a virtual clock: its windows, its screen, its mouse and
// keyboard, the program's resources, a shell and a loudspeaker that only take notes, and
// faults that strike at a set virtual time.
class SimDesktop {
public:
    // The screen's size and depth; `palette` serves depths of 8 bits or fewer (see
    // SimScreenCapture).
    explicit SimDesktop(SimClock& clock, std::int32_t screenWidth = 1280,
                        std::int32_t screenHeight = 1024, int bitsPerPixel = 24,
                        std::vector<Colour> palette = {});

    SimClock& Clock() { return clock_; }
    SimSchedule& Schedule() { return schedule_; }
    SimWindowSystem& Windows() { return windows_; }
    SimScreenCapture& Screen() { return screen_; }
    SimInput& Input() { return input_; }
    SimResources& Resources() { return resources_; }
    SimShell& Shell() { return shell_; }
    SimSound& Sound() { return sound_; }

    // The window closes at virtual time `elapsed`.
    void VanishAt(std::uint64_t elapsed, WindowHandle window);

    // Another program puts `window` in front at virtual time `elapsed`.
    void StealForegroundAt(std::uint64_t elapsed, WindowHandle window);

    // The user presses the physical button (or key) at `from` and releases it at `until`.
    void HoldButton(int virtualKey, std::uint64_t from, std::uint64_t until);

private:
    SimClock& clock_;
    SimSchedule schedule_;
    SimWindowSystem windows_;
    SimScreenCapture screen_;
    SimInput input_;
    SimResources resources_;
    SimShell shell_;
    SimSound sound_;
};

} // namespace platform::sim
