#include "platform/x11/x11_content_window.h"

namespace platform::x11 {

bool HasContentWindow(const std::string& className) {
    return className == "Chrome_WidgetWin_1";
}

} // namespace platform::x11
