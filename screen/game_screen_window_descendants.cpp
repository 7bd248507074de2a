#include "screen/game_screen.h"

namespace screen {

namespace {

// The buffer a descendant's class name or title is read into.
constexpr std::size_t kDescendantTextBufferSize = 16768;

} // namespace

platform::WindowHandle GameScreen::FindDescendantByClass(platform::WindowHandle parent,
                                                         const std::string& text,
                                                         bool caseSensitive) {
    WindowTextFilter filter;
    filter.include.push_back(text);
    filter.caseSensitive = caseSensitive;
    FindDescendant(parent, DescendantText::ClassName, filter);
    return filter.result;
}

platform::WindowHandle GameScreen::FindDescendantByTitle(platform::WindowHandle parent,
                                                         const std::string& text,
                                                         bool caseSensitive) {
    WindowTextFilter filter;
    filter.include.push_back(text);
    filter.caseSensitive = caseSensitive;
    FindDescendant(parent, DescendantText::Title, filter);
    return filter.result;
}

void GameScreen::FindDescendant(platform::WindowHandle parent, DescendantText which,
                                WindowTextFilter& filter) {
    filter.result = platform::kNoWindow;
    for (platform::WindowHandle window : windows_.DescendantWindows(parent)) {
        // A window that closed meanwhile reads as an empty text and is passed over.
        const std::string text =
            CutToBuffer(which == DescendantText::ClassName ? windows_.ClassName(window)
                                                           : windows_.Title(window),
                        kDescendantTextBufferSize);
        if (text.empty() || !PassesTextFilter(text, filter)) {
            continue;
        }
        filter.result = window;
        return;
    }
}

} // namespace screen
