#pragma once

#include <memory>
#include <string>

namespace platform::x11 {

// One connection to an X display, shared by the X11 services (windows, capture, input) that the
// application constructs on it. The services and the connection are used from one thread.
//
// While a connection is open, X protocol errors never end the process: a request about a window
// that has vanished simply fails, and the service reports the failure value.
//
// A connection that breaks (the X server ended or closed it) cannot be used again by anything in
// the process, GTK's own connection included: the process then says so on its error output and
// exits at once with kConnectionLostExitCode, without running destructors that would talk to
// the server or wait for other threads.
class X11Connection {
public:
    static constexpr int kConnectionLostExitCode = 3;

    // Opens the display `displayName`, or the one named by DISPLAY when empty. Null when no
    // display can be opened.
    static std::unique_ptr<X11Connection> Open(const std::string& displayName = {});

    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // The Xlib handles and interned atoms, for the implementations in this folder
    // (x11_native.h).
    struct Native;
    Native& GetNative() { return *native_; }

    // How many requests this connection has sent so far, for measuring what a task costs.
    unsigned long RequestsSent();

private:
    explicit X11Connection(std::unique_ptr<Native> native);

    std::unique_ptr<Native> native_;
};

} // namespace platform::x11
