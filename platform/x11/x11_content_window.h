#pragma once

#include "platform/types.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_native.h"

#include <string>

namespace platform::x11 {

// Chromium on X11 draws its page straight into its top-level window, where on Windows the page
// is a child window of class "Chrome_RenderWidgetHostHWND". The reader finds and sizes the page
// through that child, so each Chromium top-level window is given one stand-in child: a handle
// that names the inside of the top-level window. It is listed as the window's first descendant,
// has the page's class, no title, the inside as its rectangle and the top-level window as its
// parent; it cannot be moved, resized, shown or activated itself.

// The content handle carries this bit above the X id, so it never reaches the protocol.
constexpr WindowHandle kContentHandleBit = WindowHandle{1} << 30;
constexpr const char* kContentClassName = "Chrome_RenderWidgetHostHWND";

inline bool IsContentHandle(WindowHandle handle) {
    const WindowHandle owner = handle & ~kContentHandleBit;
    return (handle & kContentHandleBit) != 0 && owner != kNoWindow && owner <= 0x1FFFFFFF;
}
inline WindowHandle ContentHandleOf(Window topLevel) {
    return static_cast<WindowHandle>(topLevel) | kContentHandleBit;
}
inline Window OwnerOfContent(WindowHandle content) {
    return static_cast<Window>(content & ~kContentHandleBit);
}

// Whether a top-level window of this (Windows) class name has a content stand-in.
bool HasContentWindow(const std::string& className);

} // namespace platform::x11
