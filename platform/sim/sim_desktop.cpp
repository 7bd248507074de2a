#include "platform/sim/sim_desktop.h"

#include <utility>

namespace platform::sim {

SimDesktop::SimDesktop(SimClock& clock, std::int32_t screenWidth, std::int32_t screenHeight,
                       int bitsPerPixel, std::vector<Colour> palette)
    : clock_(clock), schedule_(clock), windows_(schedule_, screenWidth, screenHeight),
      screen_(windows_, schedule_, bitsPerPixel, std::move(palette)),
      input_(windows_, schedule_, clock), shell_(clock), sound_(clock) {}

void SimDesktop::VanishAt(std::uint64_t elapsed, WindowHandle window) {
    schedule_.At(elapsed, [this, window] { windows_.DestroyWindow(window); });
}

void SimDesktop::StealForegroundAt(std::uint64_t elapsed, WindowHandle window) {
    schedule_.At(elapsed, [this, window] { windows_.StealForeground(window); });
}

void SimDesktop::HoldButton(int virtualKey, std::uint64_t from, std::uint64_t until) {
    schedule_.At(from, [this, virtualKey] { input_.UserSetKey(virtualKey, true); });
    schedule_.At(until, [this, virtualKey] { input_.UserSetKey(virtualKey, false); });
}

} // namespace platform::sim
