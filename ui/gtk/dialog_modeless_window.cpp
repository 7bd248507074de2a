/*
 * Shows a drawn dialog in a GTK window: a drawing area displays the dialog's picture, and native
 * edit widgets laid over it take the text. Signal handlers turn GTK events into calls on the
 * dialog, mostly inside a Delivery scope. When the outermost scope closes, Synchronise brings the
 * area's size, the pointer grab, the cursor and pending repaints in line with the dialog. Once the
 * dialog has ended, that step hides the window, and the owner is told when no delivery is running
 * any more, since it may then free this object.
 */
#include "ui/gtk/dialog_modeless_window.h"

#include "platform/bitmap.h"

#include <X11/Xutil.h>
#include <algorithm>
#include <cstddef>
#include <gdk/gdkx.h>
#include <utility>
#include <vector>

namespace ui::gtk {

namespace {

// Edit fields at least this many dialog units high take several lines, as on Windows.
constexpr int kMultiLineEditHeight = 16;
// Where an edit field's widget keeps the id of its control.
constexpr const char* kControlIdKey = "tolvin-control-id";

// Names the window's X class and instance `className`, as the window's own class hint, so that
// other windows of the program keep theirs.
void SetClassHint(GtkWidget* window, const std::string& className) {
    // There is a native window only once the widget is realised, so the caller must realise it
    // first.
    GdkWindow* native = gtk_widget_get_window(window);
    GdkDisplay* display = gtk_widget_get_display(window);
    if (native == nullptr || !GDK_IS_X11_WINDOW(native) || !GDK_IS_X11_DISPLAY(display)) {
        return;
    }
    // XClassHint takes pointers to writable characters, hence a copy with its own terminator. It
    // only has to live until XSetClassHint returns.
    std::vector<char> name(className.begin(), className.end());
    name.push_back('\0');
    XClassHint hint;
    hint.res_name = name.data();
    hint.res_class = name.data();
    // Without the trap, an X error caused by this request would reach GDK's default handler, which
    // ends the program.
    gdk_x11_display_error_trap_push(display);
    XSetClassHint(gdk_x11_display_get_xdisplay(display), gdk_x11_window_get_xid(native), &hint);
    gdk_x11_display_error_trap_pop_ignored(display);
}

bool IsEnterKey(guint key) {
    return key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter;
}

MouseKeys KeysOf(guint state) {
    return MouseKeys{(state & GDK_BUTTON1_MASK) != 0};
}

// The casts cut towards zero: 10.9 becomes 10 and -3.7 becomes -3. Negative values occur while a
// grab reports the pointer left of or above the area.
platform::Point PointOf(double x, double y) {
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

} // namespace

// Brackets calls into the dialog. Scopes nest when such a call raises another GTK signal, and only
// the outermost one synchronises and reports the end.
class DialogModelessWindow::Delivery {
public:
    explicit Delivery(DialogModelessWindow& window) : window_(window) { ++window_.delivering_; }
    ~Delivery() {
        // Runs while the count is still 1. A signal raised by Synchronise therefore opens a scope
        // at 2, which does not synchronise again, and End() finds a delivery in progress and
        // leaves the callback to the lines below.
        if (window_.delivering_ == 1) {
            window_.Synchronise();
        }
        // Nothing may touch window_ after the callback. Each outermost scope that closes on an
        // ended window calls it again, so the callback has to tolerate repeats, as the host's does
        // by keeping a single idle source.
        if (--window_.delivering_ == 0 && window_.ended_ && window_.endedCallback_) {
            window_.endedCallback_(); // now it can be freed
        }
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

private:
    DialogModelessWindow& window_;
};

DialogModelessWindow::DialogModelessWindow(std::unique_ptr<DialogWindow> dialog,
                                           std::string_view className, platform::TextService* text,
                                           std::function<void()> ended)
    : dialog_(std::move(dialog)), className_(className), endedCallback_(std::move(ended)) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    const std::string caption(dialog_->Template().caption);
    gtk_window_set_title(GTK_WINDOW(window_), caption.c_str());
    // A window that is not resizable takes its size from what its content requests, so changing
    // the area's size request later is enough to resize the window.
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
    area_ = gtk_drawing_area_new();
    gtk_widget_add_events(area_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                     GDK_BUTTON_RELEASE_MASK);
    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), area_);
    gtk_container_add(GTK_CONTAINER(window_), overlay);
    // Realising creates the native window without showing it. The class hint and the handle below
    // both need it, and window managers read the hint when the window is first shown.
    gtk_widget_realize(window_);
    SetClassHint(window_, className_);

    // The dialog reads its window's handle as it initialises.
    DialogMetrics metrics;
    metrics.frame = {0, 0, 0, 0}; // the window manager draws the frame
    metrics.text = text;
    metrics.handle = gdk_x11_window_get_xid(gtk_widget_get_window(window_));
    dialog_->Create(metrics);
    // The client size is known only now, because Create converts the template's dialog units to
    // pixels.
    const platform::Rect client = dialog_->ClientRect();
    gtk_widget_set_size_request(area_, client.Width(), client.Height());

    AddNativeEdits(GTK_OVERLAY(overlay));

    // Connected after Create, so that no handler meets a dialog without its controls.
    g_signal_connect(area_, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(area_, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(area_, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(area_, "button-release-event", G_CALLBACK(OnButton), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPress), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnDeleteEvent), this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(OnConfigure), this);
    g_signal_connect(window_, "notify::is-active", G_CALLBACK(OnActiveChanged), this);
    g_signal_connect(window_, "destroy", G_CALLBACK(OnDestroy), this);
    gtk_widget_show_all(window_);
    // The scope is empty on purpose: its end runs Synchronise once, which picks up whatever the
    // initialisation left behind, such as a capture, a cursor or a dialog that has already ended.
    Delivery delivery(*this);
}

// Lays a GTK widget over each edit control that is visible at this moment, and gives the focus to
// the first one in template order. Visibility is read only here.
void DialogModelessWindow::AddNativeEdits(GtkOverlay* overlay) {
    GtkWidget* first = nullptr;
    for (const platform::DialogControl& item : dialog_->Template().controls) {
        const ControlWindow* control = dialog_->Control(item.id);
        if (item.kind != platform::ControlKind::Edit || control == nullptr ||
            !control->IsVisible()) {
            continue;
        }
        const std::string text = control->Text();
        GtkWidget* placed = nullptr;
        GObject* source = nullptr;
        // The height is the template's, in dialog units, not pixels: a field 14 units high becomes
        // a single-line entry, one of 16 or more a wrapping text view that scrolls vertically.
        if (item.rect.height >= kMultiLineEditHeight) {
            GtkWidget* view = gtk_text_view_new();
            gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
            gtk_text_buffer_set_text(buffer, text.c_str(), -1);
            placed = gtk_scrolled_window_new(nullptr, nullptr);
            gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(placed), GTK_POLICY_NEVER,
                                           GTK_POLICY_AUTOMATIC);
            gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(placed),
                                                item.border ? GTK_SHADOW_IN : GTK_SHADOW_NONE);
            gtk_container_add(GTK_CONTAINER(placed), view);
            multiLineEdits_.push_back(view);
            // The buffer, not the view, emits "changed", so the control id and the handler go on
            // the buffer. For a single-line field the entry plays both parts.
            source = G_OBJECT(buffer);
            first = first != nullptr ? first : view;
        } else {
            placed = gtk_entry_new();
            gtk_entry_set_text(GTK_ENTRY(placed), text.c_str());
            gtk_entry_set_has_frame(GTK_ENTRY(placed), item.border ? TRUE : FALSE);
            source = G_OBJECT(placed);
            first = first != nullptr ? first : placed;
        }
        const platform::Rect& place = control->WindowRect();
        // With start alignment the margins act as a position in the overlay: a control at left 20,
        // top 35 sits 20 pixels right of and 35 below the area's corner.
        gtk_widget_set_halign(placed, GTK_ALIGN_START);
        gtk_widget_set_valign(placed, GTK_ALIGN_START);
        gtk_widget_set_margin_start(placed, place.left);
        gtk_widget_set_margin_top(placed, place.top);
        gtk_widget_set_size_request(placed, place.Width(), place.Height());
        gtk_overlay_add_overlay(overlay, placed);
        g_object_set_data(source, kControlIdKey, GINT_TO_POINTER(item.id));
        // Connected after the initial text was set, so filling the widget is not reported back to
        // the control as an edit.
        g_signal_connect(source, "changed", G_CALLBACK(OnEditChanged), this);
        editSources_.push_back(source);
    }
    if (first != nullptr) {
        gtk_widget_grab_focus(first);
    }
}

DialogModelessWindow::~DialogModelessWindow() {
    // window_ is null when GTK has already destroyed the window; OnDestroy has then dropped the
    // widget pointers and nothing is left to release.
    if (window_ != nullptr) {
        GtkWidget* window = window_;
        // The handlers go first. Otherwise gtk_widget_destroy would run OnDestroy, and through it
        // the ended callback, on an object that is being destroyed.
        g_signal_handlers_disconnect_by_data(window, this);
        g_signal_handlers_disconnect_by_data(area_, this);
        for (GObject* source : editSources_) {
            g_signal_handlers_disconnect_by_data(source, this);
        }
        window_ = nullptr;
        if (grabbed_) {
            gdk_seat_ungrab(gdk_display_get_default_seat(gtk_widget_get_display(window)));
        }
        gtk_widget_destroy(window);
    }
}

// --- Events ---------------------------------------------------------------------------------

gboolean DialogModelessWindow::OnDraw(GtkWidget* /*area*/, cairo_t* cairo, gpointer self) {
    auto& window = *static_cast<DialogModelessWindow*>(self);
    Delivery delivery(window);
    // Answers the pending repaints before the picture is composed. When the scope closes, another
    // draw is queued only if something was invalidated again in the meantime.
    window.dialog_->UpdateWindowAndControls();
    const platform::Bitmap picture = window.dialog_->ComposedPicture().ToBitmap();
    if (picture.IsEmpty()) {
        return TRUE;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    // On failure cairo returns an error surface rather than null, and that one has to be destroyed
    // too.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return TRUE;
    }
    // Cairo requires a flush before its pixels are written directly, and the mark_dirty call
    // afterwards, so that it does not go on using an older state of the surface.
    cairo_surface_flush(surface);
    unsigned char* rows = cairo_image_surface_get_data(surface);
    // The stride counts bytes and may include padding, so rows are found through it. The picture's
    // own rows follow each other without gaps: at width 200, the pixel x 5, y 2 has index 405.
    const int stride = cairo_image_surface_get_stride(surface);
    for (std::int32_t y = 0; y < picture.height; ++y) {
        auto* out =
            reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
        for (std::int32_t x = 0; x < picture.width; ++x) {
            const platform::Colour colour =
                picture
                    .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(x)];
            // RGB24 keeps a pixel in a native 32-bit word with red above green above blue: red
            // 255, green 128, blue 0 gives 0x00FF8000.
            out[x] = (std::uint32_t{platform::RedOf(colour)} << 16) |
                     (std::uint32_t{platform::GreenOf(colour)} << 8) | platform::BlueOf(colour);
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_set_source_surface(cairo, surface, 0, 0);
    cairo_paint(cairo);
    cairo_surface_destroy(surface);
    return TRUE;
}

gboolean DialogModelessWindow::OnMotion(GtkWidget* /*area*/, GdkEventMotion* event, gpointer self) {
    auto& window = *static_cast<DialogModelessWindow*>(self);
    // An ended dialog's window lives on until the host frees it; events that arrive in between are
    // swallowed.
    if (window.dialog_->IsEnded()) {
        return TRUE;
    }
    Delivery delivery(window);
    window.dialog_->MouseMove(PointOf(event->x, event->y), KeysOf(event->state));
    return TRUE;
}

gboolean DialogModelessWindow::OnButton(GtkWidget* /*area*/, GdkEventButton* event, gpointer self) {
    auto& window = *static_cast<DialogModelessWindow*>(self);
    // A double click also reports two single presses; only the primary button acts.
    if (window.dialog_->IsEnded() || event->button != GDK_BUTTON_PRIMARY ||
        (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE)) {
        return TRUE;
    }
    Delivery delivery(window);
    const platform::Point point = PointOf(event->x, event->y);
    // The event's own state describes the buttons before the event, so the state after it is
    // passed explicitly.
    if (event->type == GDK_BUTTON_PRESS) {
        window.dialog_->LeftButtonDown(point, MouseKeys{true});
    } else {
        window.dialog_->LeftButtonUp(point, MouseKeys{false});
    }
    return TRUE;
}

gboolean DialogModelessWindow::OnKeyPress(GtkWidget* /*window*/, GdkEventKey* event,
                                          gpointer self) {
    // This handler sees a key before the focused widget does. FALSE lets GTK carry on, so typing
    // and moving between fields work; TRUE consumes the key.
    auto& window = *static_cast<DialogModelessWindow*>(self);
    if (window.dialog_->IsEnded()) {
        return FALSE;
    }
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window.window_));
    const bool multiLine = std::find(window.multiLineEdits_.begin(), window.multiLineEdits_.end(),
                                     focus) != window.multiLineEdits_.end();
    int command = platform::kNoControlId;
    if (IsEnterKey(event->keyval) && multiLine) {
        return FALSE; // a new line in the field
    } else if (IsEnterKey(event->keyval)) {
        // Without a usable default button this yields kNoControlId, and Enter goes on to GTK like
        // other keys.
        command = window.DefaultButton();
    } else if (event->keyval == GDK_KEY_Escape) {
        // Sent whether or not the template has a Cancel button.
        command = kIdCancel;
    }
    if (command == platform::kNoControlId) {
        return FALSE;
    }
    Delivery delivery(window);
    window.dialog_->DeliverCommand(command);
    return TRUE;
}

gboolean DialogModelessWindow::OnDeleteEvent(GtkWidget* /*window*/, GdkEvent* /*event*/,
                                             gpointer self) {
    auto& window = *static_cast<DialogModelessWindow*>(self);
    if (!window.dialog_->IsEnded()) {
        Delivery delivery(window);
        window.dialog_->DeliverClose();
    }
    // TRUE stops GTK from destroying the window itself. A derived OnClose may choose not to end
    // the dialog, and then the window simply stays open.
    return TRUE; // the window goes once the dialog has ended
}

gboolean DialogModelessWindow::OnConfigure(GtkWidget* /*window*/, GdkEventConfigure* event,
                                           gpointer self) {
    auto& window = *static_cast<DialogModelessWindow*>(self);
    // The dialog's outer rectangle follows the window, which the window manager frames.
    const platform::Rect& shown = window.dialog_->WindowRect();
    // Only the position comes from the event; the size stays the dialog's own. A dialog of 300 by
    // 200 reported at (50, 80) gets the rectangle 50, 80, 350, 280.
    const platform::Rect placed{event->x, event->y, event->x + shown.Width(),
                                event->y + shown.Height()};
    if (placed != shown) {
        window.dialog_->SetWindowRect(placed);
    }
    return FALSE;
}

void DialogModelessWindow::OnActiveChanged(GObject* /*window*/, GParamSpec* /*property*/,
                                           gpointer self) {
    auto& window = *static_cast<DialogModelessWindow*>(self);
    if (window.window_ == nullptr || window.dialog_->IsEnded()) {
        return;
    }
    // Deactivation ends the dialog's capture, and the close of this scope then releases the
    // pointer grab to match.
    Delivery delivery(window);
    window.dialog_->SetActive(gtk_window_is_active(GTK_WINDOW(window.window_)) != FALSE);
}

void DialogModelessWindow::OnEditChanged(GObject* source, gpointer self) {
    auto& window = *static_cast<DialogModelessWindow*>(self);
    ControlWindow* control =
        window.dialog_->Control(GPOINTER_TO_INT(g_object_get_data(source, kControlIdKey)));
    if (window.dialog_->IsEnded() || control == nullptr) {
        return;
    }
    // Both branches yield a string that g_free must release. The entry's text belongs to the
    // entry, hence the duplicate.
    gchar* text = nullptr;
    if (GTK_IS_TEXT_BUFFER(source)) {
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_bounds(GTK_TEXT_BUFFER(source), &start, &end);
        text = gtk_text_buffer_get_text(GTK_TEXT_BUFFER(source), &start, &end, FALSE);
    } else {
        text = g_strdup(gtk_entry_get_text(GTK_ENTRY(source)));
    }
    Delivery delivery(window);
    control->SetText(text);
    g_free(text);
}

// Runs when GTK destroys the window by some way other than the destructor, which disconnects this
// handler first. The pointers are dropped so that neither Synchronise nor the destructor touches
// the dead widgets. The dialog itself may have no result yet, which is why the host's lookup also
// checks the window.
void DialogModelessWindow::OnDestroy(GtkWidget* /*window*/, gpointer self) {
    auto& window = *static_cast<DialogModelessWindow*>(self);
    window.window_ = nullptr;
    window.area_ = nullptr;
    window.multiLineEdits_.clear();
    window.editSources_.clear();
    window.grabbed_ = false;
    window.End();
}

void DialogModelessWindow::End() {
    if (!ended_) {
        ended_ = true;
        // While a delivery is running, the callback is left to the closing scope, because the code
        // still on the stack uses this object.
        if (delivering_ == 0 && endedCallback_) {
            endedCallback_();
        }
    }
}

// --- Keeping the window in line -------------------------------------------------------------

int DialogModelessWindow::DefaultButton() const {
    for (const platform::DialogControl& control : dialog_->Template().controls) {
        if (control.kind == platform::ControlKind::PushButton && control.defaultButton) {
            const ControlWindow* window = dialog_->Control(control.id);
            // The first button marked as default decides. If it is hidden, disabled or absent, no
            // other button is tried.
            return window != nullptr && window->IsVisible() && window->IsEnabled()
                       ? control.id
                       : platform::kNoControlId;
        }
    }
    return platform::kNoControlId;
}

void DialogModelessWindow::Synchronise() {
    if (window_ == nullptr) {
        return;
    }
    if (dialog_->IsEnded()) {
        if (grabbed_) {
            gdk_seat_ungrab(gdk_display_get_default_seat(gtk_widget_get_display(window_)));
            grabbed_ = false;
        }
        // The window is only hidden here, since this may run inside one of its own signals; the
        // destructor destroys it later. ended_ is still false at this point, but handlers
        // triggered by the hiding already find the dialog ended.
        gtk_widget_hide(window_);
        End();
        return;
    }
    const platform::Rect client = dialog_->ClientRect();
    int width = 0;
    int height = 0;
    gtk_widget_get_size_request(area_, &width, &height);
    if (width != client.Width() || height != client.Height()) {
        gtk_widget_set_size_request(area_, client.Width(), client.Height());
    }
    UpdateGrab();
    UpdateCursor();
    if (dialog_->NeedsPaint()) {
        gtk_widget_queue_draw(area_);
        return;
    }
    // The controls' pictures are composed into the same area, so a single queued draw serves the
    // dialog and its controls, and the search can stop at the first one waiting.
    for (const platform::DialogControl& item : dialog_->Template().controls) {
        const ControlWindow* control = dialog_->Control(item.id);
        if (control != nullptr && control->NeedsPaint()) {
            gtk_widget_queue_draw(area_);
            return;
        }
    }
}

void DialogModelessWindow::UpdateGrab() {
    GdkWindow* native = gtk_widget_get_window(area_);
    if (native == nullptr) {
        return;
    }
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(area_));
    // Only a mapped window can be grabbed. A capture taken earlier is picked up by a later
    // Synchronise.
    const bool wanted = dialog_->CaptureHolder() != nullptr && gtk_widget_get_mapped(area_);
    if (wanted && !grabbed_) {
        // With owner_events FALSE, pointer events are reported to the area even over the edit
        // widgets or outside the window, as a capture requires. If the grab fails, grabbed_ stays
        // false, and each later Synchronise tries again while the capture lasts.
        grabbed_ = gdk_seat_grab(seat, native, GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr,
                                 nullptr, nullptr, nullptr) == GDK_GRAB_SUCCESS;
    } else if (!wanted && grabbed_) {
        gdk_seat_ungrab(seat);
        grabbed_ = false;
    }
}

void DialogModelessWindow::UpdateCursor() {
    GdkWindow* native = gtk_widget_get_window(area_);
    const platform::CursorHandle wanted = dialog_->Cursor();
    // Returning before shownCursor_ is updated means that a cursor asked for without a native
    // window is still applied later.
    if (native == nullptr || wanted == shownCursor_) {
        return;
    }
    shownCursor_ = wanted;
    // The only cursor the dialogs ask for besides the arrow is the hand.
    GdkCursor* cursor = wanted == platform::kDefaultCursor
                            ? nullptr
                            : gdk_cursor_new_from_name(gdk_window_get_display(native), "pointer");
    // A null cursor makes the area use its parent window's. GDK keeps its own reference to any
    // other, so the one created here is released below.
    gdk_window_set_cursor(native, cursor);
    if (cursor != nullptr) {
        g_object_unref(cursor);
    }
}

} // namespace ui::gtk
