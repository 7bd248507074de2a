#pragma once

// A round trip through the window manager, like XSync is one through the server.

#include "platform/x11/x11_native.h"

#include <chrono>

namespace platform::x11 {

// Sends the window manager a request that it answers, and waits for the answer. A manager works
// through its events in order, so when this returns true it has handled every event that
// reached it before the request: a state it keeps (the active window, say) that is read
// afterwards no longer lags behind what was asked of it before. False, without waiting, when no
// EWMH manager that answers such requests runs; false after `timeout` when it does not answer.
bool SyncWithWindowManager(X11Connection::Native& x, std::chrono::milliseconds timeout);

} // namespace platform::x11
