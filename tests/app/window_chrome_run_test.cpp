// The main window's chrome in whole runs: collapse and expand, the menus, the options dialog,
// the notification-area icon, the support library's report form, the start-up sound and the
// application's life.

#include "app/about_template.h"
#include "app/bug_report_template.h"
#include "app/main_menus.h"
#include "app/main_window_timers.h"
#include "app/program.h"
#include "app/program_identity.h"
#include "app/sim/sim_platform.h"
#include "app/web_addresses.h"
#include "platform/dialog_template.h"
#include "platform/tray_icon.h"
#include "settings/program_options.h"
#include "settings/program_options_template.h"
#include "settings/program_paths.h"
#include "tests/app/program_desktop.h"
#include "ui/main_window_template.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace app::testing {
namespace {

// A file that cannot be opened gives an empty string, not an error, so callers look for expected
// text in the result.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowChromeRun, CollapseAndExpandFollowTheButtonAndKeepShowHintToTheExpandedWindow) {
    ProgramDesktop program("collapse");
    ASSERT_TRUE(program.StartWithGame());
    auto& windows = program.desktop.Windows();
    CBaseTemplateDlg& window = *program.window;
    // The expanded rectangle is taken before the first click: the collapsed height is measured
    // against it, and expanding again must restore it exactly, position included.
    platform::Rect expanded;
    windows.WindowRect(program.handle, expanded);

    program.ClickButton(ui::kCollapseButtonId);
    platform::Rect collapsed;
    windows.WindowRect(program.handle, collapsed);
    EXPECT_EQ(collapsed.Height(), expanded.Height() - 232);
    EXPECT_FALSE(window.IsExpanded());
    EXPECT_FALSE(window.ShowHintButton().IsEnabled());
    EXPECT_FALSE(window.Control(ui::kDisplayControlId)->IsVisible());

    // An auto-play run while collapsed leaves Show Hint disabled when it ends.
    program.ClickButton(ui::kAutoPlayButtonId);
    ASSERT_TRUE(program.state.loop.AutoPlayOn);
    program.RunFor(1000);
    program.ClickButton(ui::kAutoPlayButtonId);
    ASSERT_FALSE(program.state.loop.AutoPlayOn);
    // The end of auto-play enables Play Hint again, but Show Hint depends on the display, which is
    // hidden while the window is collapsed.
    EXPECT_FALSE(window.ShowHintButton().IsEnabled());
    EXPECT_TRUE(window.PlayHintButton().IsEnabled());

    program.ClickButton(ui::kCollapseButtonId);
    platform::Rect again;
    windows.WindowRect(program.handle, again);
    EXPECT_EQ(again, expanded);
    EXPECT_TRUE(window.IsExpanded());
    EXPECT_TRUE(window.ShowHintButton().IsEnabled());
    EXPECT_TRUE(window.Control(ui::kDisplayControlId)->IsVisible());
}

TEST(WindowChromeRun, OptionsOkSavesAndAppliesCancelChangesNothingDefaultRestores) {
    ProgramDesktop program("options");
    program.Start();
    auto& windows = program.desktop.Windows();
    // The window has to start on top, or the check after OK would pass without the setting having
    // been applied.
    ASSERT_TRUE(windows.IsTopMost(program.handle));

    // OK: "Always on top" off and speed 7, saved and applied at once.
    program.host.SetModelScript([](ui::DialogModel& options) {
        // The script acts as the user while the dialog is open. It runs inside ChooseMenuItem(),
        // so it must be set before the command is chosen.
        options.Click(settings::kOptionsAlwaysOnTop);
        options.Slide(settings::kOptionsSpeedSlider, 7);
        options.Click(settings::kOptionsOk);
    });
    ASSERT_TRUE(program.host.ChooseMenuItem(kCommandProgramOptions));
    EXPECT_FALSE(program.state.settings.AlwaysOnTop);
    EXPECT_EQ(program.state.settings.PlaySpeed, 7);
    EXPECT_FALSE(windows.IsTopMost(program.handle));
    // This copy is also the reference for the Cancel step, which must leave the file's text
    // identical.
    const std::string saved = FileText(program.iniPath);
    EXPECT_NE(saved.find("AlwaysOnTop:=0"), std::string::npos) << saved;

    // Cancel: nothing changes, in memory or in the file.
    program.host.SetModelScript([](ui::DialogModel& options) {
        // Both boxes are flipped against their current state, "Always on top" from off to on and
        // the hint setting from on to off, so a change that leaked past Cancel would show in
        // either value.
        options.Click(settings::kOptionsAlwaysOnTop);
        options.Click(settings::kOptionsAlwaysHint);
        options.Click(settings::kOptionsCancel);
    });
    ASSERT_TRUE(program.host.ChooseMenuItem(kCommandProgramOptions));
    EXPECT_FALSE(program.state.settings.AlwaysOnTop);
    EXPECT_TRUE(program.state.settings.AlwaysHint);
    EXPECT_FALSE(windows.IsTopMost(program.handle));
    EXPECT_EQ(FileText(program.iniPath), saved);

    // Default, then OK: the defaults are saved, and the window is on top again.
    program.host.SetModelScript([](ui::DialogModel& options) {
        // The previous steps left speed 7 and "Always on top" off, so both values must move back,
        // to 2 and to on, for this step to pass.
        options.Click(settings::kOptionsDefault);
        options.Click(settings::kOptionsOk);
    });
    ASSERT_TRUE(program.host.ChooseMenuItem(kCommandProgramOptions));
    EXPECT_TRUE(program.state.settings.AlwaysOnTop);
    EXPECT_EQ(program.state.settings.PlaySpeed, 2);
    EXPECT_TRUE(windows.IsTopMost(program.handle));
    // Three runs with the same id show that each menu command opened the options dialog, including
    // the one that was cancelled.
    EXPECT_EQ(program.host.ModelRuns(),
              std::vector<std::uint32_t>(3, settings::kProgramOptionsDialogId));
}

TEST(WindowChromeRun, TheBugReportFormPausesTheScreenSearchUntilItCloses) {
    ProgramDesktop program("bug-report");
    ASSERT_TRUE(program.StartWithGame());
    ASSERT_TRUE(program.host.ChooseMenuItem(kCommandBugReport));
    ui::DialogWindow* form = program.host.FindModeless(SupportLibrary::kBugReportWindowClass);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(program.desktop.Windows().Title(program.host.WindowOf(*form)),
              SupportLibrary::kBugReportWindowTitle);

    // The game goes away; while the form is open the status line does not notice.
    program.browser.reset();
    // Monitoring reports every half second, so two seconds would be ample for the missing game to
    // be noticed if the search were running.
    program.RunFor(2000);
    EXPECT_EQ(program.Status(), "Monitoring game...");

    // The form is closed by this click and the host no longer lists it, so `form` must not be used
    // below.
    program.user.ClickAt(program.user.ControlCentre(*form, ui::kIdCancel));
    EXPECT_EQ(program.host.FindModeless(SupportLibrary::kBugReportWindowClass), nullptr);
    // The first tick still takes the game for located and finds nothing; the next one tells.
    program.RunFor(1000);
    EXPECT_EQ(program.Status(), "Game Not Found");
}

TEST(WindowChromeRun, MenuCommandsOpenTheirPagesAndTheAboutBox) {
    ProgramDesktop program("menus");
    program.Start();
    const struct {
        int command;
        const char* address;
    } pages[] = {
        {kCommandTopics, kGamePageAddress},
        {kCommandRequestFeature, kFeatureRequestAddress},
        {kCommandWebsite, kForumAddress},
        {kCommandInstructions, kInstructionsAddress},
    };
    for (const auto& page : pages) {
        ASSERT_TRUE(program.host.ChooseMenuItem(page.command)) << page.command;
        ASSERT_FALSE(program.desktop.Shell().OpenedDocuments().empty());
        EXPECT_EQ(program.desktop.Shell().OpenedDocuments().back().target, page.address);
    }

    // The About box, run as a generic host runs any dialog model: from its template alone, a
    // click on every link, then on the default button.
    ui::DialogState closed = ui::DialogState::NotOpen;
    // `closed` is captured by reference because the script runs during ChooseMenuItem(), and the
    // result is checked after that returns.
    program.host.SetModelScript([&](ui::DialogModel& about) {
        for (const platform::DialogControl& control : about.Template().controls) {
            if (control.kind == platform::ControlKind::Link) {
                EXPECT_TRUE(about.Click(control.id)) << control.id;
            }
        }
        // The links need a pass of their own before this one: the default button closes the box,
        // and the template need not list it last.
        for (const platform::DialogControl& control : about.Template().controls) {
            if (control.defaultButton) {
                about.Click(control.id);
            }
        }
        // The state is read while the script still has the model at hand; the test holds no
        // reference to it afterwards.
        closed = about.State();
    });
    // The pages opened above stay in the shell's list, so the links are found by offset: with 4
    // entries before, they are at indexes 4 and 5, in the order the template lists them.
    const std::size_t before = program.desktop.Shell().OpenedDocuments().size();
    ASSERT_TRUE(program.host.ChooseMenuItem(kCommandAbout));
    EXPECT_EQ(program.host.ModelRuns(), std::vector<std::uint32_t>{kAboutDialogId});
    EXPECT_EQ(closed, ui::DialogState::ClosedWithOk);
    const auto& opened = program.desktop.Shell().OpenedDocuments();
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened[before].target, kContactSupportAddress);
    EXPECT_EQ(opened[before + 1].target, kMakerHomeAddress);
    EXPECT_FALSE(program.host.ChooseMenuItem(kCommandRestore)) << "not on the menu bar";
}

TEST(WindowChromeRun, MinimisingHidesToTheNotificationAreaOnlyWhenAsked) {
    {
        ProgramDesktop program("minimise-plain");
        program.Start();
        program.user.ClickMinimise();
        program.RunFor(500);
        // The 500 ms waited is well past the 100 ms after which the icon appears when the setting
        // is on, so a missing icon here is not just a late one.
        EXPECT_TRUE(program.desktop.Windows().IsMinimised(program.handle));
        EXPECT_TRUE(program.tray.Icons().empty());
    }

    {
        // Without a notification area the icon cannot be shown: hidden, the window would be
        // lost, so it stays minimised on the task bar.
        ProgramDesktop program("minimise-no-tray");
        program.WriteIni("[GENERAL]\nMinimizeToTray:=1\n");
        program.tray.SetNotificationArea(false);
        program.Start();
        program.user.ClickMinimise();
        program.RunFor(500);
        // A minimised window still counts as visible; only hiding it, as the tray case does,
        // clears this.
        EXPECT_TRUE(program.desktop.Windows().IsVisible(program.handle));
        EXPECT_TRUE(program.desktop.Windows().IsMinimised(program.handle));
        EXPECT_TRUE(program.tray.Icons().empty());
    }

    ProgramDesktop program("minimise-tray");
    program.WriteIni("[GENERAL]\nMinimizeToTray:=1\n");
    program.Start();
    auto& windows = program.desktop.Windows();
    // Minimises the window and pins the delay: no icon after 99 ms, hidden with its icon at 100
    // ms. The window must be showing when this is called. The result is null if no icon was added,
    // so callers assert on it before going on.
    const auto hide = [&] {
        program.user.ClickMinimise();
        program.RunFor(99);
        EXPECT_TRUE(program.tray.Icons().empty());
        program.RunFor(1);
        EXPECT_FALSE(windows.IsVisible(program.handle));
        return program.tray.Find(program.handle, 1);
    };

    // The record is read before "Restore" is chosen, since that removes the icon from the tray's
    // list.
    const platform::TrayIconRecord* icon = hide();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->tip, kProgramName);
    EXPECT_EQ(icon->callbackMessage, 1049U);
    EXPECT_EQ(icon->structSize, 508U);
    EXPECT_EQ(icon->iconResource, kApplicationIconId);

    // Right click: the pop-up menu; "Restore" brings the window back and removes the icon.
    program.tray.UserEvent(1, platform::kMouseMessageRightButtonDown);
    ASSERT_TRUE(program.popups.IsOpen());
    std::vector<std::string> items;
    // The texts are copied while the menu is open, because choosing an item comes next. The two
    // empty strings in the expected list are entries without text between the commands.
    for (const auto& item : program.popups.OpenPopup()->items) {
        items.emplace_back(item.text);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Restore", "", "Options", "", "Exit"}));
    ASSERT_TRUE(program.popups.Choose(kCommandRestore));
    EXPECT_TRUE(windows.IsVisible(program.handle));
    EXPECT_TRUE(program.tray.Icons().empty());

    // A double click restores it too, in front.
    ASSERT_NE(hide(), nullptr);
    program.tray.UserEvent(1, platform::kMouseMessageLeftDoubleClick);
    EXPECT_TRUE(windows.IsVisible(program.handle));
    EXPECT_EQ(windows.ForegroundWindow(), program.handle);
    EXPECT_TRUE(program.tray.Icons().empty());

    // "Exit" removes the icon and ends the program.
    ASSERT_NE(hide(), nullptr);
    program.tray.UserEvent(1, platform::kMouseMessageRightButtonDown);
    ASSERT_TRUE(program.popups.Choose(kCommandAppExit));
    EXPECT_TRUE(program.tray.Icons().empty());
    EXPECT_TRUE(program.window->IsEnded());
    // The handle is checked as well as the dialog's ended state: the window itself must be gone,
    // not merely hidden as it was in the tray.
    EXPECT_FALSE(windows.IsWindow(program.handle));
}

TEST(WindowChromeRun, TheStartUpSoundPlaysOnlyWhenAskedAndNamed) {
    // The second case names no file and still plays, so a default name applies; the third sets the
    // name to nothing, which overrides that default and keeps the program silent.
    const struct {
        const char* ini;
        bool plays;
    } cases[] = {
        {"", false},
        {"[SOUND]\nPlaySoundOnStart2:=1\n", true},
        {"[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        // Each case needs a program of its own, because the settings file is written before
        // Start() and the sound belongs to the start.
        ProgramDesktop program("sound");
        program.WriteIni(c.ini);
        program.Start();
        const auto& played = program.desktop.Sound().PlayedFiles();
        // This has to be an assertion that stops the test, since the first entry is read below.
        ASSERT_EQ(played.size(), c.plays ? 1U : 0U);
        if (c.plays) {
            // In the system's own spelling, as the options dialog's Test button plays it.
            EXPECT_EQ(played[0].path,
                      (std::filesystem::path(program.exeDirectory) / "PlayTolvin.wav").string());
        }
    }
}

TEST(WindowChromeRun, TheProgramRunsItsWindowUntilItClosesAndThenEnds) {
    // As a native program does: the platform filled in, the program built from it and run.
    sim::SimPlatform desktop(std::filesystem::temp_directory_path() / "tolvin-app-run");
    Program program(desktop.Services());
    // Filled in by the script while the window exists and kept outside it, so that the window's
    // end can be checked after Run() returns.
    platform::WindowHandle handle = platform::kNoWindow;
    bool ran = false;
    // Run() calls the script with the live main window and returns once the window has closed, so
    // everything that needs the window is checked in here.
    desktop.script = [&](CBaseTemplateDlg& window) {
        EXPECT_EQ(program.MainWindow(), &window);
        handle = desktop.host.MainWindowHandle();
        // A failed assertion in a lambda leaves only the lambda. `ran` then stays false, and the
        // check after Run() reports that the script did not finish.
        ASSERT_TRUE(desktop.desktop.Windows().IsVisible(handle));
        desktop.timers.RunFor(500);
        EXPECT_EQ(window.TextItem(0), "Game Not Found");
        EXPECT_EQ(window.TextItem(1), "");
        desktop.user.ClickClose();
        EXPECT_TRUE(window.IsEnded());
        ran = true;
    };
    EXPECT_FALSE(program.Run());
    EXPECT_TRUE(ran);
    // The pointer is valid only during the run: it matched the script's window above and is null
    // again here.
    EXPECT_EQ(program.MainWindow(), nullptr);
    EXPECT_FALSE(desktop.desktop.Windows().IsWindow(handle));
    // A monitor timer left armed would go on ticking for a window that no longer exists.
    EXPECT_FALSE(desktop.timers.IsArmed(MonitorTimer));
}

} // namespace
} // namespace app::testing
