/*
 * Runs one portable dialog inside a GTK window for the length of a main loop. Run builds and
 * realises the window first, because the dialog is created on its X id, then loops until the
 * dialog ends. Mouse, timer, command, close and activation events become calls on the dialog and
 * are followed by Synchronise, which resizes, sets the cursor and repaints, or quits the loop once
 * the dialog has ended. The picture goes from the dialog into shown_, and OnDraw paints from that
 * copy without asking the dialog. Run clears this state at its end, so that the host can run
 * another dialog.
 */
#include "ui/gtk/main_window_host.h"

#include "platform/gtk/gtk_menu_builder.h"
#include "screen/image/cx_image.h"

#include <cairo.h>
#include <cmath>
#include <gtk/gtk.h>
#include <utility>

namespace ui::gtk {
namespace {

enum MouseKind { kMove, kPress, kRelease };

// Floor rather than a plain cast, which rounds towards zero: a pointer at -0.5 becomes -1 and
// stays outside the client area, where a cast would make it 0 and put it inside.
platform::Point ClientPoint(double x, double y) {
    return {static_cast<std::int32_t>(std::floor(x)), static_cast<std::int32_t>(std::floor(y))};
}

// Cairo's RGB24 keeps a pixel as 0x00RRGGBB in a 32-bit word.
std::uint32_t CairoPixel(platform::Colour colour) {
    // Red 0x12, green 0x34 and blue 0x56 become 0x00123456.
    return (static_cast<std::uint32_t>(platform::RedOf(colour)) << 16) |
           (static_cast<std::uint32_t>(platform::GreenOf(colour)) << 8) | platform::BlueOf(colour);
}

std::int32_t ScreenDpi() {
    // GDK answers -1 when no resolution has been set for the screen; 96 stands in for that.
    const double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
    return resolution > 0 ? static_cast<std::int32_t>(std::lround(resolution)) : 96;
}

} // namespace

GtkMainWindowHost::GtkMainWindowHost(platform::gtk::GtkOwnWindows& ownWindows,
                                     platform::gtk::GtkTimers& timers,
                                     const platform::gtk::GtkCursors& cursors,
                                     platform::TextService* text)
    : ownWindows_(ownWindows), timers_(timers), cursors_(cursors), text_(text) {}

GtkMainWindowHost::~GtkMainWindowHost() {
    if (handCursor_ != nullptr) {
        g_object_unref(handCursor_);
    }
}

// --- Opening, running, closing ---------------------------------------------------------------

void GtkMainWindowHost::BuildWindow(const platform::MenuTemplate* menuBar) {
    // Reads the caption from dialog_, so Run sets that first. Leaves the window realised but
    // hidden, with handle_ and frame_ filled in for the dialog's creation.
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    const std::string caption(dialog_->Template().caption);
    gtk_window_set_title(GTK_WINDOW(window_), caption.c_str());
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window_), box);

    std::int32_t menuHeight = 0;
    if (menuBar != nullptr && !menuBar->popups.empty()) {
        GtkWidget* bar = gtk_menu_bar_new();
        for (const platform::MenuPopup& popup : menuBar->popups) {
            GtkWidget* item =
                gtk_menu_item_new_with_mnemonic(platform::gtk::MnemonicLabel(popup.text).c_str());
            // The handler reads handle_ when the item is chosen, not now: the window has no X id
            // until it is realised at the end of this method.
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(item),
                                      platform::gtk::BuildMenu(popup, [this](int commandId) {
                                          DeliverCommandTo(handle_, commandId);
                                      }));
            gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
        }
        gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
        // Shown before it is measured, since a menu bar leaves hidden items out of its height. The
        // height is needed below, as the top of the dialog's frame.
        gtk_widget_show_all(bar);
        gint minimum = 0;
        gint natural = 0;
        gtk_widget_get_preferred_height(bar, &minimum, &natural);
        menuHeight = natural;
    }

    area_ = gtk_drawing_area_new();
    // A drawing area does not receive pointer events unless it asks for them; without this mask
    // the motion, button and leave handlers below would stay silent.
    gtk_widget_add_events(area_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                     GDK_BUTTON_RELEASE_MASK | GDK_LEAVE_NOTIFY_MASK);
    gtk_box_pack_start(GTK_BOX(box), area_, FALSE, FALSE, 0);
    gtk_widget_show_all(box);

    g_signal_connect(area_, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(area_, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(area_, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(area_, "button-release-event", G_CALLBACK(OnButton), this);
    g_signal_connect(area_, "leave-notify-event", G_CALLBACK(OnLeave), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(window_, "window-state-event", G_CALLBACK(OnWindowState), this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(OnConfigure), this);
    g_signal_connect(window_, "notify::is-active", G_CALLBACK(OnActiveChanged), this);

    // Realising creates the X window without showing it, which gives the dialog a valid handle
    // before anything is on the screen.
    gtk_widget_realize(window_);
    handle_ = platform::gtk::XidOf(window_);
    // The menu bar is the one part of the frame counted here: the client area starts menuHeight
    // pixels below the window's top, and the other three sides are zero.
    frame_ = {0, menuHeight, 0, 0};
}

void GtkMainWindowHost::Run(DialogWindow& dialog, const platform::MenuTemplate* menuBar,
                            platform::TimerSink* timerSink) {
    if (running_ || dialog.IsCreated()) {
        return;
    }
    running_ = true;
    dialog_ = &dialog;
    timerSink_ = timerSink;
    // Expiries go through the host rather than straight to timerSink, so that OnTimer can bring
    // the window in line after each. This is set before the dialog is created, so timers started
    // during its creation are covered too.
    timers_.SetSink(this);
    if (handCursor_ == nullptr) {
        handCursor_ = gdk_cursor_new_from_name(gdk_display_get_default(), "pointer");
    }
    BuildWindow(menuBar);
    ownWindows_.Register(handle_, GTK_WINDOW(window_));

    // The dialog's initialisation reads its window's handle: it exists before.
    DialogMetrics metrics;
    metrics.frame = frame_;
    metrics.dpiX = metrics.dpiY = ScreenDpi();
    metrics.text = text_;
    metrics.handle = handle_;
    dialog.Create(metrics);
    // Gives the client area its size while the window is still hidden; nothing is painted yet, so
    // shown_ stays empty until an event after showing calls Synchronise again. A dialog that ended
    // during its creation never enters the loop.
    Synchronise();
    if (!dialog.IsEnded()) {
        gtk_widget_show(window_);
        gtk_main();
    }

    // The timers are cut off and the handle unregistered before the window is destroyed, so
    // neither can lead to a window that is going. The fields reset below describe that window: a
    // zero shown size makes the next run request its size afresh, and showingHand_ must match a
    // new window's plain cursor.
    timers_.SetSink(nullptr);
    ownWindows_.Unregister(handle_);
    gtk_widget_destroy(window_);
    window_ = nullptr;
    area_ = nullptr;
    handle_ = platform::kNoWindow;
    dialog_ = nullptr;
    timerSink_ = nullptr;
    shown_.clear();
    shownWidth_ = shownHeight_ = pictureWidth_ = pictureHeight_ = 0;
    showingHand_ = iconified_ = primaryDown_ = false;
    running_ = false;
}

// True means that the command reached the dialog, even if the command ended it. Synchronise then
// hides the window and quits the loop, but dialog_ stays set until Run has unwound.
bool GtkMainWindowHost::DeliverCommandTo(platform::WindowHandle owner, int commandId) {
    if (dialog_ == nullptr || owner != handle_ || dialog_->IsEnded()) {
        return false;
    }
    dialog_->DeliverCommand(commandId);
    Synchronise();
    return true;
}

// --- Keeping the window in line ---------------------------------------------------------------

void GtkMainWindowHost::Synchronise() {
    if (dialog_ == nullptr || window_ == nullptr) {
        return;
    }
    // May be reached more than once for the same end, for instance by a late timer: hiding again
    // changes nothing, and the loop is asked to quit only while one is running.
    if (dialog_->IsEnded()) {
        gtk_widget_hide(window_);
        if (gtk_main_level() > 0) {
            gtk_main_quit();
        }
        return;
    }
    const platform::Rect client = dialog_->ClientRect();
    if (client.Width() != shownWidth_ || client.Height() != shownHeight_) {
        shownWidth_ = client.Width();
        shownHeight_ = client.Height();
        // The window is not resizable: it follows its contents' size, both ways.
        gtk_widget_set_size_request(area_, shownWidth_, shownHeight_);
    }
    UpdateCursor();

    // As a message loop paints once its queue is empty, a window in sight paints what its dialog
    // asked to repaint; the screen is drawn again where the picture changed.
    if (!gtk_widget_get_visible(window_) || iconified_) {
        return;
    }
    // The order matters: the dialog first paints what it had asked to repaint, then its picture is
    // taken. The other way round the screen would lag one event behind.
    dialog_->UpdateWindowAndControls();
    const screen::CxImage picture = dialog_->ComposedPicture();
    const auto width = static_cast<std::int32_t>(picture.Width());
    const auto height = static_cast<std::int32_t>(picture.Height());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::int32_t x = 0; x < width; ++x) {
            row[x] = CairoPixel(picture.GetPixelColour(x, y));
        }
    }
    // Compared with what is on the screen, so that an event which changes nothing, as many pointer
    // moves do, queues no drawing. A change of size counts by itself: 20 x 30 and 30 x 20 pictures
    // hold equally many pixels.
    if (width != pictureWidth_ || height != pictureHeight_ || pixels != shown_) {
        shown_ = std::move(pixels);
        pictureWidth_ = width;
        pictureHeight_ = height;
        gtk_widget_queue_draw(area_);
    }
}

void GtkMainWindowHost::UpdateCursor() {
    const bool hand = cursors_.IsHandCursor(dialog_->Cursor());
    GdkWindow* areaWindow = gtk_widget_get_window(area_);
    // showingHand_ changes only together with the real cursor. Before the area has its GDK window
    // the wish is left open, and a later call sets it. A null cursor means the parent window's.
    if (hand != showingHand_ && areaWindow != nullptr) {
        showingHand_ = hand;
        gdk_window_set_cursor(areaWindow, hand ? handCursor_ : nullptr);
    }
}

void GtkMainWindowHost::FollowPosition(double rootX, double rootY, double x, double y) {
    const platform::Point origin{static_cast<std::int32_t>(std::lround(rootX - x)),
                                 static_cast<std::int32_t>(std::lround(rootY - y))};
    const platform::Point now = dialog_->ClientOrigin();
    if (origin == now) {
        return;
    }
    const platform::Rect& rect = dialog_->WindowRect();
    const std::int32_t dx = origin.x - now.x;
    const std::int32_t dy = origin.y - now.y;
    dialog_->SetWindowRect({rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy});
}

// --- Events -------------------------------------------------------------------------------

void GtkMainWindowHost::OnTimer(std::uint32_t id) {
    if (timerSink_ != nullptr && dialog_ != nullptr && !dialog_->IsEnded()) {
        timerSink_->OnTimer(id);
    }
    // Called whether or not the expiry was passed on, so the window also picks up changes the
    // dialog has made by itself.
    Synchronise();
}

void GtkMainWindowHost::DeliverMouse(int kind, double rootX, double rootY, double x, double y) {
    if (dialog_ == nullptr || dialog_->IsEnded()) {
        return;
    }
    // The position is brought up to date before the dialog sees the event, so that its handlers
    // work with the window's present place on the screen.
    FollowPosition(rootX, rootY, x, y);
    const platform::Point point = ClientPoint(x, y);
    // Outside the client area only a captured mouse is the dialog's business.
    if (!dialog_->ClientRect().Contains(point) && dialog_->CaptureHolder() == nullptr &&
        kind != kMove) {
        return;
    }
    // The callers set primaryDown_ before they come here, so a press arrives with the button down
    // and a release with it up.
    const MouseKeys keys{primaryDown_};
    switch (kind) {
    case kMove:
        dialog_->MouseMove(point, keys);
        break;
    case kPress:
        dialog_->LeftButtonDown(point, keys);
        break;
    case kRelease:
        dialog_->LeftButtonUp(point, keys);
        break;
    }
    Synchronise();
}

int GtkMainWindowHost::OnDraw(GtkWidget* /*widget*/, void* cairo, void* data) {
    auto& host = *static_cast<GtkMainWindowHost*>(data);
    if (host.shown_.empty()) {
        return FALSE;
    }
    // The surface wraps shown_ without copying it, with rows of width times 4 bytes and no
    // padding: 300 pixels make 1200 bytes. The painting is finished before this handler returns,
    // so shown_ is not replaced while cairo reads it.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(host.shown_.data()), CAIRO_FORMAT_RGB24,
        host.pictureWidth_, host.pictureHeight_, host.pictureWidth_ * 4);
    auto* context = static_cast<cairo_t*>(cairo);
    cairo_set_source_surface(context, surface, 0, 0);
    cairo_paint(context);
    cairo_surface_destroy(surface);
    return TRUE;
}

int GtkMainWindowHost::OnMotion(GtkWidget* /*widget*/, void* event, void* data) {
    auto& host = *static_cast<GtkMainWindowHost*>(data);
    const auto& motion = *static_cast<GdkEventMotion*>(event);
    host.primaryDown_ = (motion.state & GDK_BUTTON1_MASK) != 0;
    host.DeliverMouse(kMove, motion.x_root, motion.y_root, motion.x, motion.y);
    return TRUE;
}

int GtkMainWindowHost::OnButton(GtkWidget* /*widget*/, void* event, void* data) {
    auto& host = *static_cast<GtkMainWindowHost*>(data);
    const auto& button = *static_cast<GdkEventButton*>(event);
    // The second and third presses of a double or triple click come as plain presses too.
    if (button.button != GDK_BUTTON_PRIMARY ||
        (button.type != GDK_BUTTON_PRESS && button.type != GDK_BUTTON_RELEASE)) {
        return FALSE;
    }
    const bool press = button.type == GDK_BUTTON_PRESS;
    // Taken from the event's type, because GDK's state mask tells how the buttons were just before
    // the event: it would read as up on the press itself.
    host.primaryDown_ = press;
    host.DeliverMouse(press ? kPress : kRelease, button.x_root, button.y_root, button.x, button.y);
    return TRUE;
}

int GtkMainWindowHost::OnLeave(GtkWidget* /*widget*/, void* event, void* data) {
    auto& host = *static_cast<GtkMainWindowHost*>(data);
    const auto& crossing = *static_cast<GdkEventCrossing*>(event);
    // The pointer has gone elsewhere: a move there lets a lit button let go.
    host.primaryDown_ = (crossing.state & GDK_BUTTON1_MASK) != 0;
    host.DeliverMouse(kMove, crossing.x_root, crossing.y_root, crossing.x, crossing.y);
    return FALSE;
}

int GtkMainWindowHost::OnDelete(GtkWidget* /*widget*/, void* /*event*/, void* data) {
    auto& host = *static_cast<GtkMainWindowHost*>(data);
    if (host.dialog_ != nullptr && !host.dialog_->IsEnded()) {
        // Closing is a request that the dialog may turn down; Synchronise hides the window only if
        // the dialog has in fact ended.
        host.dialog_->DeliverClose();
        host.Synchronise();
    }
    // The window goes once its dialog has ended.
    return TRUE;
}

int GtkMainWindowHost::OnWindowState(GtkWidget* /*widget*/, void* event, void* data) {
    auto& host = *static_cast<GtkMainWindowHost*>(data);
    const auto& state = *static_cast<GdkEventWindowState*>(event);
    if ((state.changed_mask & GDK_WINDOW_STATE_ICONIFIED) == 0 || host.dialog_ == nullptr) {
        return FALSE;
    }
    const bool iconified = (state.new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    // Delivers the command on the change to minimised alone, not when the same state is reported
    // again. The flag is set first, so a Synchronise during the delivery already knows that there
    // is nothing to paint. On the way back the flag is cleared, and the call below paints what was
    // missed.
    if (iconified && !host.iconified_) {
        host.iconified_ = true;
        host.dialog_->DeliverSysCommand(kSysCommandMinimise);
    } else if (!iconified) {
        host.iconified_ = false;
    }
    host.Synchronise();
    return FALSE;
}

int GtkMainWindowHost::OnConfigure(GtkWidget* /*widget*/, void* /*event*/, void* data) {
    auto& host = *static_cast<GtkMainWindowHost*>(data);
    GdkWindow* areaWindow = host.area_ != nullptr ? gtk_widget_get_window(host.area_) : nullptr;
    if (areaWindow != nullptr && host.dialog_ != nullptr && !host.dialog_->IsEnded()) {
        gint x = 0;
        gint y = 0;
        // Asks for the area's own origin, because the event tells of the whole window, whose top
        // lies above the menu bar. Passing 0, 0 as the local position makes that origin the result
        // in FollowPosition.
        gdk_window_get_origin(areaWindow, &x, &y);
        host.FollowPosition(x, y, 0, 0);
    }
    return FALSE;
}

void GtkMainWindowHost::OnActiveChanged(void* window, void* /*property*/, void* data) {
    auto& host = *static_cast<GtkMainWindowHost*>(data);
    // Hiding or destroying the window changes its activation too; an ended dialog is not told of
    // that.
    if (host.dialog_ != nullptr && !host.dialog_->IsEnded()) {
        host.dialog_->SetActive(gtk_window_is_active(GTK_WINDOW(window)) != FALSE);
        host.Synchronise();
    }
}

} // namespace ui::gtk
