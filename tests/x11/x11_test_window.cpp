#include "tests/x11/x11_test_window.h"

#include "tests/x11/x11_test_display.h"
#include "tests/x11/x11_window_picture.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace x11test {

TestWindow::TestWindow(Display* display, Window parent, int x, int y, unsigned int width,
                       unsigned int height, unsigned int border)
    : display_(display), width_(width), height_(height),
      topLevel_(parent == DefaultRootWindow(display)) {
    const int screen = DefaultScreen(display);
    window_ = XCreateSimpleWindow(display, parent, x, y, width, height, border,
                                  WhitePixel(display, screen), BlackPixel(display, screen));
    if (topLevel_) {
        // Placed where the test says, not where the manager would choose.
        XSizeHints hints{};
        hints.flags = USPosition | PPosition | PWinGravity;
        hints.x = x;
        hints.y = y;
        hints.win_gravity = NorthWestGravity;
        XSetWMNormalHints(display, window_, &hints);
    }
}

TestWindow::~TestWindow() {
    Destroy();
}

void TestWindow::SetNames(const std::string& className, const std::string& title,
                          const std::string& legacyTitle) {
    XClassHint hint{};
    std::string instance = "tolvin-test";
    std::string classCopy = className;
    hint.res_name = instance.data();
    hint.res_class = classCopy.data();
    XSetClassHint(display_, window_, &hint);
    const Atom netWmName = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    if (!title.empty()) {
        XChangeProperty(display_, window_, netWmName, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()),
                        static_cast<int>(title.size()));
    }
    if (!legacyTitle.empty()) {
        SetLegacyTitle(legacyTitle);
    }
    XSync(display_, False);
}

void TestWindow::SetLegacyTitle(const std::string& title) {
    XChangeProperty(display_, window_, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    XSync(display_, False);
}

void TestWindow::Paint(const std::function<platform::Colour(int x, int y)>& colourAt) {
    SetBackgroundPicture(display_, window_, width_, height_, colourAt);
}

void TestWindow::SelectInput(long mask) {
    XSelectInput(display_, window_, mask);
    XSync(display_, False);
}

bool TestWindow::Map(bool managed) {
    XMapWindow(display_, window_);
    const Atom wmState = XInternAtom(display_, "WM_STATE", False);
    return WaitFor(display_, [&] {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window_, &attributes) == 0) {
            return false;
        }
        // A child of an unmapped parent is mapped but not viewable until the parent is.
        if (!topLevel_) {
            return attributes.map_state != IsUnmapped;
        }
        if (attributes.map_state != IsViewable) {
            return false;
        }
        if (!managed) {
            return true;
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display_, window_, wmState, 0, 2, False, wmState, &type, &format, &items,
                           &after, &data);
        const bool normal = items >= 1 && data != nullptr &&
                            reinterpret_cast<unsigned long*>(data)[0] == NormalState;
        if (data != nullptr) {
            XFree(data);
        }
        return normal;
    });
}

void TestWindow::Destroy() {
    if (!destroyed_) {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
        destroyed_ = true;
    }
}

platform::Point TestWindow::InsideOrigin() const {
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return platform::Point{x, y};
}

} // namespace x11test
