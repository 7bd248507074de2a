#pragma once

#include "platform/bitmap.h"
#include "platform/menu_template.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/timers.h"
#include "platform/text_service.h"
#include "platform/timers.h"
#include "platform/types.h"
#include "ui/dialog_host.h"
#include "ui/dialog_window.h"
#include "ui/sim/sim_window_frame.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui::sim {

// Puts the program's dialogs on the simulated desktop as windows of their own, so that a test
// drives the program only as a user would (see SimUser): clicks of the simulated pointer, menu
// choices, the close and minimise boxes. Each dialog gets a framed window (see
// sim_window_frame.h; the main window's has a menu bar row and the close and minimise boxes)
// that shows the dialog's picture in its client area and hands the mouse messages it receives
// to the dialog; a click on a caption button closes or minimises the window. After every event it
// delivers, and after every expiry of the main window's timers, the host brings the windows in line
// with their dialogs: a window follows its dialog's rectangle, holds the mouse capture while the
// dialog's control does, and is destroyed once its dialog has ended.
class SimDialogHost : public DialogHost, private platform::TimerSink {
public:
    // `text` writes the frame's texts and the dialogs' own; may be null.
    SimDialogHost(platform::sim::SimDesktop& desktop, platform::sim::SimTimers& timers,
                  platform::TextService* text);
    ~SimDialogHost() override;
    SimDialogHost(const SimDialogHost&) = delete;
    SimDialogHost& operator=(const SimDialogHost&) = delete;

    // Opens the program's main window: a shown top-level window of class "#32770" titled with
    // the template's caption, with `menuBar` (may be null) as its menu bar, in which `dialog`
    // is created with its outer rectangle at `position`. The timers' expiries go to
    // `timerSink` (may be null) until the window is gone. Returns the window; kNoWindow when a
    // main window is already open or the dialog was created before.
    platform::WindowHandle OpenMainWindow(DialogWindow& dialog, platform::Point position,
                                          const platform::MenuTemplate* menuBar,
                                          platform::TimerSink* timerSink);
    // The main window and its dialog; kNoWindow and null once it is closed.
    platform::WindowHandle MainWindowHandle() const { return mainHandle_; }
    DialogWindow* MainDialog() const;

    // The user chooses the command from the main window's menu bar; false when the menu bar has
    // no such command (or there is no main window).
    bool ChooseMenuItem(int commandId);
    // The system asks the main window to close, as at the end of a session: the dialog hears
    // of it as of a click on its close box, even while the window is out of sight.
    void CloseMainWindow();

    // Delivers a command to the dialog whose window is `owner`, as a menu owned by that window
    // does; false when no open dialog has that window.
    bool DeliverCommandTo(platform::WindowHandle owner, int commandId);
    // A command sink for context menus (SimPopupMenus::SetCommandSink) that delivers through
    // DeliverCommandTo. It refers to this host.
    std::function<void(platform::WindowHandle, int)> PopupCommandSink();

    // DialogHost. The modeless dialog's window lies centred on the screen.
    void ShowModeless(std::unique_ptr<DialogWindow> dialog, std::string_view className) override;
    bool RunDialog(DialogModel& model, const DialogWindow* owner) override;

    // What the user does while a dialog run from its model is open; still open afterwards, the
    // dialog is cancelled (kIdCancel), and without a script at once.
    void SetModelScript(std::function<void(DialogModel&)> script) {
        modelScript_ = std::move(script);
    }
    // The template ids of the dialogs run from their models so far, in order.
    const std::vector<std::uint32_t>& ModelRuns() const { return modelRuns_; }

    // The open modeless dialog in a window of `className`; null when there is none.
    DialogWindow* FindModeless(std::string_view className) const;
    // The window of an open dialog; kNoWindow when it has none.
    platform::WindowHandle WindowOf(const DialogWindow& dialog) const;

    // Brings every window in line with its dialog (see the class comment) and paints the shown
    // windows that asked for a repaint. The host does this itself after every event; a test
    // calls it after changing a dialog directly.
    void Synchronise();

private:
    enum class Role { Main, Modeless };

    // One dialog on the desktop and its window.
    struct Hosted {
        Role role = Role::Main;
        DialogWindow* dialog = nullptr;
        std::unique_ptr<DialogWindow> owned; // a modeless dialog belongs to the host
        platform::WindowHandle handle = platform::kNoWindow;
        FrameLook look;           // the caption, the menu bar and the caption buttons
        platform::Rect frame;     // how far the frame reaches beyond the client area
        platform::Rect shownRect; // the rectangle last given to the window
        int modalsOver = 0;       // modal dialogs open over it: it takes no mouse input
        std::string className;
        platform::Bitmap chrome; // the frame as last drawn, reused while its size holds
        CaptionButton pressed = CaptionButton::None; // where the primary button went down
    };

    // Counts the events being delivered, so that dialogs that end in a handler further up are
    // freed only once every handler has returned.
    class Delivery;

    void OnTimer(std::uint32_t id) override;

    // Makes the window of `role` for `dialog` and creates the dialog in it, its outer rectangle
    // at `position`.
    Hosted& Open(DialogWindow& dialog, Role role, std::string className, platform::Point position,
                 const platform::MenuTemplate* menuBar);
    // Centres the dialog's outer rectangle on `area`, kept on the screen where it fits.
    void CentreOn(DialogWindow& dialog, const platform::Rect& area) const;
    void Close(Hosted& hosted);
    Hosted* Find(platform::WindowHandle handle) const;
    Hosted* Find(const DialogWindow& dialog) const;

    void Paint(platform::WindowHandle handle, platform::Bitmap& canvas);
    void OnMouse(platform::WindowHandle handle, const platform::sim::SimMouseMessage& message);
    // A press and release on the same caption button of the frame.
    void OnCaptionButton(Hosted& hosted, CaptionButton button);
    // Every dialog is told whether its window is the foreground window.
    void UpdateActivation();
    bool PrimaryButtonDown();

    platform::sim::SimDesktop& desktop_;
    platform::sim::SimTimers& timers_;
    platform::TextService* text_;
    std::map<platform::WindowHandle, std::unique_ptr<Hosted>> hosted_;
    platform::WindowHandle mainHandle_ = platform::kNoWindow;
    platform::TimerSink* timerSink_ = nullptr;
    std::function<void(DialogModel&)> modelScript_;
    std::vector<std::uint32_t> modelRuns_;
    int delivering_ = 0;
    std::vector<std::unique_ptr<DialogWindow>> retired_;
};

} // namespace ui::sim
