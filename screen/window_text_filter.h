#pragma once

#include "platform/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace screen {

// What a window's text (its class name or its title) must and must not contain for a
// descendant-window search, and the window the search found.
struct WindowTextFilter {
    std::vector<std::string> include; // every entry must occur in the text
    std::vector<std::string> exclude; // no entry may occur in the text
    bool caseSensitive = false;       // false: letter case is ignored (ASCII letters)
    platform::WindowHandle result = platform::kNoWindow;
};

// Whether `text` contains `part`; without caseSensitive, ASCII letters match either case, as
// StrStrIA does. An empty part occurs in every text.
bool ContainsText(std::string_view text, std::string_view part, bool caseSensitive);

// The text holds every include entry and no exclude entry.
bool PassesTextFilter(std::string_view text, const WindowTextFilter& filter);

// The text as a buffer of `bufferSize` characters receives it from GetClassNameA or
// GetWindowTextA: at most bufferSize - 1 characters, the rest cut off.
std::string CutToBuffer(std::string text, std::size_t bufferSize);

} // namespace screen
