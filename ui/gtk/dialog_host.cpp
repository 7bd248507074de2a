/*
 * Runs the dialogs described by a model modally and keeps the drawn, modeless ones in a list until
 * they end. A modeless window reports its end through a callback that merely schedules an idle
 * source, so the callback itself does not destroy the window that is calling it. The idle handler
 * then frees the ended windows from the main loop. Lookups by class name search the same list and
 * pass over windows that have ended but still wait to be freed.
 */
#include "ui/gtk/dialog_host.h"

#include "platform/embedded_resources.h"
#include "tolvin_ui_bitmaps.h"
#include "ui/gtk/dialog_units.h"

#include <algorithm>
#include <utility>

namespace ui::gtk {

// pictures_ refers to the object that builtInPictures_ owns, so builtInPictures_ must stay
// declared before it: members are initialised in declaration order.
GtkDialogHost::GtkDialogHost(platform::TextService* text)
    : text_(text),
      builtInPictures_(std::make_unique<platform::EmbeddedResources>(resources::UiBitmaps())),
      pictures_(*builtInPictures_) {}

GtkDialogHost::GtkDialogHost(platform::TextService* text, platform::Resources& pictures)
    : text_(text), pictures_(pictures) {}

GtkDialogHost::~GtkDialogHost() {
    // The pending idle call holds a bare pointer to this host.
    if (reapSource_ != 0) {
        g_source_remove(reapSource_);
    }
}

bool GtkDialogHost::RunDialog(DialogModel& model, const DialogWindow* owner) {
    if (gdk_display_get_default() == nullptr) {
        return false; // GTK has no display: the dialog cannot be shown, and nothing is opened
    }
    NativeDialog dialog(model, pictures_, TemplateBaseUnits(model.Template()));
    // A copy: the hook may set another one.
    const std::function<void(NativeDialog&)> hook = shownHook_;
    return dialog.Run(owner != nullptr ? owner->Handle() : platform::kNoWindow, hook);
}

void GtkDialogHost::ShowModeless(std::unique_ptr<DialogWindow> dialog, std::string_view className) {
    if (dialog == nullptr || dialog->IsCreated() || gdk_display_get_default() == nullptr) {
        return;
    }
    // A dialog may end while its window is still being constructed. The reap waits for the main
    // loop, so the window is in the list by then.
    modeless_.push_back(std::make_unique<DialogModelessWindow>(std::move(dialog), className, text_,
                                                               [this] { ScheduleReap(); }));
}

const DialogModelessWindow* GtkDialogHost::Find(std::string_view className) const {
    for (const auto& window : modeless_) {
        if (window->ClassName() == className && !window->Dialog().IsEnded() &&
            window->Window() != nullptr) {
            return window.get();
        }
    }
    return nullptr;
}

GtkWidget* GtkDialogHost::FindModeless(std::string_view className) const {
    const DialogModelessWindow* window = Find(className);
    return window != nullptr ? window->Window() : nullptr;
}

DialogWindow* GtkDialogHost::FindModelessDialog(std::string_view className) const {
    const DialogModelessWindow* window = Find(className);
    return window != nullptr ? &window->Dialog() : nullptr;
}

void GtkDialogHost::ScheduleReap() {
    if (reapSource_ == 0) {
        reapSource_ = g_idle_add(OnReap, this);
    }
}

gboolean GtkDialogHost::OnReap(gpointer self) {
    auto& host = *static_cast<GtkDialogHost*>(self);
    // Cleared before the reap, so that a dialog ended by a handler during it can schedule another
    // pass.
    host.reapSource_ = 0;
    host.Reap();
    return G_SOURCE_REMOVE;
}

void GtkDialogHost::Reap() {
    // Freeing a window may run handlers that end other dialogs: take the ended ones out first.
    // A window still delivering an event asks again when it is done.
    std::vector<std::unique_ptr<DialogModelessWindow>> ended;
    for (auto& window : modeless_) {
        if (window->IsEnded()) {
            ended.push_back(std::move(window));
        }
    }
    // The moves above left null entries, which must go before handlers run and search the list.
    std::erase(modeless_, nullptr);
    ended.clear();
}

} // namespace ui::gtk
