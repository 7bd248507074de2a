#pragma once

#include "platform/text_service.h"
#include "ui/dialog_window.h"

#include <memory>
#include <set>
#include <string_view>
#include <vector>
#include <windows.h>

namespace ui::win32 {

// A portable dialog in a top-level window of its own class, captioned with the dialog
// template's caption and centred on the screen's work area. The window tells the dialog the
// system's metrics (the template font's base units, the screen's resolution, the frame), hands
// it the mouse (with the capture while a control holds it), activation, the close box and
// Enter and Escape, and shows its composed picture, one block copy per paint. Edit fields get
// the system's own edit control over their place, whose text the dialog's control receives as
// the user types. Once the dialog has ended, the window is destroyed and the dialog with it.
class NativeFormWindow {
public:
    // The forms that are open, so that their host can close the rest when it goes.
    using Registry = std::set<NativeFormWindow*>;

    // Shows `dialog` (not yet created) in a new window of `className`, registered in `instance`
    // the first time. The form then owns itself and stays in `registry` until its window is
    // gone. Null, and the dialog freed, when the class belongs to some other window procedure
    // or the window cannot be made. `text` draws the dialog's texts; may be null.
    static NativeFormWindow* Open(HINSTANCE instance, std::unique_ptr<DialogWindow> dialog,
                                  std::string_view className, platform::TextService* text,
                                  std::shared_ptr<Registry> registry);

    ~NativeFormWindow();
    NativeFormWindow(const NativeFormWindow&) = delete;
    NativeFormWindow& operator=(const NativeFormWindow&) = delete;

    HWND Handle() const { return window_; }
    // Destroys the window, which frees the form.
    void Close();

private:
    NativeFormWindow(std::unique_ptr<DialogWindow> dialog, std::shared_ptr<Registry> registry);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static bool RegisterFormClass(HINSTANCE instance, const std::wstring& className);

    // Creates the dialog in the new window and places and shows it.
    bool Show(platform::TextService* text);
    void AddNativeEdits();
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    // The dialog's controls take the text of their edit controls. A multi-line edit control
    // does not announce every change (WM_SETTEXT), so this also runs before every action.
    void PullEditTexts();
    void OnKey(WPARAM key);
    // After each event: the capture, the place and the picture follow the dialog.
    void Synchronise();

    std::unique_ptr<DialogWindow> dialog_;
    std::shared_ptr<Registry> registry_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    // The system's edit controls and the ids of the controls they stand for.
    std::vector<std::pair<HWND, int>> edits_;
    platform::Rect shownRect_;
    std::vector<std::uint8_t> shownPicture_;
    // Handlers of this window now running; the window is destroyed only once none is.
    int depth_ = 0;
};

} // namespace ui::win32
