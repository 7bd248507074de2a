#pragma once

#include "platform/types.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <windows.h>

namespace win32test {

// A user at the real screen, pointer and keyboard (SendInput), who works with the dialogs
// this test process shows. Dialogs run modally on the test's main thread while the user acts
// from a thread of its own.
class DialogTestUser {
public:
    // Moves the pointer to a screen point and waits until it is there and the dialogs' thread
    // has heard of the move. False when it does not get there.
    bool MoveTo(platform::Point screen);
    // Presses and releases the primary button where the pointer is.
    bool PressAndRelease();
    // Moves to the middle of `window` and clicks it.
    bool Click(HWND window);
    // Presses and releases a key; it goes to the foreground window.
    bool PressKey(WORD virtualKey);
    // Types the characters, as the keyboard's own layout would, into the window with the focus.
    bool Type(std::wstring_view text);

    // The middle of a window's rectangle on the screen.
    static platform::Point Middle(HWND window);

    void SetDialogThread(DWORD thread) { dialogThread_ = thread; }

private:
    // Lets the dialogs' thread handle what it has received so far.
    void SyncWithDialogs() const;

    DWORD dialogThread_ = 0;
};

// The visible dialog (class "#32770") that `thread` shows, once it exists; null after `timeout`.
HWND WaitForThreadDialog(DWORD thread, const std::string& caption,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs `run` (which shows a modal dialog captioned `caption` on this thread and returns when
// it closes) while `script` works with the dialog from another thread. A dialog that the script
// leaves open is cancelled, so that a failing script cannot leave the run hanging. Returns what
// `run` returned; `script` is told the dialog, or null when none appeared.
bool RunWithUser(const std::function<bool()>& run, const std::string& caption,
                 const std::function<void(DialogTestUser&, HWND)>& script);

// Handles this thread's messages until `done` holds or `timeout` has passed; its last answer.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// The rectangle of a child window in its parent's client coordinates.
RECT ChildRect(HWND child);

} // namespace win32test
