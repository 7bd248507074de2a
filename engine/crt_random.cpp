/*
 * Seeds generators from the clock; calls within one second return equal seeds.
 */
#include "engine/crt_random.h"

#include <ctime>

namespace engine {

std::uint32_t CalendarSecondsSeed() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

} // namespace engine
