#pragma once

#include <string_view>

namespace screen {

// Class names of the browsers' top-level windows, compared as case-sensitive substrings.
constexpr std::string_view kInternetExplorerFrameClass = "IEFrame";
constexpr std::string_view kChromiumFrameClass = "Chrome_WidgetWin_1";
constexpr std::string_view kFirefoxFrameClass = "MozillaWindowClass";
// The frame of store applications; it is Edge when it holds a window with this title.
constexpr std::string_view kApplicationFrameClass = "ApplicationFrameWindow";
constexpr std::string_view kEdgeTitle = "Microsoft Edge";

// Class names of the content windows that show the page, searched ignoring case.
constexpr std::string_view kChromiumContentClass = "Chrome_RenderWidgetHostHWND";
constexpr std::string_view kCoreContentClass = "Windows.UI.Core.CoreWindow";

} // namespace screen
