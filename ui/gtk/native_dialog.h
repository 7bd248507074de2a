#pragma once

#include "platform/dialog_template.h"
#include "platform/resources.h"
#include "platform/types.h"
#include "ui/dialog_model.h"
#include "ui/dialog_window.h"
#include "ui/gtk/dialog_units.h"

#include <cstddef>
#include <functional>
#include <gtk/gtk.h>
#include <vector>

namespace ui::gtk {

// A dialog model on the screen as a GTK dialog with the system's own widgets: each control of
// the model's template becomes the widget of its kind at the template's rectangle, converted to
// pixels with the dialog font's base units. The dialog shows the model's state, reports each
// action of the user to the model, shows the state again, and ends once the model is no longer
// open. Setting a widget to the model's state fires the widget's own signals; those are not
// reported back.
class NativeDialog {
public:
    // `pictures` gives the icons of buttons and pictures; both must outlive the dialog.
    NativeDialog(DialogModel& model, platform::Resources& pictures, DialogBaseUnits units);
    ~NativeDialog();
    NativeDialog(const NativeDialog&) = delete;
    NativeDialog& operator=(const NativeDialog&) = delete;

    // Opens the model, shows the dialog modally over the window `owner` (kNoWindow: none) and
    // returns once the model has closed, or the window was destroyed from outside, which cancels
    // the model. `shown` (may be empty) runs once the dialog is on the screen, before the user
    // acts. True when the model closed with OK.
    bool Run(platform::WindowHandle owner, const std::function<void(NativeDialog&)>& shown);

    // The dialog's window; null before Run and once the window is gone.
    GtkWidget* Window() const { return window_; }
    // The widget placed for the template's control at `index` (a label in a sunken frame is
    // placed as the frame); null when there is no such control or no window.
    GtkWidget* PlacedWidget(std::size_t index) const;
    // The widget that shows the state of control `controlId`: the button, check button, entry,
    // combo box, scale or label itself. Null when the template has no such control.
    GtkWidget* ControlWidget(int controlId) const;
    // The control's rectangle in the dialog's client area, in pixels.
    platform::Rect ControlRect(std::size_t index) const;
    const DialogModel& Model() const { return model_; }

private:
    struct Control {
        const platform::DialogControl* item = nullptr;
        platform::Rect rect;
        GtkWidget* placed = nullptr; // what lies on the layout
        GtkWidget* widget = nullptr; // what shows the state and sends the signals
    };

    // Signal handlers: the widget's index is stored on it.
    // A push button clicked or a check box toggled.
    static void OnClicked(GtkWidget* button, gpointer self);
    static void OnChanged(GtkWidget* widget, gpointer self);
    static void OnValueChanged(GtkRange* range, gpointer self);
    static gboolean OnActivateLink(GtkLabel* label, gchar* uri, gpointer self);
    static gboolean OnKeyPress(GtkWidget* window, GdkEventKey* event, gpointer self);
    static gboolean OnDeleteEvent(GtkWidget* window, GdkEvent* event, gpointer self);
    static void OnDestroy(GtkWidget* window, gpointer self);

    void Build(platform::WindowHandle owner);
    GtkWidget* MakeWidget(const platform::DialogControl& item, std::size_t index);
    GtkWidget* MakePicture(std::uint32_t iconId);
    // A label shows as many lines as its rectangle holds in its font, made smaller where that
    // lets the whole text show.
    static void FitLines(const Control& control);
    static constexpr int kSmallestTextPercent = 80;
    void Connect(GtkWidget* widget, const char* signal, GCallback handler, std::size_t index);
    const Control* ControlOf(gpointer widget) const;

    // Reports an action of the user the model took or refused, then shows the state again and
    // ends the run once the model has closed.
    void AfterAction();
    void ShowState();
    void ShowControl(const Control& control);
    // Enter: the focused push button clicks itself; anywhere else the default button is clicked.
    bool OnEnter();
    void Finish();

    DialogModel& model_;
    platform::Resources& pictures_;
    // The template laid out in pixels, as the portable dialog lays it out.
    DialogWindow geometry_;
    std::vector<Control> controls_;
    GtkWidget* window_ = nullptr;
    GtkCssProvider* style_ = nullptr;
    GMainLoop* loop_ = nullptr;
    // Set while the state is written to the widgets, whose signals then report nothing.
    bool showing_ = false;
};

} // namespace ui::gtk
