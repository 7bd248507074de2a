#include "engine/crt_random.h"

#include <ctime>

std::uint32_t CalendarSecondsSeed() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}
