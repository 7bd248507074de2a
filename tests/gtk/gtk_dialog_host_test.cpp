/*
 * Runs the program's dialogs as real GTK windows and checks that widgets and models stay in step
 * while a scripted user clicks, types and closes them. Modal dialogs mostly go through RunAsUser:
 * the host calls a hook with the shown dialog, the hook plays the user, and the run returns once
 * the dialog has ended. The bug-report form is modeless, so its tests pump the GTK main loop
 * themselves and follow the form's life through a weak pointer. Real clicks and keys take effect
 * only while that loop runs, so checks after them wait with PumpUntil, while direct GTK calls can
 * be checked at once.
 */
#include "app/about_dlg.h"
#include "app/about_template.h"
#include "app/bug_report_dlg.h"
#include "app/bug_report_template.h"
#include "app/web_addresses.h"
#include "platform/embedded_resources.h"
#include "platform/sim/clock.h"
#include "platform/sim/file_open_dialog.h"
#include "platform/sim/shell.h"
#include "platform/sim/sound.h"
#include "platform/text_service.h"
#include "platform/x11/window_system.h"
#include "settings/program_options.h"
#include "settings/settings_store.h"
#include "tests/gtk/gtk_dialog_user.h"
#include "tests/settings/temp_folder.h"
#include "ui/gtk/dialog_host.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

using gtkdialogtest::AllocationIn;
using gtkdialogtest::ClickWidget;
using gtkdialogtest::IsShownAndActive;
using gtkdialogtest::PressKey;
using gtkdialogtest::PumpUntil;
using ui::gtk::GtkDialogHost;
using ui::gtk::NativeDialog;

// GTK on the display the suite runs under; false when there is none.
bool GtkAvailable() {
    // The static runs the check once for the process, and later tests reuse the answer. Unlike
    // gtk_init, gtk_init_check reports a missing display instead of ending the process.
    static const bool available = gtk_init_check(nullptr, nullptr) != FALSE;
    return available;
}

std::string ShotPath(const std::string& name) {
    return std::string(TOLVIN_GTK_SHOTS_DIR) + "/" + name;
}

std::string LabelOf(GtkWidget* widget) {
    // Frames, labels and buttons keep their captions in different places. Whatever is neither a
    // frame nor a label is taken for a button, so callers pass only these three kinds.
    if (GTK_IS_FRAME(widget)) {
        const gchar* label = gtk_frame_get_label(GTK_FRAME(widget));
        return label != nullptr ? label : "";
    }
    if (GTK_IS_LABEL(widget)) {
        return gtk_label_get_text(GTK_LABEL(widget));
    }
    const gchar* label = gtk_button_get_label(GTK_BUTTON(widget));
    return label != nullptr ? label : "";
}

bool IsActive(GtkWidget* widget) {
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)) != FALSE;
}

bool IsSensitive(GtkWidget* widget) {
    // GTK counts the parents too: a widget inside a disabled parent is not sensitive, whatever its
    // own setting.
    return gtk_widget_is_sensitive(widget) != FALSE;
}

// A bug-report form the host shows: the form, whether it is still alive, and its window.
struct ShownForm {
    // The host owns the form; this pointer must not be used once `alive` has expired.
    app::CBugReportDlg* dialog = nullptr;
    std::weak_ptr<const void> alive;
    GtkWidget* window = nullptr;
};

// A real click on the middle of the form's drawn control `id`.
void ClickDrawnControl(const ShownForm& form, int id) {
    // The form's controls are drawn inside one child widget, so the click goes to a point of that
    // widget rather than to a widget of the control's own. A rectangle from 20 to 60 across is
    // clicked at x = 40.
    const platform::Rect rect = form.dialog->Control(id)->WindowRect();
    gtkdialogtest::ClickWidgetAt(gtk_bin_get_child(GTK_BIN(form.window)),
                                 (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

class GtkDialogHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test's body from running, so the tests need no display check
        // of their own.
        if (!GtkAvailable()) {
            GTEST_SKIP() << "no X display for GTK";
        }
    }

    // Runs `model` in the host while `user` acts on the shown dialog. A user who fails or leaves
    // the dialog open has it destroyed, which cancels it, so that the run always returns.
    bool RunAsUser(ui::DialogModel& model, const std::function<void(NativeDialog&)>& user) {
        // The hook has to be in place before RunDialog, which does not return until the dialog has
        // ended.
        host_.SetShownHook([&](NativeDialog& dialog) {
            // Keys go to the active window, so the user starts only when the dialog is both shown
            // and active.
            if (PumpUntil([&] { return IsShownAndActive(dialog.Window()); })) {
                user(dialog);
            } else {
                ADD_FAILURE() << "the dialog did not come up";
            }
            // A failed ASSERT in the user's function leaves only that function, so the dialog may
            // still be open here. The window is tested first because the user's last action may
            // have removed it already.
            if (dialog.Window() != nullptr && dialog.Model().State() == ui::DialogState::Open) {
                ADD_FAILURE() << "the user left the dialog open";
                gtk_widget_destroy(dialog.Window());
            }
        });
        return host_.RunDialog(model, nullptr);
    }

    // Every control of the template is placed at its rectangle; a list's closed box keeps its
    // own height within the rectangle, which includes the open list.
    static void ExpectEveryControlAtItsRectangle(const NativeDialog& dialog) {
        const platform::DialogTemplate& dialogTemplate = dialog.Model().Template();
        // The first control's parent is the reference that the others are compared with, so the
        // template needs at least one control.
        GtkWidget* layout = gtk_widget_get_parent(dialog.PlacedWidget(0));
        for (std::size_t index = 0; index < dialogTemplate.controls.size(); ++index) {
            const platform::DialogControl& item = dialogTemplate.controls[index];
            GtkWidget* placed = dialog.PlacedWidget(index);
            // This ends only the helper, before a null widget reaches GTK; the calling test goes
            // on.
            ASSERT_NE(placed, nullptr) << index;
            EXPECT_EQ(gtk_widget_get_parent(placed), layout) << index;
            const GdkRectangle shown = AllocationIn(placed, layout);
            const platform::Rect rect = dialog.ControlRect(index);
            // Without this check, a control with no size at all could pass the comparisons below.
            EXPECT_FALSE(rect.IsEmpty()) << index;
            EXPECT_EQ(shown.x, rect.left) << "control " << item.id << " at " << index;
            EXPECT_EQ(shown.y, rect.top) << "control " << item.id << " at " << index;
            EXPECT_EQ(shown.width, rect.Width()) << "control " << item.id << " at " << index;
            if (item.kind == platform::ControlKind::DropDownList) {
                EXPECT_LE(shown.height, rect.Height()) << index;
            } else {
                EXPECT_EQ(shown.height, rect.Height()) << "control " << item.id << " at " << index;
            }
        }
    }

    ShownForm ShowBugReportForm(const TempFolder& folder, platform::Clock& clock) {
        auto made = std::make_unique<app::CBugReportDlg>("hlpmenu", platform::kNoWindow,
                                                         folder.Path().string(), clock);
        // The pointer and the liveness token are taken before the move below, which leaves `made`
        // empty. The window can be filled in only after the form has been shown.
        ShownForm form{made.get(), made->Liveness(), nullptr};
        host_.ShowModeless(std::move(made), "libBRDlg");
        form.window = host_.FindModeless("libBRDlg");
        return form;
    }

    std::unique_ptr<platform::TextService> text_ = platform::CreateSystemTextService();
    // Declared after the text service, so the host is destroyed before the object whose pointer it
    // was given.
    GtkDialogHost host_{text_.get()};
};

// --- The options dialog ---------------------------------------------------------------------

class GtkOptionsDialogTest : public GtkDialogHostTest {
protected:
    settings::CProgramOptions& Options() {
        // A new model replaces the one from an earlier call, so references returned before are no
        // longer valid. The settings, the services and the settings file stay the same.
        options_.emplace(settings_, settings::ProgramOptionsServices{
                                        sound_, fileDialog_, folder_.Path().string(), IniPath()});
        return *options_;
    }
    std::string IniPath() const { return folder_.File("PlayTolvin.ini"); }
    settings::SettingsValues SavedValues() const {
        // The values are loaded from the file into fresh settings, so a change made only in memory
        // does not count as saved.
        settings::Settings loaded;
        settings::LoadSettings(loaded, settings::CConfig(IniPath()));
        return settings::ValuesOf(loaded);
    }

    TempFolder folder_;
    settings::Settings settings_;
    platform::sim::SimClock clock_;
    // Built from the clock, which therefore has to be declared before it.
    platform::sim::SimSound sound_{clock_};
    platform::sim::SimFileOpenDialog fileDialog_;
    // Declared last, so the model is destroyed before the settings and the simulated services that
    // were handed to it.
    std::optional<settings::CProgramOptions> options_;
};

TEST_F(GtkOptionsDialogTest, ShowsTheTemplatesControlsAndSavesWhatTheUserChoseWithOk) {
    using namespace settings;
    CProgramOptions& model = Options();
    // The lambda runs while RunDialog is still in progress, so model and widgets can be compared
    // after each action, before the dialog ends.
    const bool ok = RunAsUser(model, [&](NativeDialog& dialog) {
        ExpectEveryControlAtItsRectangle(dialog);
        EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog.Window())), "Program options");
        // The dialog opens showing the settings in memory.
        EXPECT_TRUE(IsActive(dialog.ControlWidget(kOptionsAlwaysHint)));
        EXPECT_FALSE(IsSensitive(dialog.ControlWidget(kOptionsSoundFile)));
        EXPECT_EQ(
            gtk_combo_box_get_active(GTK_COMBO_BOX(dialog.ControlWidget(kOptionsPlayTimeList))),
            kPlayTimeNeverStop);
        EXPECT_EQ(LabelOf(dialog.ControlWidget(kOptionsSpeedGroup)), SpeedCaptionFor(2));
        for (const int button : {kOptionsTestSound, kOptionsBrowseSound}) {
            GtkWidget* image = gtk_button_get_image(GTK_BUTTON(dialog.ControlWidget(button)));
            // The check is false for null as well, so it also catches a button that has no
            // picture.
            ASSERT_TRUE(GTK_IS_IMAGE(image)) << button;
            GdkPixbuf* icon = gtk_image_get_pixbuf(GTK_IMAGE(image));
            ASSERT_NE(icon, nullptr) << button;
            EXPECT_EQ(gdk_pixbuf_get_width(icon), 16);
            EXPECT_TRUE(gdk_pixbuf_get_has_alpha(icon));
        }
        // The picture is taken before the first change, so it shows the dialog as it opened.
        EXPECT_TRUE(gtkdialogtest::SaveWindowPng(dialog.Window(), ShotPath("options_dialog.png")));

        // A real click on a check box.
        ClickWidget(dialog.ControlWidget(kOptionsAlwaysHint));
        // A real click arrives as an event, so the model is watched while the loop runs instead of
        // being read straight away.
        EXPECT_TRUE(PumpUntil([&] { return !model.IsChecked(kOptionsAlwaysHint); }));
        EXPECT_FALSE(IsActive(dialog.ControlWidget(kOptionsAlwaysHint)));

        GtkWidget* slider = dialog.ControlWidget(kOptionsSpeedSlider);
        // Setting the range emits its value-changed signal within the call, so the model and the
        // caption can be checked on the next lines without waiting.
        gtk_range_set_value(GTK_RANGE(slider), 7);
        EXPECT_EQ(model.Value(kOptionsSpeedSlider), 7);
        EXPECT_EQ(LabelOf(dialog.ControlWidget(kOptionsSpeedGroup)), SpeedCaptionFor(7));
        // Beyond the end the scale stops at its range, as the model does.
        gtk_range_set_value(GTK_RANGE(slider), 15);
        EXPECT_EQ(model.Value(kOptionsSpeedSlider), 10);
        // The speed has gone from 2 through 7 and 10. Ending on 9, which is none of these, makes
        // the saved value point to this last move.
        gtk_range_set_value(GTK_RANGE(slider), 9);

        // A choice is made here so that the reset further down has something to undo.
        gtk_combo_box_set_active(GTK_COMBO_BOX(dialog.ControlWidget(kOptionsPlayTimeList)), 1);
        EXPECT_EQ(model.Value(kOptionsPlayTimeList), 1);

        // This check box governs the sound controls: the file name was disabled when the dialog
        // opened and can be used only from here on.
        gtk_button_clicked(GTK_BUTTON(dialog.ControlWidget(kOptionsPlaySoundOnStart)));
        EXPECT_TRUE(IsSensitive(dialog.ControlWidget(kOptionsSoundFile)));
        EXPECT_TRUE(IsSensitive(dialog.ControlWidget(kOptionsBrowseSound)));
        gtk_entry_set_text(GTK_ENTRY(dialog.ControlWidget(kOptionsSoundFile)), "start.wav");
        EXPECT_EQ(model.Text(kOptionsSoundFile), "start.wav");

        // Unchecking "Always play again" disables the list and sets it to "Never Stop".
        gtk_button_clicked(GTK_BUTTON(dialog.ControlWidget(kOptionsAlwaysPlayAgain)));
        GtkWidget* list = dialog.ControlWidget(kOptionsPlayTimeList);
        EXPECT_FALSE(IsSensitive(list));
        EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(list)), kPlayTimeNeverStop);
        // Checking the box again does not bring back entry 1: the play time expected in the file
        // is still the one set by the reset.
        gtk_button_clicked(GTK_BUTTON(dialog.ControlWidget(kOptionsAlwaysPlayAgain)));

        // Enter away from the buttons presses the default button, OK.
        PressKey(GDK_KEY_Return);
        EXPECT_TRUE(PumpUntil([&] { return model.State() != ui::DialogState::Open; }));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(model.State(), ui::DialogState::ClosedWithOk);

    // Starts from default values and names only what the user's steps led to. Comparing the whole
    // also shows that no other setting was changed on the way.
    SettingsValues expected;
    expected.AlwaysHint = false;
    expected.PlaySpeed = 9;
    expected.PlayTime = kPlayTimeNeverStop;
    expected.PlaySoundOnStart = true;
    expected.SoundFile = "start.wav";
    EXPECT_EQ(SavedValues(), expected);
}

// Default shows the defaults at once; Escape and the close box both cancel, writing nothing.
TEST_F(GtkOptionsDialogTest, DefaultShowsTheDefaultsAndEscapeOrCloseBoxCancel) {
    using namespace settings;
    for (const bool escape : {true, false}) {
        // Each round starts from values that differ from the defaults, so that the Default button
        // has visible work to do: the speed goes from 8 to 2 and the always-on-top box from off to
        // on.
        settings_.PlaySpeed = 8;
        settings_.AlwaysOnTop = false;
        settings_.PlaySoundOnStart = true;
        // A model that has been closed is not run again; each round gets a new one over the same
        // settings.
        CProgramOptions& model = Options();
        const bool ok = RunAsUser(model, [&](NativeDialog& dialog) {
            EXPECT_FALSE(IsActive(dialog.ControlWidget(kOptionsAlwaysOnTop)));
            EXPECT_TRUE(IsSensitive(dialog.ControlWidget(kOptionsTestSound)));

            ClickWidget(dialog.ControlWidget(kOptionsDefault));
            // The slider's value in the model is the sign that the click has arrived. The widgets
            // are compared only after it.
            EXPECT_TRUE(PumpUntil([&] { return model.Value(kOptionsSpeedSlider) == 2; }));
            EXPECT_EQ(gtk_range_get_value(GTK_RANGE(dialog.ControlWidget(kOptionsSpeedSlider))),
                      2.0);
            EXPECT_EQ(LabelOf(dialog.ControlWidget(kOptionsSpeedGroup)), SpeedCaptionFor(2));
            EXPECT_TRUE(IsActive(dialog.ControlWidget(kOptionsAlwaysOnTop)));
            EXPECT_FALSE(IsSensitive(dialog.ControlWidget(kOptionsTestSound)));
            EXPECT_EQ(model.State(), ui::DialogState::Open);
            // The click left the focus on Default: Enter presses it again, not OK.
            EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(dialog.Window())),
                      dialog.ControlWidget(kOptionsDefault));
            // The slider is moved off 2 first; otherwise a second press of Default would change
            // nothing that could be seen.
            gtk_range_set_value(GTK_RANGE(dialog.ControlWidget(kOptionsSpeedSlider)), 5);
            PressKey(GDK_KEY_Return);
            // Had Enter pressed OK, the dialog would have closed with speed 5. A return to 2 with
            // the dialog still open can only come from Default.
            EXPECT_TRUE(PumpUntil([&] { return model.Value(kOptionsSpeedSlider) == 2; }));
            EXPECT_EQ(model.State(), ui::DialogState::Open);

            if (escape) {
                PressKey(GDK_KEY_Escape);
            } else {
                // This asks the window to close through a delete event instead of destroying it,
                // so the dialog's own handling of the close box is what gets tested.
                gtk_window_close(GTK_WINDOW(dialog.Window()));
            }
            EXPECT_TRUE(PumpUntil([&] { return model.State() != ui::DialogState::Open; }));
        });
        EXPECT_FALSE(ok) << escape;
        EXPECT_EQ(model.State(), ui::DialogState::ClosedWithCancel) << escape;
        // Both rounds use the same folder, so a file written in either of them would be found by
        // the end.
        EXPECT_FALSE(std::filesystem::exists(IniPath())) << escape;
        EXPECT_FALSE(settings_.SettingsChanged);
    }
}

// --- The About box ---------------------------------------------------------------------------

TEST_F(GtkDialogHostTest, AboutBoxOpensItsLinksThroughTheModelAndClosesWithOk) {
    platform::sim::SimClock clock;
    // The simulated shell keeps a list of the documents it was asked to open, which the link check
    // below reads.
    platform::sim::SimShell shell(clock);
    app::CAboutDlg model(shell);
    const bool ok = RunAsUser(model, [&](NativeDialog& dialog) {
        ExpectEveryControlAtItsRectangle(dialog);
        EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog.Window())),
                     "About Tumbra Quarn Tolvin");
        // The notices are the model's, filled as the box opened, and shown whole: the
        // desktop's font wraps them into more lines than the template's, so they may be shown
        // smaller, but not cut short.
        for (const int notice : {app::kAboutWarningId, app::kAboutTrademarksId}) {
            // Needed beside the comparison that follows, which two empty texts would pass as well.
            EXPECT_FALSE(model.Text(notice).empty());
            GtkWidget* label = dialog.ControlWidget(notice);
            EXPECT_EQ(LabelOf(label), model.Text(notice)) << notice;
            // Equal text is not enough: a label can hold the whole text and still draw it cut
            // short with dots, which only its layout can tell.
            EXPECT_FALSE(pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(label))))
                << notice;
        }
        GtkWidget* icon = dialog.ControlWidget(app::kAboutIconId);
        ASSERT_TRUE(GTK_IS_IMAGE(icon));
        ASSERT_NE(gtk_image_get_pixbuf(GTK_IMAGE(icon)), nullptr);
        EXPECT_EQ(gdk_pixbuf_get_width(gtk_image_get_pixbuf(GTK_IMAGE(icon))), 32);
        EXPECT_TRUE(gtkdialogtest::SaveWindowPng(dialog.Window(), ShotPath("about_box.png")));

        // A real click on the link's text.
        ClickWidget(dialog.ControlWidget(app::kAboutContactLinkId));
        EXPECT_TRUE(PumpUntil([&] { return !shell.OpenedDocuments().empty(); }));
        // The wait ends at the first entry; the exact count then shows that one click did not open
        // the address twice.
        ASSERT_EQ(shell.OpenedDocuments().size(), 1u);
        EXPECT_EQ(shell.OpenedDocuments()[0].target, app::kContactSupportAddress);
        // Following a link must leave the box open, as the OK click below still needs it.
        EXPECT_EQ(model.State(), ui::DialogState::Open);

        ClickWidget(dialog.ControlWidget(ui::kIdOk));
        EXPECT_TRUE(PumpUntil([&] { return model.State() != ui::DialogState::Open; }));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(model.State(), ui::DialogState::ClosedWithOk);
}

// Without the pictures the icons are left out; the dialog still comes up and works.
TEST_F(GtkDialogHostTest, MissingPicturesLeaveTheIconsOut) {
    // An empty set of resources stands in for the pictures, given to a host of this test's own. It
    // is declared before that host and so outlives it.
    platform::EmbeddedResources noPictures({});
    GtkDialogHost host(text_.get(), noPictures);
    platform::sim::SimClock clock;
    platform::sim::SimShell shell(clock);
    app::CAboutDlg model(shell);
    host.SetShownHook([&](NativeDialog& dialog) {
        GtkWidget* icon = dialog.ControlWidget(app::kAboutIconId);
        ASSERT_TRUE(GTK_IS_IMAGE(icon));
        EXPECT_EQ(gtk_image_get_storage_type(GTK_IMAGE(icon)), GTK_IMAGE_EMPTY);
        // Presses OK without the pointer, so the dialog need not be active yet. It also ends the
        // run, which has no RunAsUser here to close a dialog left open.
        gtk_button_clicked(GTK_BUTTON(dialog.ControlWidget(ui::kIdOk)));
    });
    EXPECT_TRUE(host.RunDialog(model, nullptr));
}

// The dialog stays over its owner's window while that exists; an owner whose window has gone
// leaves the dialog without one.
TEST_F(GtkDialogHostTest, DialogIsTransientForItsOwnersWindowWhileThatExists) {
    GtkWidget* ownerWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // The window has to be shown before its handle is read, because GTK creates the X window only
    // when the widget is realised.
    gtk_widget_show(ownerWindow);
    const platform::WindowHandle ownerHandle = gtkdialogtest::XWindowOf(ownerWindow);
    const struct {
        platform::WindowHandle handle;
        GtkWidget* expected;
    } cases[] = {{ownerHandle, ownerWindow}, {0x7ffffff0, nullptr}, {platform::kNoWindow, nullptr}};
    // Three owners are tried: one with a live window, one whose handle is expected to lead to no
    // window, and one with no handle. Only the first should give the dialog a window to stay over.
    for (const auto& [handle, expected] : cases) {
        ui::DialogWindow owner(app::AboutBoxTemplate(), nullptr);
        ui::DialogMetrics metrics;
        // The handle is all that ties this owner to the GTK window, so the host has to find the
        // widget from it.
        metrics.handle = handle;
        owner.Create(metrics);
        platform::sim::SimClock clock;
        platform::sim::SimShell shell(clock);
        app::CAboutDlg model(shell);
        // The hook is set directly because RunAsUser passes no owner to the host. It must
        // therefore end the dialog itself.
        host_.SetShownHook([&](NativeDialog& dialog) {
            EXPECT_EQ(GTK_WIDGET(gtk_window_get_transient_for(GTK_WINDOW(dialog.Window()))),
                      expected)
                << handle;
            model.Click(ui::kIdCancel); // the user cancels at once
        });
        EXPECT_FALSE(host_.RunDialog(model, &owner)) << handle;
    }
    // Destroyed only after the loop, since the first case needs the window alive while its dialog
    // is shown.
    gtk_widget_destroy(ownerWindow);
}

// --- The bug-report form ---------------------------------------------------------------------

// How the user ends the form: its drawn Cancel button, Escape, or the close box.
enum class FormEnd { CancelButton, Escape, CloseBox };

TEST_F(GtkDialogHostTest, BugReportFormIsAWindowOfItsClassAndTitleUntilItEnds) {
    // A second connection sees the window only through the X server, as another client would, and
    // not through GTK's own objects.
    auto connection = platform::x11::X11Connection::Open();
    ASSERT_NE(connection, nullptr);
    platform::x11::X11WindowSystem windows(*connection);
    TempFolder folder;
    platform::sim::SimClock clock;
    // The rounds share one host and one window name, so each form has to be gone completely before
    // the next one is shown under that name.
    for (const FormEnd end : {FormEnd::CancelButton, FormEnd::Escape, FormEnd::CloseBox}) {
        const ShownForm form = ShowBugReportForm(folder, clock);
        const std::weak_ptr<const void>& alive = form.alive;
        app::CBugReportDlg& dialog = *form.dialog;
        GtkWidget* window = form.window;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(host_.FindModelessDialog("libBRDlg"), &dialog);
        ASSERT_TRUE(PumpUntil([&] { return IsShownAndActive(window); }));
        // Kept as a plain number, because the last check of the round asks about the window after
        // its widget has gone.
        const platform::WindowHandle xid = gtkdialogtest::XWindowOf(window);
        EXPECT_EQ(dialog.Handle(), xid);
        // As another program finds it: by X class and title.
        EXPECT_EQ(windows.FindTopLevelWindow("libBRDlg", "Send Bug Report"), xid);
        EXPECT_EQ(windows.ClassName(xid), "libBRDlg");
        EXPECT_EQ(windows.Title(xid), "Send Bug Report");

        switch (end) {
        case FormEnd::CancelButton: {
            // One round is enough for the picture, as the form is opened the same way in all
            // three.
            EXPECT_TRUE(gtkdialogtest::SaveWindowPng(window, ShotPath("bug_report_form.png")));
            ClickDrawnControl(form, ui::kIdCancel);
            break;
        }
        case FormEnd::Escape:
            PressKey(GDK_KEY_Escape);
            break;
        case FormEnd::CloseBox:
            gtk_window_close(GTK_WINDOW(window));
            break;
        }
        // The form is freed and its window goes.
        EXPECT_TRUE(PumpUntil([&] { return alive.expired(); })) << static_cast<int>(end);
        // From here on `dialog` and `window` belong to a form that has been freed; only `alive`
        // and `xid` may still be used.
        EXPECT_EQ(host_.FindModeless("libBRDlg"), nullptr);
        EXPECT_TRUE(PumpUntil([&] { return !windows.IsWindow(xid); })) << static_cast<int>(end);
    }
    // The folder served all three rounds, so this covers each way of ending the form.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())); // nothing was saved
}

// The description takes what the user types, Enter writing a new line into it instead of saving;
// the saved report holds the lines.
TEST_F(GtkDialogHostTest, BugReportFormTakesTypedLinesIntoItsReport) {
    TempFolder folder;
    platform::sim::SimClock clock;
    const ShownForm form = ShowBugReportForm(folder, clock);
    const std::weak_ptr<const void>& alive = form.alive;
    app::CBugReportDlg& dialog = *form.dialog;
    GtkWidget* window = form.window;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return IsShownAndActive(window); }));
    // No click comes first, so the keys reach the description only if it has the focus when the
    // form opens. The four keys should give "hi", a line break and "x".
    for (const guint key : {GDK_KEY_h, GDK_KEY_i, GDK_KEY_Return, GDK_KEY_x}) {
        PressKey(key);
    }
    // The control belongs to the form, so this reference is good only until the form has been
    // saved and freed.
    ui::ControlWindow& description = *dialog.Control(app::kBugReportDescriptionId);
    EXPECT_TRUE(PumpUntil([&] { return description.Text() == "hi\nx"; }))
        << "\"" << description.Text() << "\"";
    ASSERT_FALSE(alive.expired()) << "Enter saved the report";

    ClickDrawnControl(form, app::kBugReportSaveId);
    // Saving ends the form, so its release is the sign that the report can be read.
    ASSERT_TRUE(PumpUntil([&] { return alive.expired(); }));
    std::stringstream report;
    // The test does not rely on the report's file name: whatever the folder holds is joined into
    // one text and searched. The folder is new, so its files come from this form.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        report << std::ifstream(entry.path()).rdbuf();
    }
    EXPECT_NE(report.str().find("hi\nx"), std::string::npos) << report.str();
}

} // namespace
