/*
 * A portable dialog is shown in a modeless window of its own: the dialog's composed picture fills
 * the client area, and real EDIT controls lie over its edit fields. Open creates the window and
 * Show sizes it, adds the edits and displays it; afterwards WindowProc passes messages to Handle
 * and, once the outermost one is done, destroys the window or calls Synchronise. The window owns
 * the form, and depth_ counts the calls still using it so that it is freed only when none is left.
 * Typed text flows from the edits to the dialog's controls before clicks, keys and closing are
 * delivered.
 */
#include "ui/win32/native_form_window.h"

#include "ui/win32/native_text.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdint>
#include <span>
#include <string>
#include <windowsx.h>

namespace ui::win32 {

namespace {

// An edit field at least this many dialog units high takes several lines.
constexpr int kMultiLineEditHeight = 16;

// WS_CLIPCHILDREN keeps the picture, which is drawn over the whole client area, from covering the
// native edits. Show measures the frame with these same styles, so creation and measurement must
// stay in step.
DWORD FormStyle(const platform::DialogTemplate& dialog) {
    return WS_POPUP | WS_CLIPCHILDREN | (dialog.titleBar ? WS_CAPTION : WS_BORDER) |
           (dialog.systemMenu ? WS_SYSMENU : 0);
}

DWORD FormExStyle(const platform::DialogTemplate& dialog) {
    return WS_EX_APPWINDOW | (dialog.modalFrame ? WS_EX_DLGMODALFRAME : 0);
}

// The template's font at the screen's resolution.
HFONT CreateTemplateFont(const platform::DialogTemplate& dialog, int dpiY) {
    // A negative height asks for the character height without internal leading. 8 points at 96 dpi
    // give 8 * 96 / 72 = 10.67, rounded to 11 and passed as -11.
    return CreateFontW(-MulDiv(dialog.fontPointSize, dpiY, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       WideFromUtf8(dialog.fontName).c_str());
}

// What the system tells a dialog about the screen: the font's base units as the dialog manager
// reckons them (the letters' average width, rounded; the font's height), the resolution and the
// frame of a window of `style`.
DialogMetrics SystemMetrics(HFONT font, DWORD style, DWORD exStyle) {
    // Whatever cannot be measured keeps the default that DialogMetrics starts with.
    DialogMetrics metrics;
    const HDC screen = GetDC(nullptr);
    if (screen != nullptr) {
        metrics.dpiX = GetDeviceCaps(screen, LOGPIXELSX);
        metrics.dpiY = GetDeviceCaps(screen, LOGPIXELSY);
        const HGDIOBJ previous = SelectObject(screen, font);
        TEXTMETRICW text{};
        SIZE letters{};
        static constexpr wchar_t kLetters[] =
            L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        if (font != nullptr && GetTextMetricsW(screen, &text) != FALSE &&
            GetTextExtentPoint32W(screen, kLetters, 52, &letters) != FALSE) {
            // Halving after adding 1 rounds the average of the 52 letters: a total width of 338
            // gives 338 / 26 = 13, then (13 + 1) / 2 = 7 for an average of 6.5.
            metrics.baseUnitX = (letters.cx / 26 + 1) / 2;
            metrics.baseUnitY = text.tmHeight;
        }
        // The old font goes back before the screen's context is released; the template font stays
        // with the caller.
        SelectObject(screen, previous);
        ReleaseDC(nullptr, screen);
    }
    RECT frame{0, 0, 0, 0};
    // Growing an empty rectangle leaves just the frame, with left and top negative. A result of
    // {-3, -29, 3, 3} becomes the thicknesses 3, 29, 3 and 3.
    if (AdjustWindowRectEx(&frame, style, FALSE, exStyle) != FALSE) {
        metrics.frame = {-frame.left, -frame.top, frame.right, frame.bottom};
    }
    return metrics;
}

// An edit control ignores Escape; the form takes it, after the control's message is done.
LRESULT CALLBACK PassEscapeToForm(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR /*id*/, DWORD_PTR /*data*/) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        // Posted rather than sent, because the form may close on Escape and destroy this edit,
        // which must not happen inside the edit's own procedure.
        PostMessageW(GetParent(edit), WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // The last message the edit gets, so the subclass is taken off here. The procedure and id
        // must be those given to SetWindowSubclass.
        RemoveWindowSubclass(edit, &PassEscapeToForm, 0);
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

HCURSOR CursorOf(platform::CursorHandle cursor) {
    return cursor == platform::kDefaultCursor ? LoadCursorA(nullptr, IDC_ARROW)
                                              : reinterpret_cast<HCURSOR>(cursor);
}

} // namespace

NativeFormWindow::NativeFormWindow(std::unique_ptr<DialogWindow> dialog,
                                   std::shared_ptr<Registry> registry)
    : dialog_(std::move(dialog)), registry_(std::move(registry)) {
    // The registry lists the forms that exist, from construction to destruction. It is shared, so
    // it stays valid for as long as a form needs it.
    registry_->insert(this);
}

NativeFormWindow::~NativeFormWindow() {
    registry_->erase(this);
    // The edits borrow this font. They are gone by now, since child windows are destroyed before
    // the parent's WM_NCDESTROY.
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

bool NativeFormWindow::RegisterFormClass(HINSTANCE instance, const std::wstring& className) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // A class of that name is reused only if it runs this procedure. With another one the form
    // pointer passed at creation would not be taken up.
    if (GetClassInfoExW(instance, className.c_str(), &existing) != FALSE) {
        return existing.lpfnWndProc == &NativeFormWindow::WindowProc;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &NativeFormWindow::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className.c_str();
    return RegisterClassExW(&windowClass) != 0;
}

NativeFormWindow* NativeFormWindow::Open(HINSTANCE instance, std::unique_ptr<DialogWindow> dialog,
                                         std::string_view className, platform::TextService* text,
                                         std::shared_ptr<Registry> registry) {
    const std::wstring wideClass = WideFromUtf8(className);
    // On refusal the dialog is freed with the parameter that owns it.
    if (dialog == nullptr || dialog->IsCreated() || registry == nullptr || wideClass.empty() ||
        !RegisterFormClass(instance, wideClass)) {
        return nullptr;
    }
    const platform::DialogTemplate& dialogTemplate = dialog->Template();
    // A second reference to the registry, needed because the first moves into the form, which may
    // already be freed when the failure branch looks it up.
    const std::shared_ptr<Registry> forms = registry;
    auto* form = new NativeFormWindow(std::move(dialog), std::move(registry));
    // The window owns the form from WM_NCCREATE on; a window that failed after that freed it.
    const HWND window =
        CreateWindowExW(FormExStyle(dialogTemplate), wideClass.c_str(),
                        WideFromUtf8(dialogTemplate.caption).c_str(), FormStyle(dialogTemplate), 0,
                        0, 0, 0, nullptr, nullptr, instance, form);
    if (window == nullptr) {
        // Compares the pointer without following it. If the form is still listed, the window
        // failed before taking ownership and it is deleted here; otherwise WM_NCDESTROY has
        // already freed it.
        if (forms->count(form) != 0) {
            delete form;
        }
        return nullptr;
    }
    if (!form->Show(text)) {
        // Destroying the window also frees the form, so `form` must not be used after this.
        DestroyWindow(window);
        return nullptr;
    }
    return form;
}

bool NativeFormWindow::Show(platform::TextService* text) {
    const platform::DialogTemplate& dialogTemplate = dialog_->Template();
    const HDC screen = GetDC(nullptr);
    const int dpiY = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    font_ = CreateTemplateFont(dialogTemplate, dpiY);
    DialogMetrics metrics =
        SystemMetrics(font_, FormStyle(dialogTemplate), FormExStyle(dialogTemplate));
    metrics.text = text;
    // The dialog's initialisation may read its window's handle.
    metrics.handle = reinterpret_cast<platform::WindowHandle>(window_);
    // Held through the whole setup. A message that MoveWindow sends then raises the depth from 1
    // to 2 and back to 1, so WindowProc neither synchronises a half-built form nor frees it under
    // this method.
    ++depth_;
    dialog_->Create(metrics);

    RECT workArea{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // If this call fails, the rectangle keeps the full screen set above.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const platform::Rect& rect = dialog_->WindowRect();
    // Centred, but not beyond the left edge: in a work area 1000 wide, a dialog of 1200 would
    // start at -100 and is moved to 0. The top works the same way.
    const int left = std::max<int>(
        workArea.left, workArea.left + (workArea.right - workArea.left - rect.Width()) / 2);
    const int top = std::max<int>(
        workArea.top, workArea.top + (workArea.bottom - workArea.top - rect.Height()) / 2);
    // The dialog learns its place first and shownRect_ copies it, so the first Synchronise finds
    // nothing to move.
    dialog_->SetWindowRect({left, top, left + rect.Width(), top + rect.Height()});
    shownRect_ = dialog_->WindowRect();
    MoveWindow(window_, shownRect_.left, shownRect_.top, shownRect_.Width(), shownRect_.Height(),
               FALSE);
    // Needs the created controls for their text and pixel rectangles, and font_ for the lettering.
    AddNativeEdits();
    --depth_;
    // The dialog may end during its own initialisation; the window is then destroyed without
    // having been shown.
    if (dialog_->IsEnded()) {
        return false;
    }
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    if (!edits_.empty()) {
        SetFocus(edits_.front().first);
    }
    return true;
}

void NativeFormWindow::AddNativeEdits() {
    const HINSTANCE instance =
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    for (const platform::DialogControl& item : dialog_->Template().controls) {
        ControlWindow* control = dialog_->Control(item.id);
        if (item.kind != platform::ControlKind::Edit || control == nullptr ||
            !control->IsVisible()) {
            continue;
        }
        // Measured in the template's dialog units, not pixels: a field 14 high takes one line, one
        // of 16 several. ES_WANTRETURN then makes Enter start a new line.
        const bool multiLine = item.rect.height >= kMultiLineEditHeight;
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (item.border ? WS_BORDER : 0) |
                            (multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL
                                       : ES_AUTOHSCROLL);
        const platform::Rect& place = control->WindowRect();
        const HWND edit = CreateWindowExW(
            0, L"EDIT", WideFromUtf8(control->Text()).c_str(), style, place.left, place.top,
            place.Width(), place.Height(), window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        if (edit != nullptr) {
            SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
            SetWindowSubclass(edit, &PassEscapeToForm, 0, 0);
            // Kept in template order, so Show can focus the first field, and paired with the id by
            // which PullEditTexts finds the portable control.
            edits_.emplace_back(edit, item.id);
        }
    }
}

void NativeFormWindow::Close() {
    if (window_ != nullptr) {
        // May free this object before returning, so nothing may follow that touches a member.
        // Inside a running handler the form lives on until the outermost one returns.
        DestroyWindow(window_);
    }
}

LRESULT CALLBACK NativeFormWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<NativeFormWindow*>(
            reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set at once, so code handling messages during creation already has the handle.
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<NativeFormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages can arrive before WM_NCCREATE has stored the form; they get the default handling.
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // The link is cut before the form can be freed, so a later lookup finds null instead of a
        // dead pointer.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
        // A handler further up still uses the form; the outermost one frees it.
        if (form->depth_ == 0) {
            delete form;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    ++form->depth_;
    const LRESULT result = form->Handle(message, wParam, lParam);
    // If a click handler at depth 1 closes the window, WM_NCDESTROY sees that depth and only
    // clears window_; back here the depth falls to 0 and the form is deleted. The answer is in a
    // local variable, so returning it needs no form.
    if (--form->depth_ == 0) {
        if (form->window_ == nullptr) {
            delete form;
        } else if (form->dialog_->IsEnded()) {
            DestroyWindow(window); // frees the form
        } else if (form->dialog_->IsCreated()) {
            form->Synchronise();
        }
    }
    return result;
}

LRESULT NativeFormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Decoded for all messages but meaningful only for the mouse ones. The coordinates are signed,
    // as a captured pointer can be left of or above the client area.
    const MouseKeys keys{(wParam & MK_LBUTTON) != 0};
    const platform::Point point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers the whole client area
    case WM_MOUSEMOVE:
        dialog_->MouseMove(point, keys);
        // WM_SETCURSOR is not sent while the mouse is captured, so each move sets the cursor
        // itself.
        SetCursor(CursorOf(dialog_->Cursor()));
        return 0;
    case WM_LBUTTONDOWN:
        // Taken over before the click, so a command it sets off reads what the user has typed.
        PullEditTexts();
        dialog_->LeftButtonDown(point, keys);
        return 0;
    case WM_LBUTTONUP:
        PullEditTexts();
        dialog_->LeftButtonUp(point, keys);
        return 0;
    case WM_SETCURSOR:
        // An edit passes its WM_SETCURSOR to the parent with its own handle in wParam. That goes
        // to the default handling, and the edit keeps its text cursor.
        if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window_) {
            SetCursor(CursorOf(dialog_->Cursor()));
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        dialog_->SetActive(LOWORD(wParam) != WA_INACTIVE);
        break;
    case WM_CLOSE:
        PullEditTexts();
        dialog_->DeliverClose();
        return 0;
    case WM_KEYDOWN:
        PullEditTexts();
        OnKey(wParam);
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE) {
            PullEditTexts();
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void NativeFormWindow::PullEditTexts() {
    // One way only: an edit gets the control's text when it is created, and a later SetText by the
    // dialog does not reach it. The next pull would put the edit's text back over it.
    for (const auto& [edit, id] : edits_) {
        ControlWindow* control = dialog_->Control(id);
        if (control == nullptr) {
            continue;
        }
        const std::string text = WindowTextUtf8(edit);
        if (control->Text() != text) {
            control->SetText(text);
        }
    }
}

void NativeFormWindow::OnKey(WPARAM key) {
    if (key == VK_ESCAPE) {
        dialog_->DeliverCommand(kIdCancel);
    } else if (key == VK_RETURN) {
        // The first default control in the template gets the command; without one Enter does
        // nothing.
        for (const platform::DialogControl& control : dialog_->Template().controls) {
            if (control.defaultButton) {
                dialog_->DeliverCommand(control.id);
                return;
            }
        }
    }
}

void NativeFormWindow::Paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    if (dc == nullptr) {
        return;
    }
    dialog_->UpdateWindowAndControls();
    const screen::CxImage picture = dialog_->ComposedPicture();
    if (picture.IsValid()) {
        const std::span<const std::uint8_t> block = picture.Block();
        // A copy of what is on screen, header included, for Synchronise to compare with.
        shownPicture_.assign(block.begin(), block.end());
        // The pixels are the tail of the block, so the size difference is their offset: a block of
        // 30040 bytes with 30000 bytes of pixels has them at 40.
        SetDIBitsToDevice(dc, 0, 0, picture.Width(), picture.Height(), 0, 0, 0, picture.Height(),
                          shownPicture_.data() + (block.size() - picture.Pixels().size()),
                          reinterpret_cast<const BITMAPINFO*>(shownPicture_.data()),
                          DIB_RGB_COLORS);
    }
    EndPaint(window_, &paint);
}

void NativeFormWindow::Synchronise() {
    const bool captured = dialog_->CaptureHolder() != nullptr;
    if (captured && GetCapture() != window_) {
        SetCapture(window_);
    } else if (!captured && GetCapture() == window_) {
        ReleaseCapture();
    }
    if (dialog_->WindowRect() != shownRect_) {
        // Updated before the move, because MoveWindow sends messages that lead back into
        // Synchronise at depth 0; with the old value each would start another move.
        shownRect_ = dialog_->WindowRect();
        MoveWindow(window_, shownRect_.left, shownRect_.top, shownRect_.Width(),
                   shownRect_.Height(), TRUE);
    }
    // Only a picture that changed is shown again.
    dialog_->UpdateWindowAndControls();
    const screen::CxImage picture = dialog_->ComposedPicture();
    const std::span<const std::uint8_t> block = picture.Block();
    // The lengths are compared too, so before the first paint, with nothing remembered, a picture
    // counts as changed. WM_PAINT composes afresh and stores the new copy.
    if (!std::equal(block.begin(), block.end(), shownPicture_.begin(), shownPicture_.end())) {
        InvalidateRect(window_, nullptr, FALSE);
    }
}

} // namespace ui::win32
