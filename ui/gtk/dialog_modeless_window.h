#pragma once

#include "platform/text_service.h"
#include "ui/dialog_window.h"

#include <functional>
#include <gtk/gtk.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui::gtk {

// A portable dialog in a top-level GTK window of its own: the window carries the X class
// `className` and the template's caption, shows the dialog's composed picture in a drawing area
// and hands it the pointer's moves, presses and releases (with a pointer grab while one of its
// controls holds the capture), Enter and Escape, activation and the close box. Edit fields get
// GTK's own text widget over their place, whose text the dialog's control receives as the user
// types. After each event
// it delivers it brings the window in line with the dialog: size, repaint, cursor, grab; once
// the dialog has ended, the window is hidden, `ended` is called and IsEnded() holds once no event
// is being delivered, for the owner to free it.
class DialogModelessWindow {
public:
    // `text` draws the dialog's texts; may be null.
    DialogModelessWindow(std::unique_ptr<DialogWindow> dialog, std::string_view className,
                         platform::TextService* text, std::function<void()> ended);
    ~DialogModelessWindow();
    DialogModelessWindow(const DialogModelessWindow&) = delete;
    DialogModelessWindow& operator=(const DialogModelessWindow&) = delete;

    GtkWidget* Window() const { return window_; }
    DialogWindow& Dialog() const { return *dialog_; }
    const std::string& ClassName() const { return className_; }
    // The dialog has ended (or the window was destroyed) and no event is being delivered to it.
    bool IsEnded() const { return ended_ && delivering_ == 0; }

private:
    // Counts the events being delivered, so that the dialog is not freed under its handlers.
    class Delivery;

    static gboolean OnDraw(GtkWidget* area, cairo_t* cairo, gpointer self);
    static gboolean OnMotion(GtkWidget* area, GdkEventMotion* event, gpointer self);
    static gboolean OnButton(GtkWidget* area, GdkEventButton* event, gpointer self);
    static gboolean OnKeyPress(GtkWidget* window, GdkEventKey* event, gpointer self);
    static gboolean OnDeleteEvent(GtkWidget* window, GdkEvent* event, gpointer self);
    static gboolean OnConfigure(GtkWidget* window, GdkEventConfigure* event, gpointer self);
    static void OnActiveChanged(GObject* window, GParamSpec* property, gpointer self);
    static void OnDestroy(GtkWidget* window, gpointer self);
    // The text of an edit field's widget changed: `source` is the entry or the text buffer.
    static void OnEditChanged(GObject* source, gpointer self);

    // Lays the text widgets over the dialog's visible edit fields, the first one focused.
    void AddNativeEdits(GtkOverlay* overlay);
    // The id of the template's default push button; kNoControlId when it has none.
    int DefaultButton() const;
    void Synchronise();
    void UpdateGrab();
    void UpdateCursor();
    void End();

    std::unique_ptr<DialogWindow> dialog_;
    std::string className_;
    std::function<void()> endedCallback_;
    GtkWidget* window_ = nullptr;
    GtkWidget* area_ = nullptr;
    // The text views of multi-line edit fields, which Enter writes a new line into.
    std::vector<GtkWidget*> multiLineEdits_;
    // What tells of each edit field's changes: its entry or its text buffer.
    std::vector<GObject*> editSources_;
    bool grabbed_ = false;
    platform::CursorHandle shownCursor_ = platform::kDefaultCursor;
    bool ended_ = false;
    int delivering_ = 0;
};

} // namespace ui::gtk
