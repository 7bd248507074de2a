#pragma once

// Xlib types for the implementations in this folder only; nothing outside platform/x11
// includes this header.

#include "platform/x11/x11_connection.h"

#include <X11/Xlib.h>
#include <string>
#include <vector>

namespace platform::x11 {

// The atoms the services use, interned once when the connection opens.
struct X11Atoms {
    Atom wmState = None;
    Atom wmChangeState = None;
    Atom utf8String = None;
    Atom netSupportingWmCheck = None;
    Atom netClientListStacking = None;
    Atom netActiveWindow = None;
    Atom netWmName = None;
    Atom netWmState = None;
    Atom netWmStateAbove = None;
    Atom netWmStateHidden = None;
    Atom netRestackWindow = None;
    Atom netSupported = None;
    Atom netRequestFrameExtents = None;
    Atom netFrameExtents = None;
};

struct X11Connection::Native {
    Display* display = nullptr;
    int screen = 0;
    Window root = None;
    Visual* visual = nullptr;
    int depth = 0;
    bool hasShm = false;   // MIT-SHM is offered and the server shares our memory
    bool hasXTest = false; // XTEST is offered
    X11Atoms atoms;
};

// Catches the X errors of the requests made while it exists, on this thread and connection.
// Requests that wait for a reply report failure through their result already; for requests
// without a reply (configure, map, send event), SyncAndFailed waits for the server and tells
// whether any of them failed.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits until the server has handled every request sent so far; true when one of those
    // made since the trap was set failed.
    bool SyncAndFailed();
    // The error code of the first failure seen (BadWindow, BadMatch, ...); Success if none.
    int FirstError() const { return firstError_; }

private:
    friend int HandleXError(Display* display, XErrorEvent* event);

    Display* display_;
    unsigned long firstSerial_;
    int firstError_ = Success;
    X11ErrorTrap* outer_;
};

// Reads a property of 32-bit items (WINDOW, CARDINAL, ATOM) of the given type. False, with
// `out` empty, when the window is gone or the property is missing or of another type.
bool ReadLongProperty(X11Connection::Native& x, Window window, Atom property, Atom type,
                      std::vector<unsigned long>& out);

// Reads a property of 8-bit items of the given type (AnyPropertyType for any). False when the
// window is gone or the property is missing.
bool ReadByteProperty(X11Connection::Native& x, Window window, Atom property, Atom type,
                      std::string& out);

} // namespace platform::x11
