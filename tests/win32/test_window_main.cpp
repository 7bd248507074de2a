// The test window program: a plain Win32 window of our own that the real-platform tests capture
// and click. It paints the test picture into its client area (its child paints its part of the
// same picture) and appends what it receives to a log file, one line per event, with the file
// closed after each line so that the test can read it at any time:
//
//   painted                     the main window has painted its client area
//   button down|up B X Y        mouse button B (0 left, 1 right, 2 middle) at client point X, Y
//                               of the main window, also when the child received it
//   key down|up VK              a key, by its virtual-key code
//
// Usage: tolvin_test_window.exe LOGFILE TITLE

#include "tests/win32/test_picture.h"

#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>
#include <windowsx.h>

namespace {

// The log file's path lives in WinMain; the main window keeps a pointer to it in its user data
// (set at WM_NCCREATE), and the child reaches it through its parent.
void AppendLog(HWND window, const std::string& line) {
    const auto* logPath = reinterpret_cast<const std::string*>(
        GetWindowLongPtrA(GetAncestor(window, GA_ROOT), GWLP_USERDATA));
    if (logPath == nullptr) {
        return;
    }
    const HANDLE file = CreateFileA(logPath->c_str(), FILE_APPEND_DATA,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

// Paints the test picture of the window's client area, whose top-left corner shows the
// picture's point `origin`.
void PaintPicture(HWND window, platform::Point origin) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const platform::Bitmap picture =
        win32test::TestPicture(origin.x, origin.y, client.right, client.bottom);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height; // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // 0x00BBGGRR to the DIB's blue, green, red, unused bytes.
    std::vector<std::uint32_t> pixels(picture.pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const platform::Colour colour = picture.pixels[i];
        pixels[i] = (std::uint32_t{platform::RedOf(colour)} << 16) |
                    (std::uint32_t{platform::GreenOf(colour)} << 8) | platform::BlueOf(colour);
    }
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture.width),
                      static_cast<DWORD>(picture.height), 0, 0, 0,
                      static_cast<UINT>(picture.height), pixels.data(), &info, DIB_RGB_COLORS);
    EndPaint(window, &paint);
}

// The mouse button a message is about, or -1 for other messages.
int ButtonOf(UINT message, bool& down) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        down = true;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        down = false;
        break;
    default:
        return -1;
    }
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
        return 0;
    }
    return message == WM_RBUTTONDOWN || message == WM_RBUTTONUP ? 1 : 2;
}

// Logs a button message received by `window` in the main window's client coordinates.
bool LogButton(HWND window, UINT message, LPARAM lParam) {
    bool down = false;
    const int button = ButtonOf(message, down);
    if (button < 0) {
        return false;
    }
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const HWND parent = GetParent(window);
    if (parent != nullptr) {
        MapWindowPoints(window, parent, &point, 1);
    }
    AppendLog(window, std::string("button ") + (down ? "down " : "up ") + std::to_string(button) +
                          " " + std::to_string(point.x) + " " + std::to_string(point.y));
    return true;
}

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintPicture(window,
                     platform::Point{win32test::kChildRect.left, win32test::kChildRect.top});
        return 0;
    }
    if (message == WM_ERASEBKGND) {
        return 1;
    }
    if (LogButton(window, message, lParam)) {
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrA(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
        PaintPicture(window, platform::Point{0, 0});
        AppendLog(window, "painted");
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_KEYDOWN:
    case WM_KEYUP:
        AppendLog(window, std::string("key ") + (message == WM_KEYDOWN ? "down " : "up ") +
                              std::to_string(wParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        if (LogButton(window, message, lParam)) {
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool RegisterWindowClass(const char* name, WNDPROC procedure, HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass) != 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc != 3) {
        return 2;
    }
    std::string logPath = __argv[1];
    const char* title = __argv[2];
    if (!RegisterWindowClass(win32test::kWindowClass, MainProc, instance) ||
        !RegisterWindowClass(win32test::kChildClass, ChildProc, instance)) {
        return 1;
    }
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{0, 0, win32test::kClientWidth, win32test::kClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window =
        CreateWindowExA(0, win32test::kWindowClass, title, style, win32test::kRequestedPosition.x,
                        win32test::kRequestedPosition.y, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, instance, &logPath);
    if (window == nullptr) {
        return 1;
    }
    const platform::Rect& child = win32test::kChildRect;
    CreateWindowExA(0, win32test::kChildClass, "", WS_CHILD | WS_VISIBLE, child.left, child.top,
                    child.Width(), child.Height(), window, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    UpdateWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
