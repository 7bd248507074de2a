#include "platform/win32/window_system.h"

#include "platform/win32/win32_handles.h"

#include <algorithm>
#include <windows.h>

namespace platform::win32 {

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(ToWindowHandle(window));
    return TRUE;
}

// A size for SetWindowPos: never negative, and within int for any pair of coordinates.
int SizeBetween(std::int64_t from, std::int64_t to) {
    return static_cast<int>(std::clamp<std::int64_t>(to - from, 0, 0x7FFFFFFF));
}

// Another program's window becomes the foreground window when its own thread has taken the
// activation, a moment after SetForegroundWindow returns; the answer waits for that, this long.
constexpr DWORD kActivationWaitMs = 1000;
constexpr DWORD kActivationPollMs = 5;

HWND ParentOf(HWND window) {
    if ((GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) == 0) {
        return nullptr;
    }
    return GetParent(window);
}

} // namespace

std::vector<WindowHandle> Win32WindowSystem::TopLevelWindows() {
    std::vector<WindowHandle> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<WindowHandle> Win32WindowSystem::DescendantWindows(WindowHandle parent) {
    std::vector<WindowHandle> windows;
    // EnumChildWindows with no parent would list the top-level windows instead.
    if (parent != kNoWindow && ::IsWindow(ToHwnd(parent))) {
        EnumChildWindows(ToHwnd(parent), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    }
    return windows;
}

bool Win32WindowSystem::IsWindow(WindowHandle window) {
    return ::IsWindow(ToHwnd(window)) != FALSE;
}

std::string Win32WindowSystem::ClassName(WindowHandle window) {
    char name[257] = {}; // class names have at most 256 characters
    const int length = GetClassNameA(ToHwnd(window), name, sizeof name);
    return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string Win32WindowSystem::Title(WindowHandle window) {
    // GetWindowTextA cuts a title at its buffer: grow the buffer until the title fits.
    for (std::size_t size = 512;; size *= 4) {
        std::string text(size, '\0');
        const int length = GetWindowTextA(ToHwnd(window), text.data(), static_cast<int>(size));
        if (length <= 0) {
            return {};
        }
        if (static_cast<std::size_t>(length) + 1 < size || size >= (std::size_t{1} << 20)) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
    }
}

bool Win32WindowSystem::WindowRect(WindowHandle window, Rect& out) {
    RECT rect{};
    if (!GetWindowRect(ToHwnd(window), &rect)) {
        return false;
    }
    out = Rect{rect.left, rect.top, rect.right, rect.bottom};
    return true;
}

bool Win32WindowSystem::IsVisible(WindowHandle window) {
    return IsWindowVisible(ToHwnd(window)) != FALSE;
}

bool Win32WindowSystem::IsMinimised(WindowHandle window) {
    return IsIconic(ToHwnd(window)) != FALSE;
}

WindowHandle Win32WindowSystem::Parent(WindowHandle window) {
    return ToWindowHandle(ParentOf(ToHwnd(window)));
}

WindowHandle Win32WindowSystem::DesktopWindow() {
    return ToWindowHandle(GetDesktopWindow());
}

WindowHandle Win32WindowSystem::WindowFromPoint(Point screenPoint) {
    const std::int64_t left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const std::int64_t top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const std::int64_t right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const std::int64_t bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (screenPoint.x < left || screenPoint.x >= right || screenPoint.y < top ||
        screenPoint.y >= bottom) {
        return kNoWindow;
    }
    return ToWindowHandle(::WindowFromPoint(POINT{screenPoint.x, screenPoint.y}));
}

WindowHandle Win32WindowSystem::FindTopLevelWindow(const std::string& className,
                                                   const std::string& title) {
    return ToWindowHandle(FindWindowA(className.c_str(), title.c_str()));
}

WindowHandle Win32WindowSystem::ForegroundWindow() {
    return ToWindowHandle(GetForegroundWindow());
}

bool Win32WindowSystem::SetForegroundWindow(WindowHandle window) {
    const HWND topLevel = GetAncestor(ToHwnd(window), GA_ROOT);
    if (topLevel == nullptr || ::SetForegroundWindow(topLevel) == FALSE) {
        return false;
    }
    const DWORD start = GetTickCount();
    while (GetForegroundWindow() != topLevel) {
        // Refused after all (the system may turn an activation down while the user is busy).
        if (GetTickCount() - start >= kActivationWaitMs || !::IsWindow(topLevel)) {
            return false;
        }
        Sleep(kActivationPollMs);
    }
    return true;
}

bool Win32WindowSystem::BringWindowToTop(WindowHandle window) {
    return ::BringWindowToTop(ToHwnd(window)) != FALSE;
}

bool Win32WindowSystem::SetTopMost(WindowHandle window, bool topMost) {
    return SetWindowPos(ToHwnd(window), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE) != FALSE;
}

bool Win32WindowSystem::ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) {
    return SetWindowPos(ToHwnd(window), nullptr, 0, 0, std::max(width, 0), std::max(height, 0),
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER) != FALSE;
}

bool Win32WindowSystem::MoveWindow(WindowHandle window, const Rect& screenRect) {
    const HWND target = ToHwnd(window);
    if (!::IsWindow(target)) {
        return false;
    }
    // A child is placed in its parent's client coordinates.
    POINT origin{screenRect.left, screenRect.top};
    if (const HWND parent = ParentOf(target);
        parent != nullptr && !ScreenToClient(parent, &origin)) {
        return false;
    }
    return SetWindowPos(target, nullptr, origin.x, origin.y,
                        SizeBetween(screenRect.left, screenRect.right),
                        SizeBetween(screenRect.top, screenRect.bottom),
                        SWP_NOZORDER | SWP_NOOWNERZORDER) != FALSE;
}

bool Win32WindowSystem::ShowWindow(WindowHandle window, ShowCommand command) {
    const HWND target = ToHwnd(window);
    if (!::IsWindow(target)) {
        return false;
    }
    int show = SW_SHOW;
    switch (command) {
    case ShowCommand::Hide:
        show = SW_HIDE;
        break;
    case ShowCommand::Show:
        show = SW_SHOW;
        break;
    case ShowCommand::Minimise:
        show = SW_MINIMIZE;
        break;
    case ShowCommand::Restore:
        show = SW_RESTORE;
        break;
    }
    // ShowWindow's result is the previous visibility, not success.
    ::ShowWindow(target, show);
    return true;
}

} // namespace platform::win32
