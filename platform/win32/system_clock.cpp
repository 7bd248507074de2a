#include "platform/system_clock.h"

#include <windows.h>

namespace platform {

std::uint32_t SystemClock::TickCount() {
    return GetTickCount();
}

void SystemClock::Sleep(std::uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

LocalTime SystemClock::Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LocalTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

} // namespace platform
