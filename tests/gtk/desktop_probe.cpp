/*
 * Looks at an X display and drives it from outside the programs shown there, over a connection of
 * its own. Windows are found by walking the tree from the root window, their state is read from
 * attributes and properties, and input is made with XTest, so it reaches programs through the
 * server as a real device's would. Requests to the window manager and to windows go out as client
 * messages. Apart from Ok(), the probe's methods need an open connection; those that make input
 * end in XSync, so the server has handled it before the next step.
 */
#include "tests/gtk/desktop_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace gtktest {
namespace {

// Windows come and go while a test looks: a request about one that is gone simply fails.
int IgnoreErrors(Display* /*display*/, XErrorEvent* /*error*/) {
    // Xlib's default handler would end the test process. Returning instead lets the failed call
    // report through its own result.
    return 0;
}

int ShiftOf(unsigned long mask) {
    int shift = 0;
    // A mask of 0 has no set bit to find, so it ends the loop at once with shift 0; 0xff00 gives
    // 8.
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

ScreenPicture ScreenPicture::Crop(int left, int top, int cropWidth, int cropHeight) const {
    ScreenPicture out;
    out.width = cropWidth;
    out.height = cropHeight;
    out.pixels.reserve(static_cast<std::size_t>(cropWidth) * static_cast<std::size_t>(cropHeight));
    for (int y = top; y < top + cropHeight; ++y) {
        for (int x = left; x < left + cropWidth; ++x) {
            // Places beyond the picture are filled with 0, so the result has the size asked for
            // even when the area hangs over an edge.
            const bool inside = x >= 0 && y >= 0 && x < width && y < height;
            out.pixels.push_back(inside ? At(x, y) : 0);
        }
    }
    return out;
}

DesktopProbe::DesktopProbe(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    if (display_ != nullptr) {
        // Xlib holds one error handler for the whole process, not one for each connection.
        XSetErrorHandler(IgnoreErrors);
    }
}

DesktopProbe::~DesktopProbe() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

// Goes depth first and compares a window's own name before its children's. The walk has to go
// below the root's direct children because window managers commonly put a program's window inside
// a frame window of their own.
unsigned long DesktopProbe::Search(unsigned long under, const std::string& title, int depth) {
    char* name = nullptr;
    if (XFetchName(display_, under, &name) != 0 && name != nullptr) {
        const bool same = title == name;
        XFree(name);
        if (same) {
            return under;
        }
    }
    // The root is at depth 0, so a window at depth 7 still has its name compared, but its children
    // are not visited.
    if (depth > 6) {
        return 0;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, under, &root, &parent, &children, &count) == 0) {
        return 0;
    }
    unsigned long found = 0;
    // A match ends the loop rather than returning from it, so that the list of children is still
    // freed below.
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        found = Search(children[i], title, depth + 1);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

unsigned long DesktopProbe::FindWindowNamed(const std::string& title) {
    return Search(DefaultRootWindow(display_), title, 0);
}

bool DesktopProbe::IsShown(unsigned long window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool DesktopProbe::Geometry(unsigned long window, int& x, int& y, int& width, int& height) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return false;
    }
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a frame, so the window's
    // own corner (0, 0) is translated to root coordinates instead.
    if (XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y,
                              &child) == 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool DesktopProbe::NotificationAreaRuns() {
    // The tray selection is named after the screen: screen 0 asks for _NET_SYSTEM_TRAY_S0.
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display_));
    const Atom atom = XInternAtom(display_, selection.c_str(), False);
    return XGetSelectionOwner(display_, atom) != 0;
}

std::vector<unsigned long> DesktopProbe::AtomList(unsigned long window, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> atoms;
    // With any type accepted, properties that list windows can be read here as well as those that
    // list atoms. The length 64 counts 32-bit units, so at most 64 items are taken.
    if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 64, False,
                           AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands out items of format 32 as longs, which take 8 bytes each where long is 64
        // bits wide. Reading them as 32-bit integers would split each item in two there.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        atoms.assign(values, values + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return atoms;
}

bool DesktopProbe::KeptAbove(unsigned long window) {
    const std::vector<unsigned long> states = AtomList(window, "_NET_WM_STATE");
    const unsigned long above = XInternAtom(display_, "_NET_WM_STATE_ABOVE", False);
    return std::find(states.begin(), states.end(), above) != states.end();
}

unsigned long DesktopProbe::ActiveWindow() {
    const std::vector<unsigned long> active =
        AtomList(DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active.front();
}

unsigned long DesktopProbe::ShownPopupMenu() {
    const Atom popupMenu = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False);
    const Atom dropDownMenu = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes{};
        // The window manager leaves override-redirect windows unframed, so such a menu stays a
        // direct child of the root and no deeper search is needed.
        if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
            attributes.override_redirect && attributes.map_state == IsViewable) {
            const std::vector<unsigned long> types = AtomList(children[i], "_NET_WM_WINDOW_TYPE");
            if (std::find(types.begin(), types.end(), popupMenu) != types.end() ||
                std::find(types.begin(), types.end(), dropDownMenu) != types.end()) {
                found = children[i];
            }
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

bool DesktopProbe::Capture(int x, int y, int width, int height, ScreenPicture& out) {
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height), AllPlanes, ZPixmap);
    // The server refuses an area that reaches beyond the root window. The image is then null and
    // the caller's picture stays as it was.
    if (image == nullptr) {
        return false;
    }
    const int redShift = ShiftOf(image->red_mask);
    const int greenShift = ShiftOf(image->green_mask);
    const int blueShift = ShiftOf(image->blue_mask);
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            const std::uint32_t red = (pixel & image->red_mask) >> redShift;
            const std::uint32_t green = (pixel & image->green_mask) >> greenShift;
            const std::uint32_t blue = (pixel & image->blue_mask) >> blueShift;
            // With masks 0xff0000, 0xff00 and 0xff for red, green and blue, the pixel 0x112233
            // gives 0x11, 0x22 and 0x33 and is stored as 0x332211.
            out.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(column)] = red | (green << 8) | (blue << 16);
        }
    }
    XDestroyImage(image);
    return true;
}

bool DesktopProbe::PointerCursor(std::string& name, ScreenPicture& picture) {
    int eventBase = 0;
    int errorBase = 0;
    if (XFixesQueryExtension(display_, &eventBase, &errorBase) == 0) {
        return false;
    }
    XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
    if (cursor == nullptr) {
        return false;
    }
    // The name and the pixels are part of the cursor's data, so both are copied out before it is
    // freed.
    name = cursor->name != nullptr ? cursor->name : "";
    picture.width = cursor->width;
    picture.height = cursor->height;
    // The extension gives one pixel in each unsigned long; the assignment narrows them to 32 bits.
    picture.pixels.assign(cursor->pixels, cursor->pixels + static_cast<std::size_t>(cursor->width) *
                                                               cursor->height);
    XFree(cursor);
    return true;
}

bool DesktopProbe::Type(const std::string& text) {
    std::vector<KeyCode> keys;
    // All keys are looked up before the first is pressed, so text that cannot be typed in full
    // leaves nothing half typed.
    for (const char character : text) {
        // Printable ASCII characters are their own keysyms.
        const auto keysym = static_cast<KeySym>(static_cast<unsigned char>(character));
        const KeyCode key = XKeysymToKeycode(display_, keysym);
        int perKey = 0;
        KeySym* first = XGetKeyboardMapping(display_, key, 1, &perKey);
        // The first keysym of a key is the one it gives without a modifier. On a usual layout 'A'
        // finds the key of 'a', whose first keysym is 'a', so it is refused. A character that no
        // key carries has key code 0 and is refused too.
        const bool unshifted = key != 0 && first != nullptr && perKey > 0 && first[0] == keysym;
        if (first != nullptr) {
            XFree(first);
        }
        if (!unshifted) {
            return false;
        }
        keys.push_back(key);
    }
    for (const KeyCode key : keys) {
        XTestFakeKeyEvent(display_, key, True, CurrentTime);
        XTestFakeKeyEvent(display_, key, False, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void DesktopProbe::MovePointer(int x, int y) {
    // Screen -1 means the screen that the pointer is on already.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

void DesktopProbe::GlidePointer(int x, int y) {
    constexpr int kSteps = 8;
    Window root = 0;
    Window child = 0;
    // The start is preset to the target, so a query that fills in nothing makes each step go
    // straight there.
    int fromX = x;
    int fromY = y;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &fromX, &fromY, &windowX,
                  &windowY, &mask);
    for (int step = 1; step <= kSteps; ++step) {
        // From x = 100 to 180 the steps visit 110, 120 and so on. Multiplying before dividing
        // makes the last step land exactly on the target, even when the distance is not a multiple
        // of 8.
        MovePointer(fromX + (x - fromX) * step / kSteps, fromY + (y - fromY) * step / kSteps);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
}

void DesktopProbe::PressPrimary() {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
}

bool DesktopProbe::PrimaryDown() {
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    // A query that fails counts as the button being up.
    return XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x,
                         &y, &mask) != 0 &&
           (mask & Button1Mask) != 0;
}

void DesktopProbe::ReleasePrimary() {
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void DesktopProbe::Click(int x, int y) {
    MovePointer(x, y);
    PressPrimary();
    ReleasePrimary();
}

void DesktopProbe::DoubleClick(int x, int y) {
    Click(x, y);
    // The pointer is not moved again, so the second press follows the first click with no motion
    // requested between them.
    PressPrimary();
    ReleasePrimary();
}

void DesktopProbe::ClickAtHandsPace(unsigned int button) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

void DesktopProbe::RightClick(int x, int y) {
    MovePointer(x, y);
    ClickAtHandsPace(3);
}

void DesktopProbe::Minimise(unsigned long window) {
    // Xlib turns this into a message to the root window. The sync shows only that the server took
    // it, not that the window manager has acted on it yet.
    XIconifyWindow(display_, window, DefaultScreen(display_));
    XSync(display_, False);
}

void DesktopProbe::SendMessage(unsigned long window, const char* type, long first, unsigned long to,
                               long eventMask) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, type, False);
    // Format 32 makes the data five longs; the three not set here stay 0 from the event's
    // initialisation.
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, to, False, eventMask, &event);
    XSync(display_, False);
}

void DesktopProbe::Activate(unsigned long window) {
    // From a pager or task bar, as the user's own request.
    constexpr long kFromPager = 2;
    // The message names the window but goes to the root, where the window manager listens for such
    // requests under these two masks.
    SendMessage(window, "_NET_ACTIVE_WINDOW", kFromPager, DefaultRootWindow(display_),
                SubstructureRedirectMask | SubstructureNotifyMask);
}

void DesktopProbe::RequestClose(unsigned long window) {
    // This one goes to the window itself: with an empty mask the server delivers it to the client
    // that created the window. The program then closes in its own way, or stays open, instead of
    // being cut off.
    SendMessage(window, "WM_PROTOCOLS",
                static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False)), window,
                NoEventMask);
}

} // namespace gtktest
