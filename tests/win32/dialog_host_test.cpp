#include "app/about_dlg.h"
#include "app/about_template.h"
#include "app/bug_report_dlg.h"
#include "app/program_identity.h"
#include "app/web_addresses.h"
#include "platform/sim/clock.h"
#include "platform/sim/file_open_dialog.h"
#include "platform/sim/shell.h"
#include "platform/sim/sound.h"
#include "platform/win32/gdi_text_service.h"
#include "platform/win32/screen_capture.h"
#include "settings/config.h"
#include "settings/program_options.h"
#include "settings/settings_store.h"
#include "tests/settings/temp_folder.h"
#include "tests/win32/dialog_test_user.h"
#include "tests/win32/screenshot_file.h"
#include "tests/win32/test_window_process.h"
#include "ui/win32/dialog_host.h"

#include <commctrl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogTemplate;
using win32test::DialogTestUser;
using win32test::RunWithUser;
using win32test::WaitUntil;
namespace opts = settings;

std::string Text(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool Checked(HWND dialog, int id) {
    return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Enabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

LRESULT Selection(HWND dialog) {
    return SendDlgItemMessageW(dialog, opts::kOptionsPlayTimeList, CB_GETCURSEL, 0, 0);
}

LRESULT SliderPosition(HWND dialog) {
    return SendDlgItemMessageW(dialog, opts::kOptionsSpeedSlider, TBM_GETPOS, 0, 0);
}

std::string SpeedCaption(HWND dialog) {
    return Text(GetDlgItem(dialog, opts::kOptionsSpeedGroup));
}

// The dialog's child windows in the order they were made, which is the template's.
std::vector<HWND> Children(HWND dialog) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

const char* ExpectedClass(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox:
        return "Button";
    case ControlKind::Static:
    case ControlKind::Link:
        return "Static";
    case ControlKind::Edit:
        return "Edit";
    case ControlKind::DropDownList:
        return "ComboBox";
    case ControlKind::Slider:
        return "msctls_trackbar32";
    }
    return "";
}

// The style bits each of the template's flags asks for.
void ExpectStyle(HWND window, const DialogControl& control) {
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const auto has = [&](DWORD bits) { return (style & bits) == bits; };
    EXPECT_EQ(has(WS_VISIBLE), control.visible);
    switch (control.kind) {
    case ControlKind::PushButton:
        EXPECT_EQ(style & BS_TYPEMASK,
                  static_cast<DWORD>(control.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
        EXPECT_EQ(has(BS_ICON), control.iconId != 0);
        if (control.iconId != 0) {
            EXPECT_NE(SendMessageW(window, BM_GETIMAGE, IMAGE_ICON, 0), 0);
        }
        break;
    case ControlKind::CheckBox:
        EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_AUTOCHECKBOX));
        break;
    case ControlKind::GroupBox:
        EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_GROUPBOX));
        break;
    case ControlKind::Static:
    case ControlKind::Link:
        if (control.iconId != 0) {
            EXPECT_EQ(style & SS_TYPEMASK, static_cast<DWORD>(SS_ICON));
            EXPECT_NE(SendMessageW(window, STM_GETICON, 0, 0), 0);
        } else {
            EXPECT_EQ(style & SS_TYPEMASK, static_cast<DWORD>(control.centred ? SS_CENTER : 0));
        }
        EXPECT_EQ(has(SS_SUNKEN), control.sunken);
        EXPECT_EQ(has(SS_NOTIFY), control.kind == ControlKind::Link);
        break;
    case ControlKind::Edit:
        // The dialog manager draws a bordered edit field sunken.
        EXPECT_EQ(has(WS_BORDER) || (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0,
                  control.border);
        EXPECT_EQ(has(ES_AUTOHSCROLL), control.autoHorizontalScroll);
        break;
    case ControlKind::DropDownList: {
        EXPECT_EQ(style & 3, static_cast<DWORD>(CBS_DROPDOWNLIST));
        EXPECT_EQ(has(CBS_SORT), control.sorted);
        // The list that drops down carries the scroll bar.
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        ASSERT_TRUE(GetComboBoxInfo(window, &parts));
        EXPECT_EQ((GetWindowLongW(parts.hwndList, GWL_STYLE) & WS_VSCROLL) != 0,
                  control.verticalScroll);
        ASSERT_EQ(SendMessageW(window, CB_GETCOUNT, 0, 0),
                  static_cast<LRESULT>(control.items.size()));
        for (std::size_t i = 0; i < control.items.size(); ++i) {
            char item[64] = {};
            SendMessageA(window, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
            EXPECT_EQ(std::string(item), control.items[i]);
        }
        break;
    }
    case ControlKind::Slider:
        EXPECT_EQ(has(TBS_AUTOTICKS), control.autoTicks);
        EXPECT_EQ(has(TBS_BOTH), control.ticksBothSides);
        EXPECT_EQ(SendMessageW(window, TBM_GETRANGEMIN, 0, 0), control.minimum);
        EXPECT_EQ(SendMessageW(window, TBM_GETRANGEMAX, 0, 0), control.maximum);
        // Both ends and one tick every `tickFrequency` positions between them.
        EXPECT_EQ(SendMessageW(window, TBM_GETNUMTICS, 0, 0),
                  (control.maximum - control.minimum) / control.tickFrequency + 1);
        break;
    }
}

// Every control of the template is a child of the dialog, in the template's order, with its
// id, class, rectangle, style and text (the template's, or `texts` for those the dialog fills).
void ExpectControlsOfTemplate(HWND dialog, const DialogTemplate& dialogTemplate,
                              const std::map<int, std::string>& texts) {
    EXPECT_EQ(Text(dialog), dialogTemplate.caption);
    const std::vector<HWND> children = Children(dialog);
    ASSERT_EQ(children.size(), dialogTemplate.controls.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const DialogControl& control = dialogTemplate.controls[i];
        const HWND window = children[i];
        SCOPED_TRACE("control " + std::to_string(i) + ", id " + std::to_string(control.id));
        EXPECT_EQ(GetDlgCtrlID(window), control.id);
        EXPECT_EQ(lstrcmpiA(ClassOf(window).c_str(), ExpectedClass(control.kind)), 0)
            << ClassOf(window);
        // The dialog manager places a control at its mapped corner with its mapped size.
        RECT expected{control.rect.left, control.rect.top, control.rect.width, control.rect.height};
        MapDialogRect(dialog, &expected);
        const RECT actual = win32test::ChildRect(window);
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        EXPECT_EQ(actual.right - actual.left, expected.right);
        if (control.kind == ControlKind::DropDownList) {
            // A closed list is as high as its field. The template gives the height it drops
            // to, which the system may round down to whole items.
            RECT dropped{};
            SendMessageW(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
            const LONG droppedHeight = dropped.bottom - dropped.top;
            EXPECT_GT(droppedHeight, actual.bottom - actual.top);
            EXPECT_LE(droppedHeight, expected.bottom);
        } else {
            EXPECT_EQ(actual.bottom - actual.top, expected.bottom);
        }
        ExpectStyle(window, control);
        const auto filled = texts.find(control.id);
        if (control.kind != ControlKind::DropDownList && control.kind != ControlKind::Slider) {
            EXPECT_EQ(Text(window),
                      filled != texts.end() ? filled->second : std::string(control.text));
        }
    }
}

// The client area on the screen as a BMP file in the test's folder, once it has painted: its
// background, `face`, shows near the top-left corner.
void SaveScreenshot(HWND window, const std::string& name, COLORREF face) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    platform::win32::Win32ScreenCapture capture;
    platform::Bitmap picture;
    // Under wine a window's painting reaches the screen a moment after it was done. The
    // window may belong to this thread, which then paints it.
    EXPECT_TRUE(win32test::PumpUntil([&] {
        return capture.CaptureScreenRect(client.left, client.top, client.right - 1,
                                         client.bottom - 1, picture) &&
               !picture.pixels.empty() &&
               picture.pixels[static_cast<std::size_t>(picture.width) * 2 + 2] ==
                   platform::MakeColour(GetRValue(face), GetGValue(face), GetBValue(face));
    })) << name;
    EXPECT_TRUE(win32test::WriteScreenshot(win32test::ExecutableFolder() + name + ".bmp", picture));
}

// --- The options dialog ----------------------------------------------------------------------

class NativeOptionsDialogTest : public ::testing::Test {
protected:
    opts::ProgramOptionsServices Services() {
        return {sound, fileDialog, "C:\\Games\\Tool", folder.File("PlayTolvin.ini")};
    }
    bool IniWritten() const { return std::filesystem::exists(folder.File("PlayTolvin.ini")); }
    opts::SettingsValues Saved() const {
        opts::Settings loaded;
        opts::LoadSettings(loaded, opts::CConfig(folder.File("PlayTolvin.ini")));
        return opts::ValuesOf(loaded);
    }
    bool Run(opts::CProgramOptions& dialog,
             const std::function<void(DialogTestUser&, HWND)>& script) {
        return RunWithUser([&] { return host.RunDialog(dialog, nullptr); }, "Program options",
                           script);
    }

    TempFolder folder;
    opts::Settings settings;
    platform::sim::SimClock clock;
    platform::sim::SimSound sound{clock};
    platform::sim::SimFileOpenDialog fileDialog;
    platform::GdiTextService text;
    ui::win32::Win32DialogHost host{GetModuleHandleW(nullptr), &text};
};

TEST_F(NativeOptionsDialogTest, EveryControlOfTheTemplateShowsTheSettingsAndEscapeCancels) {
    opts::CProgramOptions dialog(settings, Services());
    const bool confirmed = Run(dialog, [&](DialogTestUser& user, HWND window) {
        ASSERT_NE(window, nullptr);
        ExpectControlsOfTemplate(window, opts::ProgramOptionsTemplate(),
                                 {{opts::kOptionsSpeedGroup, "Play Speed        2  "},
                                  {opts::kOptionsSoundFile, "PlayTolvin.wav"}});
        const std::map<int, bool> checks = {
            {opts::kOptionsAlwaysOnTop, true},       {opts::kOptionsAlwaysHint, true},
            {opts::kOptionsMinimizeToTray, false},   {opts::kOptionsAlwaysPlayAgain, true},
            {opts::kOptionsPlaySoundOnStart, false}, {opts::kOptionsStartPattern, false},
            {opts::kOptionsDiagonals, false},        {opts::kOptionsHorizontals, false},
            {opts::kOptionsVerticals, true}};
        for (const auto& [id, checked] : checks) {
            EXPECT_EQ(Checked(window, id), checked) << id;
        }
        EXPECT_EQ(Selection(window), opts::kPlayTimeNeverStop);
        EXPECT_EQ(SliderPosition(window), 2);
        EXPECT_TRUE(Enabled(window, opts::kOptionsPlayTimeList));
        for (const int id :
             {opts::kOptionsSoundFile, opts::kOptionsTestSound, opts::kOptionsBrowseSound}) {
            EXPECT_FALSE(Enabled(window, id)) << id;
        }
        SaveScreenshot(window, "dialog_options", GetSysColor(COLOR_BTNFACE));
        ASSERT_TRUE(user.PressKey(VK_ESCAPE));
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(dialog.State(), ui::DialogState::ClosedWithCancel);
    EXPECT_FALSE(IniWritten());
}

TEST_F(NativeOptionsDialogTest, AUserChangesTheOptionsWithTheControlsAndOkSavesThem) {
    fileDialog.QueueChoice("C:\\Sounds\\gong.wav");
    opts::CProgramOptions dialog(settings, Services());
    const bool confirmed = Run(dialog, [&](DialogTestUser& user, HWND window) {
        ASSERT_NE(window, nullptr);
        const auto item = [&](int id) { return GetDlgItem(window, id); };
        // Unchecking "Always play again" locks the list on "Never Stop"; checking frees it.
        ASSERT_TRUE(user.Click(item(opts::kOptionsAlwaysPlayAgain)));
        EXPECT_TRUE(WaitUntil([&] { return !Checked(window, opts::kOptionsAlwaysPlayAgain); }));
        EXPECT_FALSE(Enabled(window, opts::kOptionsPlayTimeList));
        EXPECT_EQ(Selection(window), opts::kPlayTimeNeverStop);
        ASSERT_TRUE(user.Click(item(opts::kOptionsAlwaysPlayAgain)));
        EXPECT_TRUE(WaitUntil([&] { return Enabled(window, opts::kOptionsPlayTimeList); }));

        // The list and the slider report what their own selection and scrolling report.
        const HWND list = item(opts::kOptionsPlayTimeList);
        SendMessageW(list, CB_SETCURSEL, 3, 0);
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(opts::kOptionsPlayTimeList, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        const HWND slider = item(opts::kOptionsSpeedSlider);
        SendMessageW(slider, TBM_SETPOS, TRUE, 10);
        SendMessageW(window, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 10),
                     reinterpret_cast<LPARAM>(slider));
        EXPECT_EQ(SpeedCaption(window), "Play Speed        10  ");

        // The sound controls follow their box; the play and browse buttons act.
        ASSERT_TRUE(user.Click(item(opts::kOptionsPlaySoundOnStart)));
        EXPECT_TRUE(WaitUntil([&] { return Enabled(window, opts::kOptionsSoundFile); }));
        SetWindowTextA(item(opts::kOptionsSoundFile), "bell.wav");
        ASSERT_TRUE(user.Click(item(opts::kOptionsTestSound)));
        ASSERT_TRUE(user.Click(item(opts::kOptionsBrowseSound)));
        EXPECT_TRUE(WaitUntil(
            [&] { return Text(item(opts::kOptionsSoundFile)) == "C:\\Sounds\\gong.wav"; }));

        ASSERT_TRUE(user.Click(item(opts::kOptionsVerticals)));
        ASSERT_TRUE(user.Click(item(opts::kOptionsOk)));
    });
    EXPECT_TRUE(confirmed);
    ASSERT_EQ(sound.PlayedFiles().size(), 1u);
    EXPECT_EQ(sound.PlayedFiles()[0].path, "C:\\Games\\Tool\\bell.wav");
    opts::SettingsValues expected;
    expected.PlaySpeed = 10;
    expected.PlayTime = 3;
    expected.PlaySoundOnStart = true;
    expected.SoundFile = "C:\\Sounds\\gong.wav";
    expected.PlayForVerticals = false;
    EXPECT_EQ(Saved(), expected);
    EXPECT_TRUE(settings.SettingsChanged);
}

TEST_F(NativeOptionsDialogTest, DefaultShowsTheDefaultsAndCancelKeepsTheSettings) {
    settings.PlaySpeed = 7;
    settings.AlwaysHint = false;
    settings.PlayTime = 2;
    settings.PlaySoundOnStart = true;
    settings.SoundFile = "x.wav";
    const opts::SettingsValues before = opts::ValuesOf(settings);
    opts::CProgramOptions dialog(settings, Services());
    const bool confirmed = Run(dialog, [&](DialogTestUser& user, HWND window) {
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(SliderPosition(window), 7);
        EXPECT_EQ(SpeedCaption(window), "Play Speed        7  ");
        EXPECT_EQ(Selection(window), 2);
        EXPECT_FALSE(Checked(window, opts::kOptionsAlwaysHint));
        EXPECT_TRUE(Enabled(window, opts::kOptionsSoundFile));
        EXPECT_EQ(Text(GetDlgItem(window, opts::kOptionsSoundFile)), "x.wav");

        ASSERT_TRUE(user.Click(GetDlgItem(window, opts::kOptionsDefault)));
        EXPECT_TRUE(WaitUntil([&] { return SliderPosition(window) == 2; }));
        EXPECT_EQ(SpeedCaption(window), "Play Speed        2  ");
        EXPECT_EQ(Selection(window), opts::kPlayTimeNeverStop);
        EXPECT_TRUE(Checked(window, opts::kOptionsAlwaysHint));
        EXPECT_FALSE(Checked(window, opts::kOptionsPlaySoundOnStart));
        EXPECT_FALSE(Enabled(window, opts::kOptionsSoundFile));
        EXPECT_EQ(Text(GetDlgItem(window, opts::kOptionsSoundFile)), "PlayTolvin.wav");

        ASSERT_TRUE(user.Click(GetDlgItem(window, opts::kOptionsCancel)));
    });
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(IniWritten());
    EXPECT_EQ(opts::ValuesOf(settings), before);
    EXPECT_FALSE(settings.SettingsChanged);
}

// --- The About box ---------------------------------------------------------------------------

class NativeAboutBoxTest : public ::testing::Test {
protected:
    bool Run(const std::function<void(DialogTestUser&, HWND)>& script) {
        return RunWithUser([&] { return host.RunDialog(box, nullptr); }, app::kAboutCaption,
                           script);
    }

    platform::sim::SimClock clock;
    platform::sim::SimShell shell{clock};
    app::CAboutDlg box{shell};
    platform::GdiTextService text;
    ui::win32::Win32DialogHost host{GetModuleHandleW(nullptr), &text};
};

bool ShowsHandCursor() {
    CURSORINFO cursor{};
    cursor.cbSize = sizeof cursor;
    return GetCursorInfo(&cursor) != FALSE && cursor.hCursor == LoadCursorA(nullptr, IDC_HAND);
}

// How many pixels of a control show the link colour, pure blue.
int BluePixels(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    platform::win32::Win32ScreenCapture capture;
    platform::Bitmap picture;
    if (!capture.CaptureScreenRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1, picture)) {
        return -1;
    }
    int blue = 0;
    for (const platform::Colour colour : picture.pixels) {
        blue += colour == platform::MakeColour(0, 0, 255) ? 1 : 0;
    }
    return blue;
}

TEST_F(NativeAboutBoxTest, EveryControlOfTheTemplateWithLinksThatOpenTheirPagesUnderAHandCursor) {
    const bool confirmed = Run([&](DialogTestUser& user, HWND window) {
        ASSERT_NE(window, nullptr);
        ExpectControlsOfTemplate(window, app::AboutBoxTemplate(),
                                 {{app::kAboutWarningId, app::CopyWarningText()},
                                  {app::kAboutTrademarksId, app::TrademarkNoticeText()}});
        SaveScreenshot(window, "dialog_about", GetSysColor(COLOR_BTNFACE));
        const HWND website = GetDlgItem(window, app::kAboutWebsiteLinkId);
        const HWND contact = GetDlgItem(window, app::kAboutContactLinkId);
        EXPECT_GT(BluePixels(website), 0);
        EXPECT_GT(BluePixels(contact), 0);
        EXPECT_EQ(BluePixels(GetDlgItem(window, app::kAboutWebsiteCaptionId)), 0);

        // The hand only over the links.
        ASSERT_TRUE(user.MoveTo(DialogTestUser::Middle(website)));
        EXPECT_TRUE(WaitUntil(ShowsHandCursor));
        ASSERT_TRUE(user.MoveTo(DialogTestUser::Middle(GetDlgItem(window, app::kAboutTitleId))));
        EXPECT_TRUE(WaitUntil([] { return !ShowsHandCursor(); }));

        ASSERT_TRUE(user.Click(contact));
        ASSERT_TRUE(user.Click(GetDlgItem(window, app::kAboutTitleId)));
        ASSERT_TRUE(user.Click(GetDlgItem(window, ui::kIdOk)));
    });
    EXPECT_TRUE(confirmed);
    // Only the link opened anything.
    ASSERT_EQ(shell.OpenedDocuments().size(), 1u);
    EXPECT_EQ(shell.OpenedDocuments()[0].target, app::kContactSupportAddress);
}

TEST_F(NativeAboutBoxTest, EscapeClosesTheBoxWithoutOk) {
    const bool confirmed = Run([&](DialogTestUser& user, HWND window) {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(user.PressKey(VK_ESCAPE));
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(box.State(), ui::DialogState::ClosedWithCancel);
}

TEST_F(NativeAboutBoxTest, TheBoxRunsOverItsOwnersWindowWhichWaitsDisabledMeanwhile) {
    // The owner: a portable dialog whose native window is a plain top-level window.
    const HWND ownerWindow =
        CreateWindowExA(0, "STATIC", "Owner", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(ownerWindow, nullptr);
    ui::DialogWindow owner(app::AboutBoxTemplate(), nullptr);
    ui::DialogMetrics metrics;
    metrics.handle = reinterpret_cast<platform::WindowHandle>(ownerWindow);
    owner.Create(metrics);

    const bool confirmed =
        RunWithUser([&] { return host.RunDialog(box, &owner); }, app::kAboutCaption,
                    [&](DialogTestUser& user, HWND window) {
                        ASSERT_NE(window, nullptr);
                        EXPECT_EQ(GetWindow(window, GW_OWNER), ownerWindow);
                        EXPECT_FALSE(IsWindowEnabled(ownerWindow));
                        ASSERT_TRUE(user.Click(GetDlgItem(window, ui::kIdOk)));
                    });
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(IsWindowEnabled(ownerWindow));

    // An owner whose window has gone leaves the box over the desktop.
    DestroyWindow(ownerWindow);
    app::CAboutDlg second{shell};
    const bool secondConfirmed =
        RunWithUser([&] { return host.RunDialog(second, &owner); }, app::kAboutCaption,
                    [&](DialogTestUser& user, HWND window) {
                        ASSERT_NE(window, nullptr);
                        EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
                        ASSERT_TRUE(user.PressKey(VK_ESCAPE));
                    });
    EXPECT_FALSE(secondConfirmed);
}

// --- The bug-report form ---------------------------------------------------------------------

class BugReportFormTest : public ::testing::Test {
protected:
    void ShowForm() {
        host->ShowModeless(std::make_unique<app::CBugReportDlg>("hlpmenu", platform::kNoWindow,
                                                                folder.Path().string(), clock),
                           "libBRDlg");
    }
    // A point of the form's client area given in the template's dialog units, on the screen.
    static platform::Point FormPoint(HWND form, int x, int y) {
        RECT client{};
        GetClientRect(form, &client);
        POINT point{MulDiv(x, client.right, 220), MulDiv(y, client.bottom, 142)};
        ClientToScreen(form, &point);
        return {point.x, point.y};
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> reports;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            reports.push_back(ReadBytes(entry.path().string()));
        }
        return reports;
    }

    TempFolder folder;
    platform::sim::SimClock clock;
    platform::GdiTextService text;
    std::optional<ui::win32::Win32DialogHost> host{std::in_place, GetModuleHandleW(nullptr), &text};
};

TEST_F(BugReportFormTest, TheFormIsFoundByItsClassAndCaptionAndSavesWhatTheUserTyped) {
    ShowForm();
    const HWND form = FindWindowA("libBRDlg", "Send Bug Report");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(IsWindowVisible(form));
    // The form draws itself on the dialogs' face colour.
    const platform::Colour face = ui::ControlWindow::kFaceColour;
    SaveScreenshot(form, "dialog_bug_report", static_cast<COLORREF>(face));

    // The description is the system's edit control, which has the keyboard focus.
    const HWND description = FindWindowExA(form, nullptr, "Edit", nullptr);
    ASSERT_NE(description, nullptr);
    DialogTestUser user;
    ASSERT_TRUE(user.Type(L"The clock stopped."));
    EXPECT_TRUE(win32test::PumpUntil([&] { return Text(description) == "The clock stopped."; }));
    // "Save report" lies at 107, 121 and is 60 x 14 dialog units.
    ASSERT_TRUE(user.MoveTo(FormPoint(form, 137, 128)));
    ASSERT_TRUE(user.PressAndRelease());
    EXPECT_TRUE(win32test::PumpUntil([&] { return IsWindow(form) == FALSE; }));
    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("The clock stopped."), std::string::npos) << reports[0];
}

TEST_F(BugReportFormTest, TheCloseBoxEscapeAndTheHostGoingCloseTheFormWithoutAReport) {
    ShowForm();
    const HWND closed = FindWindowA("libBRDlg", "Send Bug Report");
    ASSERT_NE(closed, nullptr);
    PostMessageW(closed, WM_CLOSE, 0, 0);
    EXPECT_TRUE(win32test::PumpUntil([&] { return IsWindow(closed) == FALSE; }));

    // Escape while the description has the keyboard.
    ShowForm();
    const HWND escaped = FindWindowA("libBRDlg", "Send Bug Report");
    ASSERT_NE(escaped, nullptr);
    const HWND description = FindWindowExA(escaped, nullptr, "Edit", nullptr);
    ASSERT_TRUE(win32test::PumpUntil(
        [&] { return GetForegroundWindow() == escaped && GetFocus() == description; }));
    DialogTestUser user;
    ASSERT_TRUE(user.PressKey(VK_ESCAPE));
    EXPECT_TRUE(win32test::PumpUntil([&] { return IsWindow(escaped) == FALSE; }));

    ShowForm();
    const HWND left = FindWindowA("libBRDlg", "Send Bug Report");
    ASSERT_NE(left, nullptr);
    host.reset();
    EXPECT_FALSE(IsWindow(left));
    EXPECT_TRUE(Reports().empty());
}

} // namespace
