#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Which screen elements the reader found: 14 single-byte characters, 'X' where element i is
// present and '.' where it is absent.
using ScreenStatus = std::string;

inline constexpr std::size_t ScreenStatusLength = 14;

inline ScreenStatus EmptyScreenStatus() {
    return ScreenStatus(ScreenStatusLength, '.');
}

// Whether element `position` is present. A position past the end of a short text reads as
// absent rather than as an error.
inline bool IsElementPresent(const ScreenStatus& status, std::size_t position) {
    return position < status.size() && status[position] == 'X';
}

} // namespace engine
