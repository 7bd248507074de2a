#include "hosts/win32/practice_host_window.h"

#include "game/layout.h"
#include "hosts/browser_frame/browser_frame.h"
#include "hosts/browser_frame/browser_zoom.h"
#include "hosts/win32/host_title.h"
#include "platform/bitmap.h"

#include <string>
#include <utility>
#include <windowsx.h>

namespace game {

namespace {

constexpr char kFrameClass[] = "Chrome_WidgetWin_1";
constexpr char kPageClass[] = "Chrome_RenderWidgetHostHWND";
constexpr char kTabLabel[] = "Tumbra Quarn - Practice Game";
constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kClockPeriodMs = 40;

// A picture of the window's client size, for the painters to fill.
platform::Bitmap ClientPicture(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    platform::Bitmap picture;
    picture.width = client.right;
    picture.height = client.bottom;
    if (!picture.IsEmpty()) {
        picture.pixels.assign(
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), 0);
    }
    return picture;
}

// Puts the picture (0x00BBGGRR, rows top-down) at the top-left of the device context.
void Blit(HDC dc, const platform::Bitmap& picture) {
    if (picture.IsEmpty()) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height; // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // A 32-bit DIB holds blue, green, red and an unused byte: 0x00RRGGBB.
    std::vector<std::uint32_t> dib(picture.pixels.size());
    for (std::size_t i = 0; i < dib.size(); ++i) {
        const platform::Colour colour = picture.pixels[i];
        dib[i] = (std::uint32_t{platform::RedOf(colour)} << 16) |
                 (std::uint32_t{platform::GreenOf(colour)} << 8) | platform::BlueOf(colour);
    }
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture.width),
                      static_cast<DWORD>(picture.height), 0, 0, 0,
                      static_cast<UINT>(picture.height), dib.data(), &info, DIB_RGB_COLORS);
}

bool ControlHeld() {
    return GetKeyState(VK_CONTROL) < 0;
}

} // namespace

PracticeHostWindow::PracticeHostWindow(std::uint64_t seed, int spinsPerGame)
    : game_(seed, spinsPerGame), picture_(static_cast<std::size_t>(kContentWidth) * kContentHeight),
      zoom_(kDefaultZoom) {
    game_.Render(picture_.data());
    digest_ = FrameDigest(picture_);
}

bool PracticeHostWindow::Open(HINSTANCE instance, int showCommand) {
    WNDCLASSEXA frameClass{};
    frameClass.cbSize = sizeof frameClass;
    frameClass.style = CS_HREDRAW | CS_VREDRAW;
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = instance;
    frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    frameClass.lpszClassName = kFrameClass;
    WNDCLASSEXA pageClass = frameClass;
    pageClass.style = 0;
    pageClass.lpfnWndProc = PageProc;
    pageClass.lpszClassName = kPageClass;
    if (RegisterClassExA(&frameClass) == 0 || RegisterClassExA(&pageClass) == 0) {
        return false;
    }

    // The outer size whose client area holds the browser's parts around a page of 848 x 600.
    RECT outer{0, 0, kContentWidth + 2 * kBrowserFrameBorder,
               kContentHeight + kBrowserToolbarHeight + kBrowserFrameBorder};
    AdjustWindowRectEx(&outer, kFrameStyle, FALSE, 0);
    lastTick_ = GetTickCount();
    title_ = HostTitle(static_cast<int>(game_.CurrentScreen()), zoom_, digest_);
    frame_ = CreateWindowExA(0, kFrameClass, title_.c_str(), kFrameStyle, CW_USEDEFAULT,
                             CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                             nullptr, nullptr, instance, this);
    if (frame_ == nullptr) {
        return false;
    }
    page_ = CreateWindowExA(0, kPageClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame_, nullptr,
                            instance, this);
    if (page_ == nullptr) {
        DestroyWindow(frame_);
        return false;
    }
    LayOutPage();
    ShowWindow(frame_, showCommand);
    UpdateWindow(frame_);
    SetTimer(frame_, kClockTimer, kClockPeriodMs, nullptr);
    return true;
}

LRESULT CALLBACK PracticeHostWindow::FrameProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    auto* host = reinterpret_cast<PracticeHostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return host != nullptr ? host->OnFrameMessage(window, message, wParam, lParam)
                           : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK PracticeHostWindow::PageProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    auto* host = reinterpret_cast<PracticeHostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return host != nullptr ? host->OnPageMessage(window, message, wParam, lParam)
                           : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT PracticeHostWindow::OnFrameMessage(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        LayOutPage();
        return 0;
    case WM_PAINT:
        PaintFrame(window);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the painter covers everything
    case WM_TIMER:
        if (wParam == kClockTimer) {
            Update();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (OnKey(wParam)) {
            return 0;
        }
        break;
    case WM_DESTROY:
        KillTimer(window, kClockTimer);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT PracticeHostWindow::OnPageMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    int x = -1;
    int y = -1;
    switch (message) {
    case WM_PAINT:
        PaintPage(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        if (!trackingLeave_) {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
            trackingLeave_ = TrackMouseEvent(&track) != FALSE;
        }
        CatchUp();
        if (!GamePointAt(lParam, x, y)) {
            x = y = -1;
        }
        game_.MovePointer(x, y);
        Update();
        return 0;
    case WM_MOUSELEAVE:
        trackingLeave_ = false;
        CatchUp();
        game_.MovePointer(-1, -1);
        Update();
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(window);
        pressedOnGame_ = GamePointAt(lParam, x, y);
        return 0;
    case WM_LBUTTONUP: {
        // A click is a press and a release of the primary button, both on the game. Releasing
        // the capture reports WM_CAPTURECHANGED, which forgets the press: look first.
        const bool click = pressedOnGame_ && GamePointAt(lParam, x, y);
        ReleaseCapture();
        pressedOnGame_ = false;
        if (click) {
            CatchUp();
            game_.Click(x, y);
            Update();
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        pressedOnGame_ = false;
        return 0;
    case WM_KEYDOWN:
        if (OnKey(wParam)) {
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void PracticeHostWindow::CatchUp() {
    const DWORD now = GetTickCount();
    game_.Advance(now - lastTick_);
    lastTick_ = now;
}

void PracticeHostWindow::Update() {
    CatchUp();
    std::vector<std::uint32_t> next(picture_.size());
    game_.Render(next.data());
    if (next != picture_) {
        picture_.swap(next);
        digest_ = FrameDigest(picture_);
        InvalidateRect(page_, nullptr, FALSE);
    }
    std::string title = HostTitle(static_cast<int>(game_.CurrentScreen()), zoom_, digest_);
    if (title != title_) {
        title_ = std::move(title);
        SetWindowTextA(frame_, title_.c_str());
    }
}

void PracticeHostWindow::PaintFrame(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    platform::Bitmap picture = ClientPicture(window);
    DrawBrowserFrame(picture, kTabLabel, zoom_);
    Blit(dc, picture);
    EndPaint(window, &paint);
}

void PracticeHostWindow::PaintPage(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    platform::Bitmap picture = ClientPicture(window);
    DrawZoomedPage(picture_, kContentWidth, kContentHeight, zoom_, kBrowserPageBackground, picture);
    Blit(dc, picture);
    EndPaint(window, &paint);
}

void PracticeHostWindow::LayOutPage() {
    if (frame_ == nullptr || page_ == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(frame_, &client);
    const platform::Rect area = BrowserContentArea(client.right, client.bottom);
    MoveWindow(page_, area.left, area.top, area.Width(), area.Height(), TRUE);
}

bool PracticeHostWindow::OnKey(WPARAM virtualKey) {
    if (!ControlHeld()) {
        return false;
    }
    int zoom = zoom_;
    switch (virtualKey) {
    case VK_OEM_PLUS:
    case VK_ADD:
        zoom = ZoomIn(zoom_);
        break;
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
        zoom = ZoomOut(zoom_);
        break;
    case '0':
    case VK_NUMPAD0:
        zoom = kDefaultZoom;
        break;
    default:
        return false;
    }
    if (zoom != zoom_) {
        zoom_ = zoom;
        // The toolbar shows the zoom; the page shows the game at it.
        InvalidateRect(frame_, nullptr, FALSE);
        InvalidateRect(page_, nullptr, FALSE);
        Update();
    }
    return true;
}

bool PracticeHostWindow::GamePointAt(LPARAM pagePoint, int& x, int& y) const {
    platform::Point game;
    if (!PagePointAt({GET_X_LPARAM(pagePoint), GET_Y_LPARAM(pagePoint)}, zoom_, kContentWidth,
                     kContentHeight, game)) {
        return false;
    }
    x = game.x;
    y = game.y;
    return true;
}

} // namespace game
