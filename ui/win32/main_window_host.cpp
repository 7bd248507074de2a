/*
 * The window is a bare system dialog frame, and the portable dialog behind it holds the state and
 * draws the picture. Run blocks in the modal loop; the procedure finds its runner in the window's
 * user data and passes messages to OnMessage, which turns them into calls on the dialog.
 * Synchronise then carries the dialog's new state back to the window, and the marked areas reach
 * the screen with the next WM_PAINT. shownRect_ remembers the rectangle last agreed between both
 * sides, so a move from either side is not answered with another. The dialog and setup pointers
 * are borrowed and hold only while Run is active.
 */
#include "ui/win32/main_window_host.h"

#include "platform/win32/native_menus.h"
#include "ui/win32/native_dialog_template.h"
#include "ui/win32/window_metrics.h"

#include <algorithm>
#include <windowsx.h>

namespace ui::win32 {

namespace {

// Windows parks a minimised window's rectangle far outside the screen.
constexpr LONG kMinimisedPosition = -32000;

// The icon is loaded without LR_SHARED, so the caller owns the handle and ReleaseIcons has to
// destroy it. The two metric arguments are indexes for GetSystemMetrics, not sizes in pixels.
HICON LoadIconResource(HINSTANCE instance, std::uint32_t id, int sizeMetricX, int sizeMetricY) {
    // A resource id has 16 bits. Without the upper bound the cast to WORD would turn 0x10001 into
    // 1 and load another icon.
    if (id == 0 || id > 0xFFFF) {
        return nullptr;
    }
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(static_cast<WORD>(id)),
                                         IMAGE_ICON, GetSystemMetrics(sizeMetricX),
                                         GetSystemMetrics(sizeMetricY), LR_DEFAULTCOLOR));
}

// The push button that Enter presses: the template's default button.
int DefaultButtonId(const platform::DialogTemplate& dialogTemplate) {
    // The first match in template order wins; other kinds of control are passed over even when
    // marked as default.
    for (const platform::DialogControl& control : dialogTemplate.controls) {
        if (control.kind == platform::ControlKind::PushButton && control.defaultButton) {
            return control.id;
        }
    }
    return platform::kNoControlId;
}

} // namespace

MainWindowRunner::MainWindowRunner(HINSTANCE instance, platform::win32::Win32Timers& timers,
                                   platform::TextService* text)
    : instance_(instance), timers_(timers), text_(text) {}

bool MainWindowRunner::Run(DialogWindow& dialog, const MainWindowSetup& setup) {
    // A runner serves one window at a time, and the dialog must still be uncreated because
    // OnInitDialog creates it with the metrics of the real window.
    if (window_ != nullptr || dialog.IsCreated()) {
        return false;
    }
    dialog_ = &dialog;
    setup_ = &setup;
    const std::vector<DWORD> frame =
        BuildFrameTemplate(dialog.Template(), WS_MINIMIZEBOX | DS_CENTER);
    // Returns after EndDialog has been called and the window destroyed. The runner travels as the
    // parameter that WM_INITDIALOG receives.
    const INT_PTR result =
        DialogBoxIndirectParamA(instance_, reinterpret_cast<const DLGTEMPLATE*>(frame.data()),
                                nullptr, DialogProcedure, reinterpret_cast<LPARAM>(this));
    // The icons are destroyed once the window is gone, since WM_SETICON lent it the handles. This
    // cleanup also runs when the window could not be made.
    timers_.DetachWindow();
    ReleaseIcons();
    window_ = nullptr;
    dialog_ = nullptr;
    setup_ = nullptr;
    // Minus one is the system's sign that the dialog box could not be created; other values come
    // from EndDialog.
    return result != -1;
}

INT_PTR CALLBACK MainWindowRunner::DialogProcedure(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* runner = reinterpret_cast<MainWindowRunner*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
        runner->OnInitDialog(window);
        // The dialog has chosen its focus itself; the window has no native controls.
        return FALSE;
    }
    // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no runner in the user data yet
    // and are left to the system.
    auto* runner = reinterpret_cast<MainWindowRunner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (runner == nullptr || runner->window_ != window) {
        return FALSE;
    }
    if (message == WM_QUERYDRAGICON) {
        // One of the few messages whose answer is the procedure's own return value.
        return reinterpret_cast<INT_PTR>(runner->largeIcon_);
    }
    LRESULT result = 0;
    if (!runner->OnMessage(message, wParam, lParam, result)) {
        return FALSE;
    }
    // A dialog procedure returns just handled or not, so the real answer goes into this slot. It
    // is written last because messages sent while handling this one could overwrite it.
    SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
    return TRUE;
}

void MainWindowRunner::OnInitDialog(HWND window) {
    // Set before anything that can send messages to the window: DialogProcedure ignores messages
    // until the handle matches. Until Create has run, Synchronise and OnWindowMoved return early.
    window_ = window;
    timers_.AttachWindow(window);
    if (setup_->menuBar != nullptr) {
        // The window owns its menu bar and destroys it with itself.
        if (HMENU bar = platform::win32::CreateNativeMenuBar(*setup_->menuBar)) {
            SetMenu(window, bar);
        }
    }
    largeIcon_ = LoadIconResource(instance_, setup_->iconId, SM_CXICON, SM_CYICON);
    smallIcon_ = LoadIconResource(instance_, setup_->iconId, SM_CXSMICON, SM_CYSMICON);
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon_));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));

    // Measured with the menu bar in place, which belongs to the frame.
    DialogMetrics metrics = MeasureDialogWindow(window);
    metrics.text = text_;
    // Both units must be positive, or the measured ones stay. MulDiv rounds to nearest: a unit of
    // 6 at 120 dpi becomes 6 * 120 / 96 = 7.5, hence 8.
    if (setup_->baseUnitXAt96Dpi > 0 && setup_->baseUnitYAt96Dpi > 0) {
        metrics.baseUnitX = MulDiv(setup_->baseUnitXAt96Dpi, metrics.dpiX, USER_DEFAULT_SCREEN_DPI);
        metrics.baseUnitY = MulDiv(setup_->baseUnitYAt96Dpi, metrics.dpiY, USER_DEFAULT_SCREEN_DPI);
    }
    // An empty rectangle at the measured position. The Synchronise below then finds the dialog's
    // rectangle different and gives the window its size.
    shownRect_ = {metrics.position.x, metrics.position.y, metrics.position.x, metrics.position.y};
    dialog_->Create(metrics);
    Synchronise();
}

// True ends the handling with `result` as the answer; false lets the system's dialog handling
// continue, even where the dialog has already been told.
bool MainWindowRunner::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return true;
    case WM_ERASEBKGND:
        // The paint covers the whole client area.
        result = 1;
        return true;
    case WM_TIMER:
        // A WM_TIMER already in the queue survives KillTimer, so an expiry counts only while its
        // timer is still armed.
        if (timers_.IsArmed(static_cast<std::uint32_t>(wParam)) && setup_->timerSink != nullptr) {
            setup_->timerSink->OnTimer(static_cast<std::uint32_t>(wParam));
            Synchronise();
        }
        return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        OnMouse(message, wParam, lParam);
        return true;
    case WM_SETCURSOR:
        // Outside the client area the system picks the cursor, for instance over the frame.
        if (reinterpret_cast<HWND>(wParam) == window_ && LOWORD(lParam) == HTCLIENT) {
            ShowCursor();
            result = TRUE;
            return true;
        }
        return false;
    case WM_ACTIVATE:
        dialog_->SetActive(LOWORD(wParam) != WA_INACTIVE);
        Synchronise();
        // The system's own handling goes on.
        return false;
    case WM_SYSCOMMAND:
        // The dialog hears of the minimise command first; the system then minimises as usual.
        if (wParam == kSysCommandMinimise) {
            dialog_->DeliverSysCommand(kSysCommandMinimise);
            Synchronise();
        }
        return false;
    case WM_CLOSE:
        // Handled here, so the system does not turn the close into an IDCANCEL command. The window
        // stays open unless the dialog ends itself, which Synchronise then notices.
        dialog_->DeliverClose();
        Synchronise();
        return true;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), lParam);
        return true;
    case WM_WINDOWPOSCHANGED:
        OnWindowMoved();
        return false;
    case WM_DESTROY:
        // Done while the window handle is still valid; Run detaches again afterwards.
        timers_.DetachWindow();
        return false;
    default:
        break;
    }
    // Tested after the switch, so a number that has a case above does not reach the handler. Zero
    // means no message and must not match WM_NULL.
    if (setup_->onNotify && setup_->notifyMessage != 0 && message == setup_->notifyMessage) {
        result = static_cast<LRESULT>(setup_->onNotify(wParam, lParam));
        Synchronise();
        return true;
    }
    return false;
}

void MainWindowRunner::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    // The macros keep the sign. With the mouse captured the pointer may be left of or above the
    // client area, giving -1 where LOWORD would give 65535.
    const platform::Point point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const MouseKeys keys{(wParam & MK_LBUTTON) != 0};
    if (message == WM_MOUSEMOVE) {
        dialog_->MouseMove(point, keys);
    } else if (message == WM_LBUTTONDOWN) {
        dialog_->LeftButtonDown(point, keys);
    } else {
        dialog_->LeftButtonUp(point, keys);
    }
    Synchronise();
    // WM_SETCURSOR comes before the move, and not at all during capture, so the cursor is set
    // again here.
    if (message == WM_MOUSEMOVE && dialog_->ClientRect().Contains(point)) {
        // The control under the pointer chose its cursor during the move.
        ShowCursor();
    }
}

void MainWindowRunner::OnCommand(WORD id, LPARAM lParam) {
    if (lParam != 0) {
        return; // the window has no native controls to send commands
    }
    if (id == IDOK) {
        // Enter: the dialog manager presses the default button, as long as it takes clicks.
        const int defaultId = DefaultButtonId(dialog_->Template());
        const ControlWindow* button = dialog_->Control(defaultId);
        // A hidden or disabled default button makes Enter do nothing.
        if (button != nullptr && button->IsVisible() && button->IsEnabled()) {
            dialog_->DeliverCommand(defaultId);
        }
    } else {
        dialog_->DeliverCommand(id);
    }
    Synchronise();
}

void MainWindowRunner::OnWindowMoved() {
    // SetWindowPos reports the host's own move before it returns, and moving_ filters that out.
    if (moving_ || dialog_ == nullptr || !dialog_->IsCreated() || IsIconic(window_)) {
        return;
    }
    RECT outer{};
    if (!GetWindowRect(window_, &outer) || outer.left <= kMinimisedPosition) {
        return;
    }
    // Moved by the user or the system: the dialog follows.
    const platform::Rect rect{outer.left, outer.top, outer.right, outer.bottom};
    if (rect != dialog_->WindowRect()) {
        dialog_->SetWindowRect(rect);
    }
    // Recorded so that the next Synchronise sees no difference and does not move the window again.
    shownRect_ = rect;
}

void MainWindowRunner::ShowCursor() {
    const platform::CursorHandle cursor = dialog_->Cursor();
    SetCursor(cursor != platform::kDefaultCursor ? reinterpret_cast<HCURSOR>(cursor)
                                                 : LoadCursorA(nullptr, IDC_ARROW));
}

void MainWindowRunner::InvalidatePendingParts() {
    const auto invalidate = [this](const platform::Rect& part) {
        const RECT rect{part.left, part.top, part.right, part.bottom};
        InvalidateRect(window_, &rect, FALSE);
    };
    for (const Invalidation& request : dialog_->Invalidations()) {
        invalidate(request.rect);
    }
    for (const platform::DialogControl& item : dialog_->Template().controls) {
        const ControlWindow* control = dialog_->Control(item.id);
        if (control != nullptr && control->IsVisible() && control->NeedsPaint()) {
            invalidate(control->WindowRect());
        }
    }
}

void MainWindowRunner::Synchronise() {
    if (window_ == nullptr || !dialog_->IsCreated()) {
        return;
    }
    // Comes first, as an ended dialog needs no further updates. EndDialog just marks the window
    // for closing, so the current handler still finishes normally.
    if (dialog_->IsEnded()) {
        EndDialog(window_, *dialog_->Result());
        return;
    }
    const platform::Rect& rect = dialog_->WindowRect();
    if (rect != shownRect_ && !IsIconic(window_)) {
        moving_ = true;
        SetWindowPos(window_, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        moving_ = false;
        shownRect_ = rect;
    }
    // Capture follows the dialog's holder, and it is released only if this window has it, so
    // another window's capture is left alone.
    if (dialog_->CaptureHolder() != nullptr) {
        if (GetCapture() != window_) {
            SetCapture(window_);
        }
    } else if (GetCapture() == window_) {
        ReleaseCapture();
    }
    InvalidatePendingParts();
}

void MainWindowRunner::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    if (dc == nullptr) {
        return;
    }
    if (IsIconic(window_)) {
        // Minimised, the client area shows the application icon in its middle.
        RECT client{};
        GetClientRect(window_, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        if (largeIcon_ != nullptr) {
            // The added 1 rounds an odd remainder up: in a client area 37 wide, a 32 pixel icon
            // starts at (37 - 32 + 1) / 2 = 3.
            DrawIcon(dc, (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2,
                     (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2, largeIcon_);
        }
    } else {
        dialog_->UpdateWindowAndControls();
        dialog_->ComposePicture(composed_);
        const RECT& part = paint.rcPaint;
        // The area to draw is cut to the picture's size; what then has no width or height is
        // skipped, which also keeps the unsigned casts below from wrapping.
        const LONG width = std::min<LONG>(part.right, static_cast<LONG>(composed_.Width()));
        const LONG height = std::min<LONG>(part.bottom, static_cast<LONG>(composed_.Height()));
        if (composed_.IsValid() && part.left < width && part.top < height) {
            // The picture's block starts with the header a device-independent bitmap needs; its
            // rows run bottom-up, so the source rectangle is counted from the last row.
            const std::span<const std::uint8_t> block = composed_.Block();
            // With a picture 200 rows high and a part from 50 to 120, the source starts 200 - 120
            // = 80 rows above the bottom and spans 70 rows, which are rows 50 to 119 from the top.
            SetDIBitsToDevice(dc, part.left, part.top, static_cast<DWORD>(width - part.left),
                              static_cast<DWORD>(height - part.top), part.left,
                              static_cast<int>(composed_.Height()) - height, 0, composed_.Height(),
                              composed_.Pixels().data(),
                              reinterpret_cast<const BITMAPINFO*>(block.data()), DIB_RGB_COLORS);
        }
    }
    EndPaint(window_, &paint);
}

void MainWindowRunner::ReleaseIcons() {
    // Clearing each handle after destroying it lets the same runner start again without stale
    // icons.
    for (HICON* icon : {&largeIcon_, &smallIcon_}) {
        if (*icon != nullptr) {
            DestroyIcon(*icon);
            *icon = nullptr;
        }
    }
}

} // namespace ui::win32
