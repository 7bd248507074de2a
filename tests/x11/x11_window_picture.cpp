#include "tests/x11/x11_window_picture.h"

#include <X11/Xutil.h>

namespace x11test {

unsigned long PixelOf(platform::Colour colour) {
    return (static_cast<unsigned long>(platform::RedOf(colour)) << 16) |
           (static_cast<unsigned long>(platform::GreenOf(colour)) << 8) | platform::BlueOf(colour);
}

void SetBackgroundPicture(Display* display, Window window, unsigned int width, unsigned int height,
                          const std::function<platform::Colour(int x, int y)>& colourAt) {
    const int screen = DefaultScreen(display);
    const Pixmap picture = XCreatePixmap(display, window, width, height,
                                         static_cast<unsigned int>(DefaultDepth(display, screen)));
    XImage* image = XGetImage(display, picture, 0, 0, width, height, AllPlanes, ZPixmap);
    for (unsigned int y = 0; y < height; ++y) {
        for (unsigned int x = 0; x < width; ++x) {
            XPutPixel(image, static_cast<int>(x), static_cast<int>(y),
                      PixelOf(colourAt(static_cast<int>(x), static_cast<int>(y))));
        }
    }
    GC gc = XCreateGC(display, picture, 0, nullptr);
    XPutImage(display, picture, gc, image, 0, 0, 0, 0, width, height);
    XFreeGC(display, gc);
    XDestroyImage(image);
    XSetWindowBackgroundPixmap(display, window, picture);
    XFreePixmap(display, picture);
    XClearWindow(display, window);
    XSync(display, False);
}

} // namespace x11test
