/*
 * Hosts dialogs in the windows of a simulated desktop and carries events between the two. Mouse
 * messages, timers and commands enter through this host, are passed to the dialog concerned and
 * end in Synchronise, which brings the windows in line with what the dialogs have become. The map
 * hosted_ ties each window handle to its dialog and is looked up again after calls that may have
 * closed something. Handlers can nest, so a Delivery guards each entry point and keeps closed
 * dialogs alive until the outermost one returns. Modal dialogs get no window here: a script drives
 * their model.
 */
#include "ui/sim/sim_dialog_host.h"

#include "platform/input.h"
#include "screen/image/cx_image.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace ui::sim {

namespace {

using platform::sim::SimMouseAction;
using platform::sim::SimMouseMessage;

} // namespace

// Marks that a handler is running. Deliveries nest when a handler opens a dialog or triggers
// another event; only the outermost one, bringing the count back to 0, destroys the retired
// dialogs, because by then no dialog code that it called is still on the stack.
class SimDialogHost::Delivery {
public:
    explicit Delivery(SimDialogHost& host) : host_(host) { ++host_.delivering_; }
    ~Delivery() {
        if (--host_.delivering_ == 0) {
            host_.retired_.clear();
        }
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

private:
    SimDialogHost& host_;
};

SimDialogHost::SimDialogHost(platform::sim::SimDesktop& desktop, platform::sim::SimTimers& timers,
                             platform::TextService* text)
    : desktop_(desktop), timers_(timers), text_(text) {}

SimDialogHost::~SimDialogHost() {
    // Detached first, so that no timer reaches a host that is being destroyed.
    timers_.SetSink(nullptr);
    // The windows' painters and handlers point at this host.
    for (const auto& [handle, hosted] : hosted_) {
        desktop_.Windows().DestroyWindow(handle);
    }
}

// --- Opening and closing -------------------------------------------------------------------

SimDialogHost::Hosted& SimDialogHost::Open(DialogWindow& dialog, Role role, std::string className,
                                           platform::Point position,
                                           const platform::MenuTemplate* menuBar) {
    platform::sim::SimWindowSystem& windows = desktop_.Windows();
    platform::sim::SimWindowOptions options;
    options.className = className;
    options.title = std::string(dialog.Template().caption);
    // The window starts with no size; its real rectangle is known only once the dialog has been
    // created below.
    options.rect = {position.x, position.y, position.x, position.y};
    const platform::WindowHandle handle = windows.AddWindow(std::move(options));
    // The callbacks capture the handle rather than the entry and look it up on each call, so a
    // call that comes after the entry is gone finds nothing and returns.
    windows.SetPainter(handle, [this, handle](platform::Bitmap& canvas) { Paint(handle, canvas); });
    windows.SetMouseHandler(
        handle, [this, handle](const SimMouseMessage& message) { OnMouse(handle, message); });

    auto hosted = std::make_unique<Hosted>();
    hosted->role = role;
    hosted->dialog = &dialog;
    hosted->handle = handle;
    hosted->className = std::move(className);
    // Only the main window can be closed or minimised from its frame.
    hosted->look = {dialog.Template().caption, menuBar, role == Role::Main};
    hosted->frame = FrameInsets(hosted->look);
    // The map holds pointers to its entries, so this reference stays valid when other windows are
    // added or removed during the dialog's initialisation. The entry goes into the map before
    // Create, so that the initialisation can already be found as the owner of another dialog.
    Hosted& added = *hosted;
    hosted_.emplace(handle, std::move(hosted));

    // The dialog's initialisation reads its window's handle: it is set before.
    DialogMetrics metrics;
    metrics.position = position;
    metrics.frame = added.frame;
    metrics.text = text_;
    metrics.handle = handle;
    dialog.Create(metrics);

    added.shownRect = dialog.WindowRect();
    windows.MoveWindow(handle, added.shownRect);
    windows.ShowWindow(handle, platform::ShowCommand::Show);
    return added;
}

void SimDialogHost::Close(Hosted& hosted) {
    // Copied because the erase at the end frees hosted, which must not be touched after that.
    const platform::WindowHandle handle = hosted.handle;
    desktop_.Windows().DestroyWindow(handle);
    if (hosted.role == Role::Main) {
        mainHandle_ = platform::kNoWindow;
        timerSink_ = nullptr; // a window's timers go with it
    }
    // Only modeless dialogs are owned here; the main dialog belongs to the caller and is merely
    // forgotten.
    if (hosted.owned) {
        // A handler further up the stack may still be running in it.
        retired_.push_back(std::move(hosted.owned));
    }
    hosted_.erase(handle);
}

void SimDialogHost::CentreOn(DialogWindow& dialog, const platform::Rect& area) const {
    const platform::Rect& rect = dialog.WindowRect();
    const platform::sim::SimWindowSystem& windows = desktop_.Windows();
    std::int32_t left = area.left + (area.Width() - rect.Width()) / 2;
    std::int32_t top = area.top + (area.Height() - rect.Height()) / 2;
    // The upper limit is applied first and 0 last, so a window larger than the screen starts at 0:
    // on a screen 800 wide, a width of 900 gives -50, then -100, then 0.
    left = std::max(0, std::min(left, windows.ScreenWidth() - rect.Width()));
    top = std::max(0, std::min(top, windows.ScreenHeight() - rect.Height()));
    // Only the dialog's own rectangle changes here; the desktop window follows in the next
    // Synchronise.
    dialog.SetWindowRect({left, top, left + rect.Width(), top + rect.Height()});
}

platform::WindowHandle SimDialogHost::OpenMainWindow(DialogWindow& dialog, platform::Point position,
                                                     const platform::MenuTemplate* menuBar,
                                                     platform::TimerSink* timerSink) {
    // There is one main window at a time, and a dialog can be created only once; otherwise nothing
    // changes and kNoWindow is returned.
    if (mainHandle_ != platform::kNoWindow || dialog.IsCreated()) {
        return platform::kNoWindow;
    }
    Delivery delivery(*this);
    // The timer path is set up before Open, which runs the dialog's initialisation. mainHandle_ is
    // set only after Open returns, so MainDialog() does not know the dialog until then.
    timerSink_ = timerSink;
    timers_.SetSink(this);
    mainHandle_ = Open(dialog, Role::Main, "#32770", position, menuBar).handle;
    Synchronise();
    // If the dialog ended during its initialisation, Synchronise has already closed it and this is
    // kNoWindow.
    return mainHandle_;
}

DialogWindow* SimDialogHost::MainDialog() const {
    const Hosted* main = Find(mainHandle_);
    return main != nullptr ? main->dialog : nullptr;
}

void SimDialogHost::ShowModeless(std::unique_ptr<DialogWindow> dialog, std::string_view className) {
    // The dialog was passed by value, so a refused one is destroyed on return.
    if (dialog == nullptr || dialog->IsCreated()) {
        return;
    }
    Delivery delivery(*this);
    DialogWindow& shown = *dialog;
    Hosted& hosted = Open(shown, Role::Modeless, std::string(className), {0, 0}, nullptr);
    // Ownership moves only now, but the object stays where it is, so shown and the entry's dialog
    // pointer remain valid.
    hosted.owned = std::move(dialog);
    const platform::sim::SimWindowSystem& windows = desktop_.Windows();
    // Centring needs the size that Create has given the dialog, so it has to follow Open.
    CentreOn(shown, {0, 0, windows.ScreenWidth(), windows.ScreenHeight()});
    Synchronise();
}

bool SimDialogHost::RunDialog(DialogModel& model, const DialogWindow* owner) {
    Delivery delivery(*this);
    modelRuns_.push_back(model.Template().id);
    const platform::WindowHandle ownerHandle = owner != nullptr ? WindowOf(*owner) : 0;
    // While the count is above 0 the owner gets no mouse input, menu choices or close requests
    // from this host. It is a count, not a flag, because modal dialogs can be stacked over one
    // owner.
    if (Hosted* ownerNow = Find(ownerHandle)) {
        ++ownerNow->modalsOver;
    }
    model.Open();
    // A copy: the script may set another one.
    const std::function<void(DialogModel&)> script = modelScript_;
    if (script) {
        script(model);
    }
    // A dialog left open by the script, or run without one, is answered with Cancel instead of
    // waiting for input.
    if (model.State() == DialogState::Open) {
        model.Click(kIdCancel);
    }
    // Looked up again, because the owner may have been closed while the script ran and the earlier
    // pointer would then dangle.
    if (Hosted* ownerNow = Find(ownerHandle)) {
        --ownerNow->modalsOver;
    }
    Synchronise();
    return model.State() == DialogState::ClosedWithOk;
}

// --- Commands from the menus and the system ------------------------------------------------

bool SimDialogHost::ChooseMenuItem(int commandId) {
    Hosted* main = Find(mainHandle_);
    // The command must be an item of the menu bar. True means that it was delivered, not that the
    // dialog acted on it.
    if (main == nullptr || main->modalsOver > 0 || main->look.menuBar == nullptr ||
        main->look.menuBar->FindItem(commandId) == nullptr || main->dialog->IsEnded()) {
        return false;
    }
    Delivery delivery(*this);
    main->dialog->DeliverCommand(commandId);
    Synchronise();
    return true;
}

void SimDialogHost::CloseMainWindow() {
    Hosted* main = Find(mainHandle_);
    if (main == nullptr || main->modalsOver > 0) {
        return;
    }
    Delivery delivery(*this);
    // This only asks the dialog to close; the window goes in Synchronise if the dialog has then
    // ended, so a dialog may refuse.
    main->dialog->DeliverClose();
    Synchronise();
}

bool SimDialogHost::DeliverCommandTo(platform::WindowHandle owner, int commandId) {
    // Unlike ChooseMenuItem, this checks neither the menu bar nor modalsOver, so the command
    // arrives even while a modal dialog is over the owner.
    Hosted* hosted = Find(owner);
    if (hosted == nullptr || hosted->dialog->IsEnded()) {
        return false;
    }
    Delivery delivery(*this);
    hosted->dialog->DeliverCommand(commandId);
    Synchronise();
    return true;
}

std::function<void(platform::WindowHandle, int)> SimDialogHost::PopupCommandSink() {
    // The returned function holds a bare pointer to this host and must not be called after the
    // host is gone.
    return
        [this](platform::WindowHandle owner, int commandId) { DeliverCommandTo(owner, commandId); };
}

bool SimDialogHost::PrimaryButtonDown() {
    platform::sim::SimInput& input = desktop_.Input();
    // With swapped buttons the physical right button is the primary one, and the asynchronous key
    // state is asked for physical buttons.
    const int primary = input.ButtonsSwapped() ? platform::kVkRightButton : platform::kVkLeftButton;
    return (input.AsyncKeyState(primary) & platform::kKeyStateDown) != 0;
}

// --- Events --------------------------------------------------------------------------------

void SimDialogHost::OnTimer(std::uint32_t id) {
    Delivery delivery(*this);
    // The sink is null once the main window has closed; a late tick then only synchronises.
    if (timerSink_ != nullptr) {
        timerSink_->OnTimer(id);
    }
    Synchronise();
}

void SimDialogHost::OnMouse(platform::WindowHandle handle, const SimMouseMessage& message) {
    Hosted* hosted = Find(handle);
    if (hosted == nullptr || hosted->modalsOver > 0 || hosted->dialog->IsEnded()) {
        return;
    }
    Delivery delivery(*this);
    DialogWindow& dialog = *hosted->dialog;
    // Dialogs are told of the new activation before the press itself, so their handlers see the
    // state that the click has caused.
    if (message.action == SimMouseAction::ButtonDown &&
        desktop_.Windows().ForegroundWindow() != handle) {
        // A click activates the window before the window hears of it.
        desktop_.Windows().StealForeground(handle);
        UpdateActivation();
    }
    // Messages count from the window's outer corner and dialogs from the client area's: with a
    // frame of 4 at the left and 30 at the top, (10, 40) becomes (6, 10).
    const platform::Point client{message.window.x - hosted->frame.left,
                                 message.window.y - hosted->frame.top};
    // Outside the client area (the frame, or anywhere while captured) only the capture holder
    // hears of the mouse.
    const bool forDialog =
        dialog.ClientRect().Contains(client) || dialog.CaptureHolder() != nullptr;
    if (!forDialog) {
        if (message.button == 0 && message.action != SimMouseAction::Move) {
            const CaptionButton button =
                CaptionButtonAt(hosted->look, hosted->shownRect.Width(), message.window);
            // A press only remembers the caption button under it. A release on the frame acts if
            // it hits that same button, so dragging from one button to another does nothing; the
            // test for None keeps a press and release on bare frame from counting as a match.
            if (message.action == SimMouseAction::ButtonDown) {
                hosted->pressed = button;
            } else if (std::exchange(hosted->pressed, CaptionButton::None) == button &&
                       button != CaptionButton::None) {
                OnCaptionButton(*hosted, button);
            }
        }
    } else {
        const MouseKeys keys{PrimaryButtonDown()};
        switch (message.action) {
        case SimMouseAction::Move:
            dialog.MouseMove(client, keys);
            break;
        case SimMouseAction::ButtonDown:
            if (message.button == 0) {
                dialog.LeftButtonDown(client, keys);
            }
            break;
        case SimMouseAction::ButtonUp:
            if (message.button == 0) {
                dialog.LeftButtonUp(client, keys);
            }
            break;
        }
    }
    Synchronise();
}

void SimDialogHost::OnCaptionButton(Hosted& hosted, CaptionButton button) {
    if (button == CaptionButton::Close) {
        hosted.dialog->DeliverClose();
    } else if (button == CaptionButton::Minimise) {
        // The dialog hears of it first, then the window is minimised.
        const platform::WindowHandle handle = hosted.handle;
        hosted.dialog->DeliverSysCommand(kSysCommandMinimise);
        // Uses the copied handle, since handling the command can run a nested Synchronise that
        // closes the window and frees hosted.
        desktop_.Windows().ShowWindow(handle, platform::ShowCommand::Minimise);
    }
}

// --- Keeping the windows in line ------------------------------------------------------------

void SimDialogHost::Synchronise() {
    platform::sim::SimWindowSystem& windows = desktop_.Windows();
    // The handles are copied because Close erases from hosted_ while the loop runs; each one is
    // looked up again in case its entry has gone meanwhile.
    std::vector<platform::WindowHandle> handles;
    for (const auto& [handle, hosted] : hosted_) {
        handles.push_back(handle);
    }
    for (const platform::WindowHandle handle : handles) {
        Hosted* hosted = Find(handle);
        if (hosted == nullptr) {
            continue;
        }
        // Covers both ways a window ends: its dialog has finished, or the desktop no longer has
        // the window.
        if (hosted->dialog->IsEnded() || !windows.IsWindow(handle)) {
            Close(*hosted);
            continue;
        }
        // shownRect is what the desktop was last told, so only a dialog that has moved or resized
        // itself causes a window move.
        if (hosted->dialog->WindowRect() != hosted->shownRect) {
            hosted->shownRect = hosted->dialog->WindowRect();
            windows.MoveWindow(handle, hosted->shownRect);
        }
    }

    // Comes after the closing above, which may have changed the foreground window.
    UpdateActivation();

    platform::WindowHandle captor = platform::kNoWindow;
    for (const auto& [handle, hosted] : hosted_) {
        if (hosted->dialog->CaptureHolder() != nullptr) {
            captor = handle;
            break;
        }
    }
    // The desktop's capture follows the dialogs'. With no captor it is released only if one of
    // this host's windows holds it; another window's capture is left alone.
    if (captor != platform::kNoWindow) {
        windows.SetMouseCapture(captor);
    } else if (Find(windows.MouseCapture()) != nullptr) {
        windows.SetMouseCapture(platform::kNoWindow);
    }

    // As a message loop paints once its queue is empty, every shown window whose dialog asked
    // for a repaint is painted now, whether or not the screen is looked at.
    for (const auto& [handle, hosted] : hosted_) {
        if (windows.IsVisible(handle) && !windows.IsMinimised(handle)) {
            hosted->dialog->UpdateWindowAndControls();
        }
    }

    // Inside a Delivery the count is above 0 and the guard's destructor does this instead.
    if (delivering_ == 0) {
        retired_.clear();
    }
}

void SimDialogHost::UpdateActivation() {
    // At most one hosted dialog becomes active, and none does when the foreground window is not
    // one of this host's.
    const platform::WindowHandle foreground = desktop_.Windows().ForegroundWindow();
    for (const auto& [handle, hosted] : hosted_) {
        hosted->dialog->SetActive(handle == foreground);
    }
}

SimDialogHost::Hosted* SimDialogHost::Find(platform::WindowHandle handle) const {
    // Null means that the window is not hosted, or no longer is; callers rely on this to notice
    // one that closed during a handler.
    const auto it = hosted_.find(handle);
    return it != hosted_.end() ? it->second.get() : nullptr;
}

SimDialogHost::Hosted* SimDialogHost::Find(const DialogWindow& dialog) const {
    for (const auto& [handle, hosted] : hosted_) {
        if (hosted->dialog == &dialog) {
            return hosted.get();
        }
    }
    return nullptr;
}

DialogWindow* SimDialogHost::FindModeless(std::string_view className) const {
    for (const auto& [handle, hosted] : hosted_) {
        // A dialog that has ended but still awaits its closing in Synchronise counts as gone, so a
        // caller can open a new one of the same class.
        if (hosted->role == Role::Modeless && hosted->className == className &&
            !hosted->dialog->IsEnded()) {
            return hosted->dialog;
        }
    }
    return nullptr;
}

platform::WindowHandle SimDialogHost::WindowOf(const DialogWindow& dialog) const {
    const Hosted* hosted = Find(dialog);
    return hosted != nullptr ? hosted->handle : platform::kNoWindow;
}

// --- Painting ------------------------------------------------------------------------------

void SimDialogHost::Paint(platform::WindowHandle handle, platform::Bitmap& canvas) {
    Hosted* hosted = Find(handle);
    if (hosted == nullptr || canvas.IsEmpty()) {
        return;
    }
    // The frame picture is kept between paints and drawn again only when the window's size
    // changes. A change to look alone would not show, which holds as long as look is set only in
    // Open.
    if (hosted->chrome.width != canvas.width || hosted->chrome.height != canvas.height) {
        hosted->chrome = DrawFrame(hosted->look, canvas.width, canvas.height, text_);
    }
    if (hosted->chrome.pixels.size() == canvas.pixels.size()) {
        std::copy(hosted->chrome.pixels.begin(), hosted->chrome.pixels.end(),
                  canvas.pixels.begin());
    }

    DialogWindow& dialog = *hosted->dialog;
    // Pending repaints are carried out first, so that the composed picture is up to date.
    dialog.UpdateWindowAndControls();
    const screen::CxImage picture = dialog.ComposedPicture();
    const platform::Rect& frame = hosted->frame;
    // Limited to the room inside the frame: a canvas 200 wide with borders of 4 and 4 takes 192
    // columns of a wider picture. On a canvas smaller than its frame the limit is negative and the
    // loops below do not run.
    const std::int32_t width = std::min(static_cast<std::int32_t>(picture.Width()),
                                        canvas.width - frame.left - frame.right);
    const std::int32_t height = std::min(static_cast<std::int32_t>(picture.Height()),
                                         canvas.height - frame.top - frame.bottom);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::size_t row =
            static_cast<std::size_t>(y + frame.top) * static_cast<std::size_t>(canvas.width);
        for (std::int32_t x = 0; x < width; ++x) {
            canvas.pixels[row + static_cast<std::size_t>(x + frame.left)] =
                picture.GetPixelColour(x, y);
        }
    }
}

} // namespace ui::sim
