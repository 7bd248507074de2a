#include "platform/x11/x11_window_manager_sync.h"

#include "platform/x11/x11_window_tree.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <thread>
#include <vector>

namespace platform::x11 {

namespace {

constexpr std::chrono::milliseconds kAnswerPoll{1};

bool ManagerAnswersFrameExtentRequests(X11Connection::Native& x) {
    std::vector<unsigned long> supported;
    return HasEwmhWindowManager(x) &&
           ReadLongProperty(x, x.root, x.atoms.netSupported, XA_ATOM, supported) &&
           std::find(supported.begin(), supported.end(), x.atoms.netRequestFrameExtents) !=
               supported.end();
}

} // namespace

bool SyncWithWindowManager(X11Connection::Native& x, std::chrono::milliseconds timeout) {
    if (!ManagerAnswersFrameExtentRequests(x)) {
        return false;
    }
    // The request asks the manager which frame it would give a window it does not manage yet;
    // it answers by setting a property on that window. A window of our own that is never
    // mapped serves, and goes again afterwards.
    XSetWindowAttributes attributes{};
    const Window probe = XCreateWindow(x.display, x.root, 0, 0, 1, 1, 0, 0, InputOnly,
                                       CopyFromParent, 0, &attributes);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = probe;
    event.xclient.message_type = x.atoms.netRequestFrameExtents;
    event.xclient.format = 32;
    XSendEvent(x.display, x.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool answered = false;
    for (;;) {
        std::vector<unsigned long> extents;
        XSync(x.display, False);
        if (ReadLongProperty(x, probe, x.atoms.netFrameExtents, XA_CARDINAL, extents)) {
            answered = true;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(kAnswerPoll);
    }
    XDestroyWindow(x.display, probe);
    XSync(x.display, False);
    return answered;
}

} // namespace platform::x11
