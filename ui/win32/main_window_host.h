#pragma once

#include "platform/menu_template.h"
#include "platform/text_service.h"
#include "platform/timers.h"
#include "platform/win32/timers.h"
#include "screen/image/cx_image.h"
#include "ui/dialog_window.h"

#include <cstdint>
#include <functional>
#include <vector>
#include <windows.h>

namespace ui::win32 {

// What the main window carries besides its dialog.
struct MainWindowSetup {
    // The menu bar; null for none. Its commands go to the dialog.
    const platform::MenuTemplate* menuBar = nullptr;
    // The dialog base units of the template's font at 96 pixels per inch, scaled by the
    // monitor's resolution, instead of the system's measure of that font; 0 for the system's.
    // A window whose picture is drawn to the pixel (a skin) takes them from the system the
    // picture was drawn for, since another system may stand in a font of another size.
    std::int32_t baseUnitXAt96Dpi = 0;
    std::int32_t baseUnitYAt96Dpi = 0;
    // The icon resource shown as the window's large and small icon, drawn centred while the
    // window is minimised and given as its drag icon; 0 for none.
    std::uint32_t iconId = 0;
    // Receives the expiries of the window's timers; may be null.
    platform::TimerSink* timerSink = nullptr;
    // A message of the program's own (such as the notification-area icon's callback) and its
    // handler, which gets the message's two parameters and gives its answer.
    std::uint32_t notifyMessage = 0;
    std::function<std::intptr_t(std::uintptr_t, std::intptr_t)> onNotify;
};

// Runs the portable main window in a real modal dialog of the class "#32770": a frame made from
// its template in memory with a minimise box, the menu bar built from its description, and the
// timers of `timers` on it. The host turns the window's messages into the dialog's calls (mouse
// moves and left-button presses and releases in client coordinates, activation, menu and
// keyboard commands, close, the minimise system command, timer expiries) and after each one
// brings the window in line with the dialog: its rectangle, the mouse capture while a control
// holds it, the cursor, and a repaint of the parts the dialog or its controls asked to repaint.
// A paint puts those parts of the dialog's composed picture on the screen, composed in memory
// kept from one paint to the next. Once the dialog has ended the window closes.
class MainWindowRunner {
public:
    // `text` writes the dialog's texts; may be null. Both must outlive the runner.
    MainWindowRunner(HINSTANCE instance, platform::win32::Win32Timers& timers,
                     platform::TextService* text);
    MainWindowRunner(const MainWindowRunner&) = delete;
    MainWindowRunner& operator=(const MainWindowRunner&) = delete;

    // Creates `dialog` in the window and returns once the dialog has ended and the window is
    // gone. False when the window could not be made or a window is running already.
    bool Run(DialogWindow& dialog, const MainWindowSetup& setup);

    // The running window; null outside Run.
    HWND Window() const { return window_; }

private:
    static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    // Answers whether the message was handled; `result` is its answer then.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnInitDialog(HWND window);
    void OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void OnWindowMoved();
    void OnCommand(WORD id, LPARAM lParam);
    void Paint();
    void ShowCursor();
    // Brings the window in line with the dialog after an event (see the class comment).
    void Synchronise();
    // Marks the window's parts that the dialog and its visible controls asked to repaint.
    void InvalidatePendingParts();
    void ReleaseIcons();

    HINSTANCE instance_;
    platform::win32::Win32Timers& timers_;
    platform::TextService* text_;
    DialogWindow* dialog_ = nullptr;
    const MainWindowSetup* setup_ = nullptr;
    HWND window_ = nullptr;
    HICON largeIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    platform::Rect shownRect_;
    screen::CxImage composed_;
    // Set while the host moves the window itself, so that the echo is not taken for the user's.
    bool moving_ = false;
};

} // namespace ui::win32
