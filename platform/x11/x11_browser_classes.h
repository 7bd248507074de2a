#pragma once

#include <string>
#include <string_view>

namespace platform::x11 {

// The reader tells browsers apart by their Windows class names. On X11 a browser names itself in
// the class part of WM_CLASS, so the families the reader knows are reported under their Windows
// names: Chromium-family browsers as "Chrome_WidgetWin_1", Firefox as "MozillaWindowClass". Any
// other class is returned as it is.
std::string WindowsClassName(std::string_view wmClass);

} // namespace platform::x11
