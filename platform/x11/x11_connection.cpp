#include "platform/x11/x11_connection.h"

#include "platform/x11/x11_native.h"

#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <unistd.h>

namespace platform::x11 {

namespace {

// The traps of this thread, innermost first. Each lives on the stack of the call that set it.
thread_local X11ErrorTrap* innermostTrap = nullptr;

} // namespace

// Xlib's default handler ends the process on any error. This one records the error in the
// trap that covers the failed request and otherwise ignores it: an error means that a window
// went away under us, and the call that asked about it reports that by itself.
int HandleXError(Display* display, XErrorEvent* event) {
    for (X11ErrorTrap* trap = innermostTrap; trap != nullptr; trap = trap->outer_) {
        if (trap->display_ == display && event->serial >= trap->firstSerial_) {
            if (trap->firstError_ == Success) {
                trap->firstError_ = event->error_code;
            }
            break;
        }
    }
    return 0;
}

namespace {

// Xlib's default ends the process through exit(), which runs the destructors of a program whose
// other threads may still be at work, and whose windows ask the lost server for more.
[[noreturn]] void LeaveOnLostConnection(Display* display) {
    char message[256];
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    const int length =
        std::snprintf(message, sizeof message,
                      "%s: the connection to the X display %s was lost; the program ends.\n",
                      program_invocation_short_name, name != nullptr ? name : "");
    if (length > 0) {
        const std::size_t size = std::min(static_cast<std::size_t>(length), sizeof message - 1);
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, size);
    }
    _exit(X11Connection::kConnectionLostExitCode);
}

int HandleXIOError(Display* display) {
    LeaveOnLostConnection(display);
}

} // namespace

X11ErrorTrap::X11ErrorTrap(Display* display)
    : display_(display), firstSerial_(NextRequest(display)), outer_(innermostTrap) {
    innermostTrap = this;
}

X11ErrorTrap::~X11ErrorTrap() {
    innermostTrap = outer_;
}

bool X11ErrorTrap::SyncAndFailed() {
    XSync(display_, False);
    return firstError_ != Success;
}

std::unique_ptr<X11Connection> X11Connection::Open(const std::string& displayName) {
    Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (display == nullptr) {
        return nullptr;
    }
    // The handler is the process's (Xlib has one for all connections); setting it again for a
    // second connection changes nothing.
    XSetErrorHandler(&HandleXError);
    // Set after GTK opened its display, so that it covers GTK's connection as well.
    XSetIOErrorHandler(&HandleXIOError);

    auto native = std::make_unique<Native>();
    native->display = display;
    native->screen = DefaultScreen(display);
    native->root = RootWindow(display, native->screen);
    native->visual = DefaultVisual(display, native->screen);
    native->depth = DefaultDepth(display, native->screen);

    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    native->hasXTest = XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) != 0;
    native->hasShm = XShmQueryExtension(display) != 0;

    char* names[] = {
        const_cast<char*>("WM_STATE"),
        const_cast<char*>("WM_CHANGE_STATE"),
        const_cast<char*>("UTF8_STRING"),
        const_cast<char*>("_NET_SUPPORTING_WM_CHECK"),
        const_cast<char*>("_NET_CLIENT_LIST_STACKING"),
        const_cast<char*>("_NET_ACTIVE_WINDOW"),
        const_cast<char*>("_NET_WM_NAME"),
        const_cast<char*>("_NET_WM_STATE"),
        const_cast<char*>("_NET_WM_STATE_ABOVE"),
        const_cast<char*>("_NET_RESTACK_WINDOW"),
        const_cast<char*>("_NET_WM_STATE_HIDDEN"),
        const_cast<char*>("_NET_SUPPORTED"),
        const_cast<char*>("_NET_REQUEST_FRAME_EXTENTS"),
        const_cast<char*>("_NET_FRAME_EXTENTS"),
    };
    Atom atoms[std::size(names)] = {};
    XInternAtoms(display, names, static_cast<int>(std::size(names)), False, atoms);
    X11Atoms& a = native->atoms;
    a.wmState = atoms[0];
    a.wmChangeState = atoms[1];
    a.utf8String = atoms[2];
    a.netSupportingWmCheck = atoms[3];
    a.netClientListStacking = atoms[4];
    a.netActiveWindow = atoms[5];
    a.netWmName = atoms[6];
    a.netWmState = atoms[7];
    a.netWmStateAbove = atoms[8];
    a.netRestackWindow = atoms[9];
    a.netWmStateHidden = atoms[10];
    a.netSupported = atoms[11];
    a.netRequestFrameExtents = atoms[12];
    a.netFrameExtents = atoms[13];

    return std::unique_ptr<X11Connection>(new X11Connection(std::move(native)));
}

X11Connection::X11Connection(std::unique_ptr<Native> native) : native_(std::move(native)) {}

X11Connection::~X11Connection() {
    XCloseDisplay(native_->display);
}

unsigned long X11Connection::RequestsSent() {
    // The next request's sequence number counts every request since the connection opened.
    return XNextRequest(native_->display) - 1;
}

} // namespace platform::x11
