#include "platform/x11/x11_content_window.h"

namespace platform::x11 {

bool HasContentWindow(const std::string& className) {
    return className == "Chrome_WidgetWin_1";
}

bool InsideRectOf(X11Connection::Native& x, Window window, Rect& out) {
    Window root = None;
    int relativeX = 0;
    int relativeY = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    int screenX = 0;
    int screenY = 0;
    Window child = None;
    if (XGetGeometry(x.display, window, &root, &relativeX, &relativeY, &width, &height, &border,
                     &depth) == 0 ||
        XTranslateCoordinates(x.display, window, x.root, 0, 0, &screenX, &screenY, &child) == 0) {
        return false;
    }
    out = Rect{screenX, screenY, screenX + static_cast<std::int32_t>(width),
               screenY + static_cast<std::int32_t>(height)};
    return true;
}

} // namespace platform::x11
