#pragma once

#include "platform/cursors.h"
#include "platform/gtk/cursors.h"
#include "platform/gtk/gtk_own_windows.h"
#include "platform/gtk/timers.h"
#include "platform/menu_template.h"
#include "platform/text_service.h"
#include "platform/timers.h"
#include "platform/types.h"
#include "ui/dialog_window.h"

#include <cstdint>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkCursor GdkCursor;

namespace ui::gtk {

// Shows the program's main window with GTK 3 and runs it: a non-resizable top-level window
// titled with the dialog's caption, the menu bar built natively from the menu template, and a
// drawing area as the dialog's client area, which shows the dialog's composed picture. The
// pointer's moves, the primary button's presses and releases, activation, the close request
// and minimising reach the dialog as its calls (minimising as the system command, before the
// window manager has minimised the window), and so do the menu commands and the timers'
// expiries. After every event the host brings the window in line with its dialog: the client
// area follows the dialog's size, the cursor its cursor (the hand for a hand cursor), and the
// picture is drawn again where it changed. The window's X id is the dialog's handle.
class GtkMainWindowHost : private platform::TimerSink {
public:
    GtkMainWindowHost(platform::gtk::GtkOwnWindows& ownWindows, platform::gtk::GtkTimers& timers,
                      const platform::gtk::GtkCursors& cursors, platform::TextService* text);
    ~GtkMainWindowHost() override;
    GtkMainWindowHost(const GtkMainWindowHost&) = delete;
    GtkMainWindowHost& operator=(const GtkMainWindowHost&) = delete;

    // Opens `dialog` in its window with `menuBar` (may be null), sends the timers' expiries to
    // `timerSink` (may be null) and runs the GTK main loop until the dialog has ended; then the
    // window goes. Needs GTK initialised on an X display; does nothing for a dialog created
    // before or while another runs.
    void Run(DialogWindow& dialog, const platform::MenuTemplate* menuBar,
             platform::TimerSink* timerSink);

    // The running dialog and its window; null and kNoWindow outside Run.
    DialogWindow* MainDialog() const { return dialog_; }
    platform::WindowHandle MainWindowHandle() const { return handle_; }

    // Delivers a command to the running dialog when `owner` is its window, as a menu owned by
    // it does; false otherwise.
    bool DeliverCommandTo(platform::WindowHandle owner, int commandId);

    // Brings the window in line with its dialog (see the class comment). The host does this
    // after every event it delivers; call it after changing the dialog from outside.
    void Synchronise();

private:
    void OnTimer(std::uint32_t id) override;

    void BuildWindow(const platform::MenuTemplate* menuBar);
    // The client area's screen position, learnt from an event on it, kept in the dialog.
    void FollowPosition(double rootX, double rootY, double x, double y);
    void DeliverMouse(int kind, double rootX, double rootY, double x, double y);
    void UpdateCursor();

    static int OnDraw(GtkWidget* widget, void* cairo, void* data);
    static int OnMotion(GtkWidget* widget, void* event, void* data);
    static int OnButton(GtkWidget* widget, void* event, void* data);
    static int OnLeave(GtkWidget* widget, void* event, void* data);
    static int OnDelete(GtkWidget* widget, void* event, void* data);
    static int OnWindowState(GtkWidget* widget, void* event, void* data);
    static int OnConfigure(GtkWidget* widget, void* event, void* data);
    static void OnActiveChanged(void* window, void* property, void* data);

    platform::gtk::GtkOwnWindows& ownWindows_;
    platform::gtk::GtkTimers& timers_;
    const platform::gtk::GtkCursors& cursors_;
    platform::TextService* text_;

    DialogWindow* dialog_ = nullptr;
    platform::TimerSink* timerSink_ = nullptr;
    GtkWidget* window_ = nullptr;
    GtkWidget* area_ = nullptr;
    platform::WindowHandle handle_ = platform::kNoWindow;
    platform::Rect frame_;
    // The client area's size as last given to the drawing area.
    std::int32_t shownWidth_ = 0;
    std::int32_t shownHeight_ = 0;
    // The picture on the screen: rows top-down of 0x00RRGGBB as cairo's RGB24 wants them.
    std::vector<std::uint32_t> shown_;
    std::int32_t pictureWidth_ = 0;
    std::int32_t pictureHeight_ = 0;
    GdkCursor* handCursor_ = nullptr;
    bool showingHand_ = false;
    bool iconified_ = false;
    bool primaryDown_ = false;
    bool running_ = false;
};

} // namespace ui::gtk
