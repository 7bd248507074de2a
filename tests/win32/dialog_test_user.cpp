/*
 * Plays the part of a person in front of the dialogs, by injecting system-wide mouse and keyboard
 * events with SendInput from a thread of its own. RunWithUser ties it together: the calling thread
 * shows the dialog while the second thread looks for it, runs the script and then cleans up. The
 * dialog thread's id is the state both sides depend on, so it must be set before any action is
 * synchronised. Each action ends with a round trip to that thread.
 */
#include "tests/win32/dialog_test_user.h"

#include "platform/normalised_coordinates.h"
#include "tests/win32/test_window_process.h"

#include <thread>
#include <vector>

namespace win32test {

namespace {

bool SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return SendInput(1, &input, sizeof input) == 1;
}

bool SendKey(WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    return SendInput(1, &input, sizeof input) == 1;
}

struct DialogSearch {
    std::wstring caption;
    HWND found = nullptr;
};

// Returning FALSE ends the enumeration, so the first match wins. An empty caption in the search
// matches any visible dialog of the thread.
BOOL CALLBACK FindDialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DialogSearch*>(data);
    wchar_t className[16] = {};
    wchar_t caption[256] = {};
    GetClassNameW(window, className, 16);
    // Not GetWindowText: it would send a message to the dialogs' thread, which may be waiting
    // for this one.
    InternalGetWindowText(window, caption, 256);
    if (IsWindowVisible(window) != FALSE && std::wstring(className) == L"#32770" &&
        (search->caption.empty() || search->caption == caption)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND ThreadDialog(DWORD thread, const std::wstring& caption) {
    DialogSearch search{caption};
    EnumThreadWindows(thread, &FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

platform::Point DialogTestUser::Middle(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// WM_NULL does nothing in the dialog, but the call returns only once its thread has answered or 5
// seconds have passed. With no visible dialog there is nothing to wait for.
void DialogTestUser::SyncWithDialogs() const {
    if (const HWND dialog = ThreadDialog(dialogThread_, L"")) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
    }
}

bool DialogTestUser::MoveTo(platform::Point screen) {
    const LONG dx = platform::NormalisedFromPixel(screen.x, GetSystemMetrics(SM_CXSCREEN));
    const LONG dy = platform::NormalisedFromPixel(screen.y, GetSystemMetrics(SM_CYSCREEN));
    if (!SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy)) {
        return false;
    }
    // The pixel must match exactly, so the conversion to normalised coordinates has to lead back
    // to the same pixel.
    const bool arrived = WaitUntil([&] {
        POINT cursor{};
        return GetCursorPos(&cursor) != FALSE && cursor.x == screen.x && cursor.y == screen.y;
    });
    // Under wine the window under the pointer also hears of the move from the X server; let it
    // catch up before anything else is sent.
    SyncWithDialogs();
    return arrived;
}

bool DialogTestUser::PressAndRelease() {
    const bool sent = SendMouse(MOUSEEVENTF_LEFTDOWN) && SendMouse(MOUSEEVENTF_LEFTUP);
    SyncWithDialogs();
    return sent;
}

bool DialogTestUser::Click(HWND window) {
    return MoveTo(Middle(window)) && PressAndRelease();
}

bool DialogTestUser::PressKey(WORD virtualKey) {
    const bool sent = SendKey(virtualKey, 0) && SendKey(virtualKey, KEYEVENTF_KEYUP);
    SyncWithDialogs();
    return sent;
}

// Each UTF-16 unit becomes a press and a release carried in wScan, so "ab" gives four events. They
// go in one SendInput call, which keeps other input from slipping in between. Empty text counts as
// sent, since 0 equals 0.
bool DialogTestUser::Type(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (const wchar_t c : text) {
        for (const DWORD flags :
             {DWORD{KEYEVENTF_UNICODE}, DWORD{KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            input.ki.dwFlags = flags;
            inputs.push_back(input);
        }
    }
    const bool sent =
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
    SyncWithDialogs();
    return sent;
}

HWND WaitForThreadDialog(DWORD thread, const std::string& caption,
                         std::chrono::milliseconds timeout) {
    // Widens char by char, so only an ASCII caption is sure to match.
    const std::wstring wide(caption.begin(), caption.end());
    HWND dialog = nullptr;
    WaitUntil([&] { return (dialog = ThreadDialog(thread, wide)) != nullptr; }, timeout);
    return dialog;
}

bool RunWithUser(const std::function<bool()>& run, const std::string& caption,
                 const std::function<void(DialogTestUser&, HWND)>& script) {
    const DWORD dialogThread = GetCurrentThreadId();
    std::thread user([&] {
        DialogTestUser person;
        person.SetDialogThread(dialogThread);
        const HWND dialog = WaitForThreadDialog(dialogThread, caption);
        script(person, dialog);
        // Whatever is still open on the dialogs' thread is cancelled.
        if (!WaitUntil([&] { return ThreadDialog(dialogThread, L"") == nullptr; },
                       std::chrono::seconds(2))) {
            // Dialogs can be stacked, such as a message box over its owner, so each attempt looks
            // afresh for one that is open and waits for its window to go.
            for (int attempt = 0; attempt < 3; ++attempt) {
                const HWND open = ThreadDialog(dialogThread, L"");
                if (open == nullptr) {
                    break;
                }
                // Posted, not sent, so that this thread does not get stuck inside the dialog's own
                // handler.
                PostMessageW(open, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                WaitUntil([&] { return IsWindow(open) == FALSE; });
            }
        }
    });
    const bool result = run();
    // The thread's lambda refers to locals and parameters of this call, so it must end before they
    // do.
    user.join();
    return result;
}

// The queue is emptied before `done` is asked, so it sees the effects of those messages. The
// deadline is checked after it, so even a zero timeout asks once.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // Wakes for new messages, or after 20 ms for conditions that change without one.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

RECT ChildRect(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // Maps the RECT as two points. With the parent's client origin at (100, 200), a child from
    // (110, 230) to (190, 250) becomes (10, 30) to (90, 50).
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace win32test
