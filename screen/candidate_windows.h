#pragma once

#include "platform/types.h"
#include "platform/window_system.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace screen {

// Buffers the window texts are read into: a title of at most 249 characters, a class name of at
// most 99.
constexpr std::size_t kTitleBufferSize = 250;
constexpr std::size_t kClassNameBufferSize = 100;

// Class names (as case-sensitive substrings) of top-level windows that are never the game:
// the shell, its dialogs and pop-ups, and tool windows of common programs. Tested in this order.
extern const std::array<std::string_view, 40> kExcludedClassNames;

// A title holding this text rules the window out, whatever its class.
constexpr std::string_view kExcludedTitleText = "Microsoft Store";

// A candidate must be wider and higher than these, in pixels.
constexpr std::int32_t kMinCandidateWidth = 450;
constexpr std::int32_t kMinCandidateHeight = 400;

// Whether the top-level window may show the game: shown and not minimised, with a title, a class
// name that holds none of the excluded texts, no "Microsoft Store" in the title, and larger than
// 450 x 400 pixels. A window that is gone fails.
bool IsCandidateWindow(platform::WindowSystem& windows, platform::WindowHandle window);

// Appends every top-level window that passes the candidate test to `out`, top of the Z-order
// first, and returns how many entries `out` holds then.
std::size_t EnumCandidateWindows(platform::WindowSystem& windows,
                                 std::vector<platform::WindowHandle>& out);

} // namespace screen
