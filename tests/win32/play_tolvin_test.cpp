// PlayTolvin.exe and the practice game's Windows host run side by side under one wine desktop,
// and the test uses the program as a person does: it moves and clicks the real pointer on the
// skinned buttons and holds the button down on the game. What the program shows is read from the
// screen and compared with what the portable window draws for the same state.

#include "app/about_template.h"
#include "app/program_identity.h"
#include "platform/bitmap.h"
#include "platform/input.h"
#include "platform/normalised_coordinates.h"
#include "platform/win32/input.h"
#include "platform/win32/screen_capture.h"
#include "settings/program_options_template.h"
#include "tests/win32/play_tolvin_process.h"
#include "tests/win32/play_tolvin_screen.h"
#include "tests/win32/practice_host_process.h"
#include "tests/win32/screenshot_file.h"
#include "tests/win32/test_window_process.h"
#include "ui/skin_dialog.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace win32test {

namespace {

using platform::Bitmap;
using platform::Point;
using platform::Rect;
using namespace std::chrono_literals;

constexpr std::uint64_t kSeed = 4242;
// Hidden to the notification area when minimised; not top-most, so the test's windows stay
// where it puts them.
constexpr char kSettings[] =
    "[GENERAL]\r\nMinimizeToTray:=1\r\nAlwaysOnTop:=0\r\n[SOUND]\r\nPlaySoundOnStart2:=0\r\n";

// The notification-area icon's callback message and its icon, as the shell sends them.
constexpr UINT kTrayCallbackMessage = WM_USER + 25;
constexpr WPARAM kTrayIconId = 1;

// Client rectangles of the main window: the status line, the display and two buttons.
constexpr Point kShowHintButton{11, 230};
constexpr Point kPlayHintButton{11, 266};
constexpr Point kAutoPlayButton{121, 230};
constexpr Point kCollapseButton{121, 266};
// The minimise button on the window manager's title bar, from the window's top right corner.
constexpr LONG kMinimiseButtonFromRight = 46;
constexpr LONG kMinimiseButtonFromTop = 11;
// How far the window shrinks when it collapses.
constexpr LONG kCollapseDistance = 232;
constexpr std::int32_t kButtonWidth = 96;
constexpr std::int32_t kButtonHeight = 34;
constexpr Rect kDisplayRect{8, 11, 220, 188};
constexpr std::uint32_t kArrowBitmap = 158;
constexpr platform::Colour kWhite = 0x00FFFFFF;
// The menu bar: "Options", "Rooms" and "Help"; the letters of a word lie closer together.
constexpr std::size_t kMenuBarItems = 3;
constexpr std::size_t kOptionsMenu = 0;
constexpr std::size_t kHelpMenu = 2;
constexpr std::int32_t kLetterGap = 4;
// How long the cursor must stay the same to count as the one shown, in milliseconds.
constexpr DWORD kCursorRest = 250;
// How long the pointer must stay where it was moved before a click, in milliseconds.
constexpr DWORD kPointerRest = 150;

// The middle of a window's rectangle on the screen.
Point Middle(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class PlayTolvinRun : public ::testing::Test {
protected:
    void SetUp() override { Start(0, 1, kSettings); }

    // The game (of `spins` spins a game when above 0, its clock `pace` times as fast) and the
    // program with `settings` beside it.
    void Start(int spins, int pace, const std::string& settings) {
        ASSERT_TRUE(host.Start(kSeed, spins, pace)) << host.Error();
        ASSERT_TRUE(host.BringToFront());
        ASSERT_TRUE(program.Start(settings)) << program.Error();
        PlaceBesideTheGame();
    }

    // Beside the game, never over it: the program reads the game from the screen.
    void PlaceBesideTheGame() {
        RECT outer{};
        ASSERT_TRUE(GetWindowRect(program.Window(), &outer));
        const int width = outer.right - outer.left;
        ASSERT_TRUE(SetWindowPos(program.Window(), nullptr, input.ScreenWidth() - width - 8, 8, 0,
                                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
        ASSERT_TRUE(program.Sync());
    }

    Point ClientOrigin() const {
        POINT origin{0, 0};
        ClientToScreen(program.Window(), &origin);
        return {origin.x, origin.y};
    }

    Bitmap CaptureClient() { return screen.CaptureClient(program.Window()); }

    // The status line on the screen reads `status`: its rectangle shows what the portable
    // window draws there.
    ::testing::AssertionResult ShowsStatus(const std::string& status,
                                           std::chrono::milliseconds timeout) {
        const Bitmap expected = screen.ExpectedClient(status);
        Bitmap shown;
        const auto same = [&] { return PlayTolvinScreen::SameStatusLine(shown, expected); };
        if (WaitUntil(
                [&] {
                    shown = CaptureClient();
                    return same();
                },
                timeout)) {
            return ::testing::AssertionSuccess();
        }
        WriteScreenshot(ExecutableFolder() + "play_tolvin_expected.bmp", expected);
        SaveScreenshot("play_tolvin_status_missing");
        return ::testing::AssertionFailure()
               << "the status line does not read \"" << status << "\" (client " << shown.width
               << " x " << shown.height << ", expected " << expected.width << " x "
               << expected.height << ")";
    }

    // The button at `topLeft` shows one of the faces.
    bool ShowsFace(const Bitmap& client, Point topLeft, std::initializer_list<std::uint32_t> ids) {
        for (const std::uint32_t id : ids) {
            Bitmap face;
            if (!screen.resources.LoadBitmapResource(id, face) || face.width != kButtonWidth) {
                continue;
            }
            bool same = client.width >= topLeft.x + kButtonWidth &&
                        client.height >= topLeft.y + kButtonHeight;
            for (std::int32_t y = 0; same && y < kButtonHeight; ++y) {
                for (std::int32_t x = 0; same && x < kButtonWidth; ++x) {
                    same = PixelAt(client, topLeft.x + x, topLeft.y + y) == PixelAt(face, x, y);
                }
            }
            if (same) {
                return true;
            }
        }
        return false;
    }

    ::testing::AssertionResult ShowsFaceSoon(Point topLeft,
                                             std::initializer_list<std::uint32_t> ids,
                                             std::chrono::milliseconds timeout) {
        if (WaitUntil([&] { return ShowsFace(CaptureClient(), topLeft, ids); }, timeout)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the button at (" << topLeft.x << ", " << topLeft.y
                                             << ") does not show the faces";
    }

    // The arrow marker (its red pixels; white is its transparent colour) lies somewhere on the
    // display.
    bool ShowsArrow(const Bitmap& client) {
        Bitmap arrow;
        if (!screen.resources.LoadBitmapResource(kArrowBitmap, arrow) ||
            client.width < kDisplayRect.right || client.height < kDisplayRect.bottom) {
            return false;
        }
        for (std::int32_t top = kDisplayRect.top; top + arrow.height <= kDisplayRect.bottom;
             ++top) {
            for (std::int32_t left = kDisplayRect.left; left + arrow.width <= kDisplayRect.right;
                 ++left) {
                bool same = true;
                for (std::int32_t y = 0; same && y < arrow.height; ++y) {
                    for (std::int32_t x = 0; same && x < arrow.width; ++x) {
                        const platform::Colour ink = PixelAt(arrow, x, y);
                        same = ink == kWhite || PixelAt(client, left + x, top + y) == ink;
                    }
                }
                if (same) {
                    return true;
                }
            }
        }
        return false;
    }

    void MovePointer(Point screen) {
        ASSERT_TRUE(
            input.SendMouseInput({platform::NormalisedFromPixel(screen.x, input.ScreenWidth()),
                                  platform::NormalisedFromPixel(screen.y, input.ScreenHeight()), 0,
                                  platform::kMouseMove | platform::kMouseAbsolute}));
    }

    // Moves the pointer onto the button in small steps, as a hand does, and clicks it.
    void ClickButton(Point topLeft) {
        const Point origin = ClientOrigin();
        const Point centre{origin.x + topLeft.x + kButtonWidth / 2,
                           origin.y + topLeft.y + kButtonHeight / 2};
        MovePointer({centre.x - 30, centre.y});
        ASSERT_TRUE(program.Sync());
        MovePointer(centre);
        ASSERT_TRUE(program.Sync());
        ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftDown}));
        ASSERT_TRUE(program.Sync());
        ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftUp}));
        ASSERT_TRUE(program.Sync());
    }

    // Clicks a point of the program's window, menus or dialogs, once the window `shown` is
    // the one seen there. Under wine the windows hear of the pointer from the X server as well:
    // its pointer is moved too (SetCursorPos) and, but while a menu holds it, must have got
    // there, so that nothing pulls the click off its target between press and release.
    void ClickAt(Point target, HWND shown) {
        ASSERT_TRUE(WaitUntil([&] {
            const HWND under = WindowFromPoint({target.x, target.y});
            return under != nullptr && GetAncestor(under, GA_ROOT) == shown;
        })) << "the window is not seen at ("
            << target.x << ", " << target.y << ")";
        const bool menuHoldsPointer = FindWindowA("#32768", nullptr) != nullptr;
        bool there = false;
        for (int attempt = 0; !there && attempt < 10; ++attempt) {
            input.SetCursorPos(target);
            MovePointer(target);
            ASSERT_TRUE(program.Sync());
            // Long enough for GetCursorPos to ask the X server again.
            Sleep(kPointerRest);
            ASSERT_TRUE(program.Sync());
            POINT cursor{};
            there = menuHoldsPointer ||
                    (GetCursorPos(&cursor) && cursor.x == target.x && cursor.y == target.y);
        }
        ASSERT_TRUE(there) << "the pointer does not get to (" << target.x << ", " << target.y
                           << ")";
        ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftDown}));
        ASSERT_TRUE(program.Sync());
        ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftUp}));
        ASSERT_TRUE(program.Sync());
    }

    void ClickScreen(Point screen) {
        MovePointer(screen);
        ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftDown}));
        ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftUp}));
    }

    void SaveScreenshot(const std::string& name) { SaveWindowScreenshot(program.Window(), name); }

    void SaveWindowScreenshot(HWND window, const std::string& name) {
        RECT outer{};
        ASSERT_TRUE(GetWindowRect(window, &outer));
        Bitmap screenshot;
        ASSERT_TRUE(capture.CaptureScreenRect(outer.left, outer.top, outer.right - 1,
                                              outer.bottom - 1, screenshot));
        EXPECT_TRUE(WriteScreenshot(ExecutableFolder() + name + ".png", screenshot));
    }

    // A screenshot of a dialog once the screen shows it whole: the X server draws a new window
    // a moment after wine has made it the active one, and its controls one by one.
    void SaveDialogScreenshot(HWND dialog, const std::string& name) {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const platform::Colour faceColour =
            platform::MakeColour(GetRValue(face), GetGValue(face), GetBValue(face));
        Bitmap before;
        EXPECT_TRUE(WaitUntil([&] {
            RECT outer{};
            POINT origin{0, 0};
            Bitmap now;
            if (!GetWindowRect(dialog, &outer) || !ClientToScreen(dialog, &origin) ||
                !capture.CaptureScreenRect(outer.left, outer.top, outer.right - 1, outer.bottom - 1,
                                           now)) {
                return false;
            }
            const bool settled =
                PixelAt(now, origin.x - outer.left + 1, origin.y - outer.top + 1) == faceColour &&
                now.width == before.width && now.height == before.height &&
                now.pixels == before.pixels;
            before = std::move(now);
            Sleep(kPointerRest);
            return settled;
        })) << name
            << " is not seen whole on the screen";
        EXPECT_TRUE(WriteScreenshot(ExecutableFolder() + name + ".png", before));
    }

    // The middles of the menu bar's items on the screen, left to right, as they are seen: the
    // runs of text on the bar, apart from each other by more than a letter's gap.
    std::vector<Point> MenuBarItems() {
        const Point origin = ClientOrigin();
        RECT client{};
        GetClientRect(program.Window(), &client);
        // The text's middle rows, clear of the bar's edges.
        const std::int32_t top = origin.y - GetSystemMetrics(SM_CYMENU) + 4;
        const std::int32_t bottom = origin.y - 5;
        Bitmap bar;
        if (!capture.CaptureScreenRect(origin.x, top, origin.x + client.right - 1, bottom, bar)) {
            return {};
        }
        const platform::Colour background = PixelAt(bar, 0, 0);
        std::vector<Point> items;
        std::int32_t runStart = -1;
        std::int32_t runEnd = -1;
        const auto endRun = [&] {
            if (runStart >= 0) {
                items.push_back({origin.x + (runStart + runEnd) / 2, (top + bottom) / 2});
            }
        };
        for (std::int32_t x = 0; x < bar.width; ++x) {
            bool ink = false;
            for (std::int32_t y = 0; !ink && y < bar.height; ++y) {
                ink = PixelAt(bar, x, y) != background;
            }
            if (!ink) {
                continue;
            }
            if (runStart < 0 || x - runEnd > kLetterGap) {
                endRun();
                runStart = x;
            }
            runEnd = x;
        }
        endRun();
        return items;
    }

    // The cursor that the pointer shows once it has rested at `point`: the one of the
    // foreground window's thread, as the window under the pointer set it.
    HCURSOR CursorAt(Point point) {
        MovePointer(point);
        EXPECT_TRUE(program.Sync());
        const auto shown = [] {
            CURSORINFO cursor{};
            cursor.cbSize = sizeof cursor;
            return GetCursorInfo(&cursor) ? cursor.hCursor : nullptr;
        };
        HCURSOR last = shown();
        for (int check = 0; check < 20; ++check) {
            Sleep(kCursorRest);
            const HCURSOR now = shown();
            if (now == last) {
                break;
            }
            last = now;
        }
        return last;
    }

    // Opens the menu bar's menu `menu` with a click and clicks its first item.
    void ChooseFirstItemOfMenu(std::size_t menu) {
        // The window manager may have placed the window anew once it first showed.
        PlaceBesideTheGame();
        ASSERT_TRUE(BecomesForeground([&] { SetForegroundWindow(program.Window()); },
                                      [&] { return GetForegroundWindow() == program.Window(); }));
        // The bar is drawn a moment after the window shows.
        std::vector<Point> items;
        WaitUntil([&] {
            items = MenuBarItems();
            return items.size() == kMenuBarItems;
        });
        ASSERT_EQ(items.size(), kMenuBarItems) << "the menu bar's items as seen";
        // A menu that the window manager's focus changes close at once is opened again, as a
        // person would.
        HWND popup = nullptr;
        bool open = false;
        for (int attempt = 0; !open && attempt < 3; ++attempt) {
            ClickAt(items[menu], program.Window());
            open = WaitUntil(
                [&] {
                    popup = FindWindowA("#32768", nullptr);
                    return popup != nullptr && IsWindowVisible(popup);
                },
                2s);
        }
        ASSERT_TRUE(open) << "the menu does not open";
        RECT popupRect{};
        ASSERT_TRUE(GetWindowRect(popup, &popupRect));
        ClickAt({(popupRect.left + popupRect.right) / 2, popupRect.top + 10}, popup);
    }

    // The program's dialog captioned `caption`, once it is shown, active and above the other
    // windows, so that clicks reach it; null when it does not get there. The window manager
    // restacks a new window a moment after it shows.
    HWND ProgramDialog(const std::string& caption) {
        HWND dialog = nullptr;
        const bool active = WaitUntil([&] {
            dialog = FindProcessWindow(GetProcessId(program.Process()), "#32770", caption);
            if (dialog == nullptr || GetForegroundWindow() != dialog) {
                return false;
            }
            const Point middle = Middle(dialog);
            const HWND under = WindowFromPoint({middle.x, middle.y});
            return under == dialog || IsChild(dialog, under);
        });
        return active ? dialog : nullptr;
    }

    // Clicks the dialog's button `id` and waits until the dialog has gone.
    void CloseWith(HWND dialog, int id) {
        RECT button{};
        ASSERT_TRUE(GetWindowRect(GetDlgItem(dialog, id), &button));
        ClickAt({(button.left + button.right) / 2, (button.top + button.bottom) / 2}, dialog);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
        ASSERT_TRUE(program.Sync());
    }

    // Clicks the minimise button on the window's title bar, which the window manager draws
    // (openbox's own theme: minimise, maximise and close at the right end), and waits until the
    // window has gone to the notification area.
    void MinimiseWithItsButton() {
        // The window manager may have placed the window anew once it showed.
        PlaceBesideTheGame();
        RECT outer{};
        ASSERT_TRUE(GetWindowRect(program.Window(), &outer));
        const Point button{outer.right - kMinimiseButtonFromRight,
                           outer.top + kMinimiseButtonFromTop};
        ASSERT_TRUE(ClickWithTheXPointer(button));
        if (!WaitUntil([&] { return !IsWindowVisible(program.Window()); })) {
            SaveScreenshot("play_tolvin_not_minimised");
            FAIL() << "the window is not hidden by its minimise button at (" << button.x << ", "
                   << button.y << ")";
        }
    }

    // The title bar is the window manager's, a window of the X server's that wine's input
    // never reaches: the click is the X server's own, made by xdotool (a Linux program, which
    // wine starts as it is but gives no handle to wait on).
    ::testing::AssertionResult ClickWithTheXPointer(Point screen) {
        std::string command = "/usr/bin/xdotool mousemove " + std::to_string(screen.x) + " " +
                              std::to_string(screen.y) + " sleep 0.2 click 1";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessA("/usr/bin/xdotool", command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &started)) {
            return ::testing::AssertionFailure()
                   << "xdotool does not start (error " << GetLastError() << ")";
        }
        for (const HANDLE handle : {started.hProcess, started.hThread}) {
            if (handle != nullptr) {
                CloseHandle(handle);
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The icon's right click opens its pop-up menu.
    HWND OpenTrayMenu() {
        PostMessageA(program.Window(), kTrayCallbackMessage, kTrayIconId, WM_RBUTTONDOWN);
        HWND menu = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            menu = FindWindowA("#32768", nullptr);
            return menu != nullptr && IsWindowVisible(menu);
        }));
        return menu;
    }

    PracticeHostProcess host;
    PlayTolvinProcess program;
    PlayTolvinScreen screen;
    platform::win32::Win32ScreenCapture capture;
    platform::win32::Win32Input input;
};

TEST_F(PlayTolvinRun, FindsHintsAutoPlaysAndHidesToTheNotificationArea) {
    ASSERT_TRUE(ShowsStatus("Monitoring game...", 20s));
    SaveScreenshot("play_tolvin_monitoring");

    ClickButton(kShowHintButton);
    EXPECT_TRUE(WaitUntil([&] { return ShowsArrow(CaptureClient()); }));
    SaveScreenshot("play_tolvin_hint");

    // Auto-play: the button turns into STOP and the game moves on by itself.
    const std::string before = host.Title();
    ClickButton(kAutoPlayButton);
    // STOP, normal, hover or pressed.
    ASSERT_TRUE(ShowsFaceSoon(kAutoPlayButton, {153, 154, 155}, 5s));
    EXPECT_TRUE(WaitUntil([&] { return host.Title() != before; }, 20s));
    SaveScreenshot("play_tolvin_autoplay");

    // Holding the button down on the game for more than three seconds stops auto-play.
    RECT page{};
    ASSERT_TRUE(GetWindowRect(static_cast<HWND>(reinterpret_cast<void*>(host.Page())), &page));
    MovePointer({page.left + 4, page.top + 4});
    ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftDown}));
    // AUTOPLAY, normal or hover.
    const bool stopped = ShowsFaceSoon(kAutoPlayButton, {150, 151}, 10s);
    ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftUp}));
    EXPECT_TRUE(stopped);

    // Collapsed to its buttons and expanded again: the window follows its dialog's height.
    // The window is brought to the front first: the system may hand the activation over a
    // moment late after the click on the game, and a deactivation during a click cancels it.
    ASSERT_TRUE(BecomesForeground([&] { SetForegroundWindow(program.Window()); },
                                  [&] { return GetForegroundWindow() == program.Window(); }));
    ASSERT_TRUE(program.Sync());
    RECT expanded{};
    ASSERT_TRUE(GetWindowRect(program.Window(), &expanded));
    ClickButton(kCollapseButton);
    EXPECT_TRUE(WaitUntil([&] {
        RECT now{};
        return GetWindowRect(program.Window(), &now) &&
               now.bottom - now.top == expanded.bottom - expanded.top - kCollapseDistance;
    }));
    ClickButton({kCollapseButton.x, kCollapseButton.y - kCollapseDistance});
    EXPECT_TRUE(WaitUntil([&] {
        RECT now{};
        return GetWindowRect(program.Window(), &now) &&
               now.bottom - now.top == expanded.bottom - expanded.top;
    }));

    // Minimised by its button, the window goes to the notification area; a double click on the
    // icon brings it back...
    MinimiseWithItsButton();
    PostMessageA(program.Window(), kTrayCallbackMessage, kTrayIconId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitUntil(
        [&] { return IsWindowVisible(program.Window()) && !IsIconic(program.Window()); }));

    // ...and so does the icon's menu (Restore, Options and Exit, between separators)...
    MinimiseWithItsButton();
    HWND menu = OpenTrayMenu();
    ASSERT_NE(menu, nullptr);
    RECT menuRect{};
    ASSERT_TRUE(GetWindowRect(menu, &menuRect));
    ClickScreen({(menuRect.left + menuRect.right) / 2, menuRect.top + 10});
    EXPECT_TRUE(WaitUntil(
        [&] { return IsWindowVisible(program.Window()) && !IsIconic(program.Window()); }));
    EXPECT_TRUE(ShowsStatus("Monitoring game...", 10s));
    SaveScreenshot("play_tolvin_restored");

    // ...its Options opens the options while the window stays in the notification area...
    MinimiseWithItsButton();
    menu = OpenTrayMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(GetWindowRect(menu, &menuRect));
    ClickScreen(Middle(menu));
    const HWND options = ProgramDialog("Program options");
    ASSERT_NE(options, nullptr);
    SaveDialogScreenshot(options, "play_tolvin_tray_options");
    CloseWith(options, settings::kOptionsCancel);
    EXPECT_FALSE(IsWindowVisible(program.Window()));

    // ...and its Exit ends the program.
    menu = OpenTrayMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(GetWindowRect(menu, &menuRect));
    ClickScreen({(menuRect.left + menuRect.right) / 2, menuRect.bottom - 10});
    DWORD exitCode = 1;
    EXPECT_TRUE(program.WaitForExit(exitCode, 10s));
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(PlayTolvinRun, TheGameKilledWhileAutoPlayClicksStopsAutoPlayAndLeavesTheProgramWhole) {
    ASSERT_TRUE(ShowsStatus("Monitoring game...", 20s));
    const std::string before = host.Title();
    ClickButton(kAutoPlayButton);
    ASSERT_TRUE(ShowsFaceSoon(kAutoPlayButton, {153, 154, 155}, 5s));
    // The game moved on: auto-play is in the middle of its clicks.
    ASSERT_TRUE(WaitUntil([&] { return host.Title() != before; }, 20s));
    ASSERT_TRUE(host.Kill());

    EXPECT_TRUE(ShowsFaceSoon(kAutoPlayButton, {150, 151}, 10s)) << "auto-play ends by itself";
    EXPECT_TRUE(ShowsStatus("Game Not Found", 10s));
    SaveScreenshot("play_tolvin_game_killed");
    ASSERT_TRUE(program.Sync()) << "the program still answers";
    PostMessageA(program.Window(), WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(program.WaitForExit(exitCode, 10s));
    EXPECT_EQ(exitCode, 0u);
}

// A start-up sound that is missing or no wave file at all: the system plays its default sound
// instead (or nothing, without a sound device), and the program starts and ends as ever.
class PlayTolvinStartSound : public PlayTolvinRun,
                             public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {}
};

TEST_P(PlayTolvinStartSound, LeavesTheProgramToStartAndEndAsEver) {
    std::ofstream(ExecutableFolder() + "not-a-wave.wav", std::ios::binary)
        << std::string(2000, 'x');
    Start(0, 1,
          "[GENERAL]\r\nAlwaysOnTop:=0\r\n[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=" +
              std::string(GetParam()) + "\r\n");
    EXPECT_TRUE(ShowsStatus("Monitoring game...", 20s));
    PostMessageA(program.Window(), WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(program.WaitForExit(exitCode, 10s));
    EXPECT_EQ(exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(MissingOrBroken, PlayTolvinStartSound,
                         ::testing::Values("missing.wav", "not-a-wave.wav"));

bool Checked(HWND checkBox) {
    return SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool TopMost(HWND window) {
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

TEST_F(PlayTolvinRun, AlwaysOnTopFollowsEachOkOfTheOptionsAtOnceAndIsSaved) {
    const std::string settingsFile = ExecutableFolder() + "PlayTolvin.ini";
    ASSERT_FALSE(TopMost(program.Window()));
    for (const bool onTop : {true, false}) {
        SCOPED_TRACE(onTop ? "ticked" : "unticked");
        ChooseFirstItemOfMenu(kOptionsMenu);
        const HWND options = ProgramDialog("Program options");
        ASSERT_NE(options, nullptr);
        const HWND box = GetDlgItem(options, settings::kOptionsAlwaysOnTop);
        ASSERT_EQ(Checked(box), !onTop);
        ClickAt(Middle(box), options);
        ASSERT_TRUE(WaitUntil([&] { return Checked(box) == onTop; }));
        CloseWith(options, settings::kOptionsOk);
        // By the time the program has handled the click on OK.
        EXPECT_EQ(TopMost(program.Window()), onTop);
        EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "AlwaysOnTop:", -1, settingsFile.c_str()),
                  onTop ? 1 : 0);
    }
}

TEST_F(PlayTolvinRun, AboutFromTheHelpMenuShowsTheHandOnlyOverItsLinks) {
    ChooseFirstItemOfMenu(kHelpMenu);
    const HWND about = ProgramDialog(app::kAboutCaption);
    ASSERT_NE(about, nullptr);
    // The hand is the program's own cursor, which this process cannot compare with its own:
    // the links share one cursor that plain text never shows.
    const HCURSOR plain = CursorAt(Middle(GetDlgItem(about, app::kAboutTitleId)));
    HCURSOR hand = nullptr;
    for (const auto& [link, text] :
         {std::pair{app::kAboutWebsiteLinkId, app::kAboutWebsiteCaptionId},
          std::pair{app::kAboutContactLinkId, app::kAboutContactCaptionId}}) {
        SCOPED_TRACE("link " + std::to_string(link));
        const HCURSOR overLink = CursorAt(Middle(GetDlgItem(about, link)));
        EXPECT_NE(overLink, plain);
        if (hand == nullptr) {
            hand = overLink;
        }
        EXPECT_EQ(overLink, hand);
        EXPECT_EQ(CursorAt(Middle(GetDlgItem(about, text))), plain);
    }
    SaveDialogScreenshot(about, "play_tolvin_about");
    CloseWith(about, IDOK);
}

// The program on a screen of 120 or 144 DPI. ctest runs this once in each of two wine prefixes
// of their own whose LogPixels are 120 and 144, and fails it when it is skipped; on a screen of
// another DPI it is skipped.
class PlayTolvinHighDpi : public PlayTolvinRun {
protected:
    void SetUp() override {
        // The screen's own pixels, as the program sees them.
        SetProcessDPIAware();
        const HDC screenDc = GetDC(nullptr);
        dpi = GetDeviceCaps(screenDc, LOGPIXELSY);
        ReleaseDC(nullptr, screenDc);
        if (dpi != 120 && dpi != 144) {
            GTEST_SKIP() << "the screen has " << dpi << " DPI, neither 120 nor 144";
        }
        PlayTolvinRun::SetUp();
    }

    int dpi = 96;
};

TEST_F(PlayTolvinHighDpi, TheWindowGrowsByItsFactorsAndShowsItsPicturesAtTheirOwnSize) {
    // The skin's width times 1.03 and its height times 1.18 at 120 DPI or 1.21 at 144, frame
    // included.
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(program.Window(), &outer));
    EXPECT_EQ(outer.right - outer.left, 233);
    EXPECT_EQ(outer.bottom - outer.top, dpi == 120 ? 387 : 396);

    // Within, the portable window drawn for this screen and frame: the texts at their places
    // from the client area's edges, the faces at theirs, all at their own size.
    RECT client{};
    POINT origin{0, 0};
    ASSERT_TRUE(GetClientRect(program.Window(), &client));
    ASSERT_TRUE(ClientToScreen(program.Window(), &origin));
    screen.metrics.dpiX = screen.metrics.dpiY = dpi;
    screen.metrics.frame = {origin.x - outer.left, origin.y - outer.top,
                            outer.right - (origin.x + client.right),
                            outer.bottom - (origin.y + client.bottom)};
    EXPECT_TRUE(ShowsStatus("Monitoring game...", 20s));
    SaveScreenshot("play_tolvin_" + std::to_string(dpi) + "dpi");
    const Bitmap shown = CaptureClient();
    EXPECT_TRUE(screen.ShowsStatistics(shown, 0, 0, 0));
    for (const auto& [topLeft, faces] : {std::pair{kShowHintButton, ui::kShowHintFaces},
                                         std::pair{kPlayHintButton, ui::kPlayHintFaces},
                                         std::pair{kAutoPlayButton, ui::kAutoPlayFaces},
                                         std::pair{kCollapseButton, ui::kCollapseFaces}}) {
        EXPECT_TRUE(ShowsFace(shown, topLeft, {faces.normal, faces.hover}))
            << "the button at (" << topLeft.x << ", " << topLeft.y << ")";
    }
}

// Games of two spins on a clock three times as fast, and auto-play at its fastest, so that
// several games end within a minute or so.
class PlayTolvinShortGames : public PlayTolvinRun {
protected:
    void SetUp() override { Start(2, 3, std::string(kSettings) + "[SPEED]\r\nPlaySpeed:=1\r\n"); }

    // The totals of the games ended so far, from the game's title.
    struct Totals {
        int games = -1;
        int highScore = -1;
        int tokens = -1;
    };
    Totals GameTotals() const {
        const std::string title = host.Title();
        const std::size_t at = title.find(" - games ");
        Totals totals;
        if (at == std::string::npos ||
            std::sscanf(title.c_str() + at, " - games %d - high score %d - tokens %d",
                        &totals.games, &totals.highScore, &totals.tokens) != 3) {
            return Totals{};
        }
        return totals;
    }
};

TEST_F(PlayTolvinShortGames, AutoPlayedGamesShowTheGamesOwnTotalsOnTheStatisticsBar) {
    ASSERT_TRUE(ShowsStatus("Monitoring game...", 20s));
    ASSERT_EQ(GameTotals().games, 0) << host.Title();
    ClickButton(kAutoPlayButton);
    ASSERT_TRUE(ShowsFaceSoon(kAutoPlayButton, {153, 154, 155}, 5s));

    // Each game counted as it ends: the bar reads the game's totals once three have ended.
    Totals totals;
    const bool same = WaitUntil(
        [&] {
            totals = GameTotals();
            return totals.games >= 3 && screen.ShowsStatistics(CaptureClient(), totals.games,
                                                               totals.highScore, totals.tokens);
        },
        150s);
    SaveScreenshot("play_tolvin_three_games");
    EXPECT_TRUE(same) << "the game's title: " << host.Title();
    EXPECT_GT(totals.highScore, 0);
}

} // namespace

} // namespace win32test
