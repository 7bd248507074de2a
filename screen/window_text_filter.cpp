#include "screen/window_text_filter.h"

#include <algorithm>

namespace screen {

namespace {

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(char a, char b) {
    return FoldCase(a) == FoldCase(b);
}

} // namespace

bool ContainsText(std::string_view text, std::string_view part, bool caseSensitive) {
    if (caseSensitive) {
        return text.find(part) != std::string_view::npos;
    }
    return std::search(text.begin(), text.end(), part.begin(), part.end(), SameIgnoringCase) !=
               text.end() ||
           part.empty();
}

bool PassesTextFilter(std::string_view text, const WindowTextFilter& filter) {
    for (const std::string& entry : filter.include) {
        if (!ContainsText(text, entry, filter.caseSensitive)) {
            return false;
        }
    }
    for (const std::string& entry : filter.exclude) {
        if (ContainsText(text, entry, filter.caseSensitive)) {
            return false;
        }
    }
    return true;
}

std::string CutToBuffer(std::string text, std::size_t bufferSize) {
    const std::size_t room = bufferSize > 0 ? bufferSize - 1 : 0;
    if (text.size() > room) {
        text.resize(room);
    }
    return text;
}

} // namespace screen
