#pragma once

#include "platform/resources.h"
#include "platform/text_service.h"
#include "ui/dialog_host.h"
#include "ui/gtk/dialog_modeless_window.h"
#include "ui/gtk/native_dialog.h"

#include <functional>
#include <gtk/gtk.h>
#include <memory>
#include <string_view>
#include <vector>

namespace ui::gtk {

// Puts the program's dialogs on a GTK desktop: the dialogs described as data (options, About)
// as GTK dialogs with the system's own widgets, run modally over their owner; the portable
// drawn dialogs (the bug-report form) in top-level windows of their own that show the dialogs'
// pictures. GTK must be initialised, and the host used from its thread only.
class GtkDialogHost : public DialogHost {
public:
    // `text` draws the texts of the drawn dialogs; may be null. The icons of the native dialogs
    // come from the program's built-in pictures.
    explicit GtkDialogHost(platform::TextService* text);
    // As above, with the icons from `pictures`, which must outlive the host.
    GtkDialogHost(platform::TextService* text, platform::Resources& pictures);
    ~GtkDialogHost() override;
    GtkDialogHost(const GtkDialogHost&) = delete;
    GtkDialogHost& operator=(const GtkDialogHost&) = delete;

    // The window has the X class and instance `className` and lies centred on the screen.
    // Without a display the dialog is dropped.
    void ShowModeless(std::unique_ptr<DialogWindow> dialog, std::string_view className) override;
    // The dialog is transient for the owner's window when that still exists. Without a display
    // the model is not opened and the result is false.
    bool RunDialog(DialogModel& model, const DialogWindow* owner) override;

    // Runs each time a dialog run from its model is on the screen, before the user acts: for
    // tools and tests that look at the widgets or act as the user.
    void SetShownHook(std::function<void(NativeDialog&)> hook) { shownHook_ = std::move(hook); }

    // The open window of a modeless dialog of `className`; null when there is none.
    GtkWidget* FindModeless(std::string_view className) const;
    // The dialog in it; null when there is none.
    DialogWindow* FindModelessDialog(std::string_view className) const;

private:
    const DialogModelessWindow* Find(std::string_view className) const;
    static gboolean OnReap(gpointer self);
    // Frees the windows whose dialogs have ended.
    void Reap();
    void ScheduleReap();

    platform::TextService* text_;
    std::unique_ptr<platform::Resources> builtInPictures_;
    platform::Resources& pictures_;
    std::function<void(NativeDialog&)> shownHook_;
    std::vector<std::unique_ptr<DialogModelessWindow>> modeless_;
    guint reapSource_ = 0;
};

} // namespace ui::gtk
