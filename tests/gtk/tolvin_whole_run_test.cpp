// The Linux program as a person uses it: `tolvin` started as a process beside the practice page
// in Chromium, on a private Xvfb display with openbox and the tint2 panel (which has a
// notification area). The tests only look at the screen, the pointer's cursor, the window
// manager's state, the page's title, the settings file, the status lines that `tolvin --verbose`
// prints, the bug reports it saves and the pages its desktop was asked to open, and move and
// click the real pointer and press keys (XTest); they never call into the program. The main
// window's client area is compared with the picture that the portable code paints of the same
// state on the simulated desktop. They are one session, run in the order written: the page
// zoomed, Tolvin started, hint, three games of auto-play, the held button, the bug-report form,
// the options dialog, the About box, the notification area and Exit. PNG pictures of the main
// window (expanded, collapsed, with a hint arrow, in auto-play), its dialogs and menus and of the
// zoomed page are saved in the build folder.

#include "app/about_template.h"
#include "app/bug_report_template.h"
#include "app/web_addresses.h"
#include "game/layout.h"
#include "game/practice_game.h"
#include "platform/embedded_resources.h"
#include "settings/program_options_template.h"
#include "tests/gtk/portable_main_window.h"
#include "tests/gtk/tolvin_session.h"
#include "tests/web/png_file.h"
#include "tolvin_ui_bitmaps.h"
#include "ui/dialog_window.h"
#include "ui/main_window_template.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace gtktest {
namespace {

using namespace std::chrono_literals;

constexpr const char* kTrayTitle = "Tumbra Quarn Tolvin";
constexpr std::uint64_t kSeed = 11;
constexpr std::uint64_t kSecondSeed = 12;
// Short games keep three of them quick: one spin, and the three of the booster that Tolvin buys.
constexpr int kSpinsPerGame = 1;
constexpr int kGamesToPlay = 3;
// Tolvin's settings for the session: hints only on demand, the fastest play.
constexpr const char* kSettings = "[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\n"
                                  "[SPEED]\nPlaySpeed:=1\n[AUTO-PLAY]\nAlwaysPlayAgain:=1\n";
constexpr std::uint16_t kVkOemPlus = 0xBB;
// How far above a window's client area the middle of openbox's title bar lies.
constexpr int kTitleBarMiddle = 10;
// What the user types into the bug-report form: keys without shift only.
constexpr const char* kBugDescription = "the hint arrow points at the start button";
// The middles of "Options" and "Help" in the menu bar, from the window's left edge.
constexpr int kOptionsMenuMiddle = 30;
constexpr int kHelpMenuMiddle = 150;
constexpr const char* kWelcomeTitle = "Tumbra Quarn - screen 1 - wallet 20";
// The private display's screen.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// The most that openbox's frame adds on any side of a window.
constexpr int kFrame = 30;
constexpr std::uint32_t kArrowBitmap = 158;
// The name of the hand cursor that links ask for, as the cursor theme names it.
constexpr const char* kHand = "pointer";
constexpr int kCollapse = TolvinSession::kCollapse;
// The skinned buttons' top-left corners in the expanded client area.
constexpr int kShowHintLeft = 11;
constexpr int kShowHintTop = 230;
constexpr int kAutoPlayLeft = 121;
constexpr int kAutoPlayTop = 230;
constexpr int kCollapseLeft = 121;
constexpr int kCollapseTop = 266;

// Which of the faces `ids` the skinned button with its top-left corner at (left, top) of the
// client area shows; 0 when none.
std::uint32_t FaceShown(const ScreenPicture& client, int left, int top,
                        std::initializer_list<std::uint32_t> ids) {
    platform::EmbeddedResources faces(resources::UiBitmaps());
    for (const std::uint32_t id : ids) {
        platform::Bitmap face;
        if (faces.LoadBitmapResource(id, face) &&
            client.Crop(left, top, face.width, face.height).pixels == face.pixels) {
            return id;
        }
    }
    return 0;
}

// The auto-play button's faces: idle (normal, hover, pressed) and running.
constexpr std::initializer_list<std::uint32_t> kAutoPlayFaces = {150, 151, 152};
constexpr std::initializer_list<std::uint32_t> kStopFaces = {153, 154, 155};

// The share of the canvas's pixels that show the native frame `scale` times its size, as a page
// zoomed with pixelated scaling shows it.
double ShareAtScale(const std::vector<std::uint32_t>& shown,
                    const std::vector<std::uint32_t>& native, double scale) {
    int same = 0;
    for (int y = 0; y < game::kContentHeight; ++y) {
        for (int x = 0; x < game::kContentWidth; ++x) {
            const int sourceX = static_cast<int>((x + 0.5) / scale);
            const int sourceY = static_cast<int>((y + 0.5) / scale);
            const std::uint32_t want =
                native[static_cast<std::size_t>(sourceY * game::kContentWidth + sourceX)];
            const std::uint32_t got = shown[static_cast<std::size_t>(y * game::kContentWidth + x)];
            same += (want & 0xFFFFFF) == (got & 0xFFFFFF) ? 1 : 0;
        }
    }
    return static_cast<double>(same) / (game::kContentWidth * game::kContentHeight);
}

// Whether the canvas shows `native` at 100 % wherever `covered` (content coordinates) does not
// hide it.
bool SameFrameOutside(const std::vector<std::uint32_t>& shown,
                      const std::vector<std::uint32_t>& native, const platform::Rect& covered) {
    for (int y = 0; y < game::kContentHeight; ++y) {
        for (int x = 0; x < game::kContentWidth; ++x) {
            const auto at = static_cast<std::size_t>(y * game::kContentWidth + x);
            const bool hidden =
                x >= covered.left && x < covered.right && y >= covered.top && y < covered.bottom;
            if (!hidden && (shown[at] & 0xFFFFFF) != (native[at] & 0xFFFFFF)) {
                return false;
            }
        }
    }
    return true;
}

// A game's end as the page's title tells it: "... - screen 5 - wallet W - score S - tokens T".
struct GameEnd {
    int score = 0;
    int tokens = 0;
    bool operator==(const GameEnd&) const = default;
};

// Follows the page's title and notes each game's end as the game over screen comes up.
class GameEnds {
public:
    void Follow(const std::string& title) {
        static const std::regex kOver(
            "screen 5 - wallet [0-9]+ - score ([0-9]+) - tokens ([0-9]+)");
        std::smatch match;
        const bool over = std::regex_search(title, match, kOver);
        if (over && !onGameOver_) {
            ends_.push_back({std::stoi(match[1]), std::stoi(match[2])});
        }
        onGameOver_ = over;
    }
    const std::vector<GameEnd>& Ends() const { return ends_; }

private:
    bool onGameOver_ = false;
    std::vector<GameEnd> ends_;
};

// The games Tolvin counted, from its status lines: "game over: score S, tokens won T; <totals>",
// and the totals of the last one.
std::vector<GameEnd> CountedGames(const std::vector<std::string>& lines, std::string& totals) {
    static const std::regex kCounted("game over: score ([0-9]+), tokens won ([0-9]+); (.*)");
    std::vector<GameEnd> games;
    for (const std::string& line : lines) {
        std::smatch match;
        if (std::regex_match(line, match, kCounted)) {
            games.push_back({std::stoi(match[1]), std::stoi(match[2])});
            totals = match[3];
        }
    }
    return games;
}

// One session for the whole suite: each test starts where the one before it left off.
class TolvinWholeRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        unavailable_ = TolvinSession::Unavailable(TOLVIN_WEB_PAGE);
        if (!unavailable_.empty()) {
            return;
        }
        session_ =
            new TolvinSession(std::filesystem::temp_directory_path() / "tolvin-gtk-whole-run");
        std::filesystem::create_directories(TOLVIN_GTK_SHOTS_DIR);
        if (!session_->StartDesktop(TOLVIN_WEB_PAGE, kSeed, unavailable_, kSpinsPerGame)) {
            unavailable_ = "the desktop does not start: " + unavailable_;
        }
        portable_ = new PortableMainWindow(kSeed, kSpinsPerGame, kSettings);
    }
    static void TearDownTestSuite() {
        delete portable_;
        portable_ = nullptr;
        delete session_;
        session_ = nullptr;
    }

    void SetUp() override {
        if (session_ == nullptr) {
            GTEST_SKIP() << unavailable_;
        }
        ASSERT_TRUE(unavailable_.empty()) << unavailable_;
        ASSERT_FALSE(stepFailed_) << "an earlier step of the session failed";
    }
    void TearDown() override { stepFailed_ = stepFailed_ || HasFailure(); }

    // For the tests after the first: Tolvin runs and monitors the game.
    void ExpectMonitoring() {
        ASSERT_TRUE(session_->Tolvin().Pid() > 0 && !session_->Tolvin().ExitCode())
            << "Tolvin is not running";
        ASSERT_TRUE(session_->WaitForStatus("Monitoring game...", 30s))
            << "status: \"" << session_->Status() << "\"";
    }

    void Save(const ScreenPicture& picture, const std::string& name) {
        EXPECT_TRUE(webtest::WritePng((shots_ / name).string(), picture.width, picture.height,
                                      picture.pixels));
    }

    void SaveScreen(const std::string& name) {
        ScreenPicture screen;
        if (session_->Probe().Capture(0, 0, kScreenWidth, kScreenHeight, screen)) {
            Save(screen, name);
        }
    }

    // Waits for the client area to show the portable window's picture, pixel for pixel outside
    // `skipped`; when it does not, saves both pictures as `name`-shown.png and
    // `name`-portable.png.
    void ExpectPortablePicture(bool collapsed, const std::string& name,
                               const std::vector<platform::Rect>& skipped = {},
                               std::chrono::milliseconds timeout = 5s) {
        ASSERT_TRUE(portable_->Monitoring()) << "the portable window does not monitor the game";
        const ScreenPicture expected = portable_->Picture();
        ScreenPicture shown;
        int differing = -1;
        const bool same = PollUntil(
            [&] {
                differing = session_->CaptureClient(collapsed, shown)
                                ? DifferingPixels(shown, expected, skipped)
                                : -1;
                return differing == 0;
            },
            timeout);
        if (!same) {
            Save(shown, name + "-shown.png");
            Save(expected, name + "-portable.png");
        }
        EXPECT_TRUE(same) << differing << " pixels differ from the portable picture: see " << name
                          << "-shown.png and " << name << "-portable.png";
    }

    // Moves the pointer off Tolvin's window, so that no button shows its face for the pointer
    // over it: to the middle of the page's title bar, which Tolvin's window leaves free.
    void MovePointerOffTolvin() {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(
            session_->Probe().Geometry(session_->Page().Handle(), left, top, width, height));
        session_->Probe().MovePointer(left + width / 2, top - kTitleBarMiddle);
    }

    bool AutoPlayShows(std::initializer_list<std::uint32_t> faces, ScreenPicture& picture) {
        return session_->CaptureClient(false, picture) &&
               FaceShown(picture, kAutoPlayLeft, kAutoPlayTop, faces) != 0;
    }

    // Where the notification-area icon has come to rest once shown and drawn; the panel lays
    // its icons out after they appear.
    bool RestingTrayIcon(int& left, int& top, int& width, int& height) {
        DesktopProbe& probe = session_->Probe();
        unsigned long icon = 0;
        int lastLeft = -1;
        int lastTop = -1;
        ScreenPicture last;
        ScreenPicture shown;
        return PollUntil(
            [&] {
                icon = probe.FindWindowNamed(kTrayTitle);
                const bool same = icon != 0 && probe.IsShown(icon) &&
                                  probe.Geometry(icon, left, top, width, height) &&
                                  left == lastLeft && top == lastTop && width > 1 && height > 1 &&
                                  probe.Capture(left, top, width, height, shown) &&
                                  shown.pixels == last.pixels;
                lastLeft = left;
                lastTop = top;
                last = shown;
                return same && !probe.IsShown(session_->MainWindow());
            },
            10s);
    }

    // Minimises the main window to the notification area; false when it does not go there.
    bool HideToTray(int& left, int& top, int& width, int& height) {
        session_->Probe().Minimise(session_->MainWindow());
        return RestingTrayIcon(left, top, width, height);
    }

    bool RestoredFromTray() {
        DesktopProbe& probe = session_->Probe();
        return PollUntil(
            [&] {
                const unsigned long shown = probe.FindWindowNamed(kTrayTitle);
                return probe.IsShown(session_->MainWindow()) &&
                       (shown == 0 || !probe.IsShown(shown));
            },
            10s);
    }

    // Right-clicks the icon and clicks the pop-up menu's first or last item; false when the
    // menu does not show or stays.
    bool ChooseFromTrayMenu(int left, int top, int width, int height, bool lastItem,
                            const std::string& name) {
        DesktopProbe& probe = session_->Probe();
        probe.RightClick(left + width / 2, top + height / 2);
        // The window stays hidden while the user chooses.
        const bool menuShown = PollUntil([&] { return probe.ShownPopupMenu() != 0; }, 10s);
        EXPECT_FALSE(menuShown && probe.IsShown(session_->MainWindow()))
            << "the window shows as its menu opens";
        return ChooseFromMenu(lastItem, name);
    }

    // Clicks the first or last item of the menu that has just been opened; false when no menu
    // shows or it stays.
    bool ChooseFromMenu(bool lastItem, const std::string& name) {
        DesktopProbe& probe = session_->Probe();
        unsigned long menu = 0;
        if (!PollUntil([&] { return (menu = probe.ShownPopupMenu()) != 0; }, 10s)) {
            return false;
        }
        int menuLeft = 0;
        int menuTop = 0;
        int menuWidth = 0;
        int menuHeight = 0;
        if (!probe.Geometry(menu, menuLeft, menuTop, menuWidth, menuHeight)) {
            return false;
        }
        // The first and the last item's middle lie within 14 pixels of the menu's edge.
        const int itemY = lastItem ? menuTop + menuHeight - 14 : menuTop + 14;
        // The item lights up under the pointer once the menu follows it; then it takes a click.
        // The menu is looked at once it has been drawn: two pictures in a row the same.
        ScreenPicture item;
        ScreenPicture lit;
        if (!PollUntil(
                [&] {
                    const bool drawn = probe.Capture(menuLeft, itemY - 4, menuWidth, 8, lit) &&
                                       lit.pixels == item.pixels;
                    item = lit;
                    return drawn;
                },
                5s)) {
            return false;
        }
        ScreenPicture picture;
        if (probe.Capture(menuLeft, menuTop, menuWidth, menuHeight, picture)) {
            Save(picture, name);
        }
        probe.MovePointer(menuLeft + menuWidth / 2, itemY);
        if (!PollUntil(
                [&] {
                    return probe.Capture(menuLeft, itemY - 4, menuWidth, 8, lit) &&
                           lit.pixels != item.pixels;
                },
                5s)) {
            return false;
        }
        probe.ClickAtHandsPace();
        return PollUntil([&] { return probe.ShownPopupMenu() == 0; }, 10s);
    }

    // Opens the menu bar's menu whose title's middle lies `menuMiddle` pixels right of the
    // window's left edge and clicks its first or last item.
    bool ChooseFromMenuBar(int menuMiddle, bool lastItem, const std::string& name) {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int clientLeft = 0;
        int clientTop = 0;
        if (!session_->Probe().Geometry(session_->MainWindow(), left, top, width, height) ||
            !session_->ClientOrigin(false, clientLeft, clientTop, height)) {
            return false;
        }
        DesktopProbe& probe = session_->Probe();
        probe.MovePointer(left + menuMiddle, (top + clientTop) / 2);
        std::this_thread::sleep_for(50ms);
        probe.ClickAtHandsPace();
        if (!ChooseFromMenu(lastItem, name)) {
            SaveScreen("failed-" + name);
            return false;
        }
        return true;
    }

    // A dialog on the screen, made from `dialogTemplate`.
    struct ShownDialog {
        const platform::DialogTemplate* dialogTemplate = nullptr;
        unsigned long window = 0;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        ScreenPicture picture;

        // The control `id`'s rectangle on the screen. The dialog's size in pixels gives the
        // dialog units it is laid out in, as it tells a person's eye where its controls are.
        platform::Rect RectOf(int id) const {
            for (const platform::DialogControl& control : dialogTemplate->controls) {
                if (control.id == id) {
                    const platform::DialogRect& at = control.rect;
                    return {left + at.left * width / dialogTemplate->width,
                            top + at.top * height / dialogTemplate->height,
                            left + (at.left + at.width) * width / dialogTemplate->width,
                            top + (at.top + at.height) * height / dialogTemplate->height};
                }
            }
            return {};
        }
        void MiddleOf(int id, int& x, int& y) const {
            const platform::Rect rect = RectOf(id);
            x = (rect.left + rect.right) / 2;
            y = (rect.top + rect.bottom) / 2;
        }
    };

    // Waits for the dialog titled as `dialogTemplate` says to show and be drawn (two pictures
    // in a row the same).
    bool WaitForDialog(const platform::DialogTemplate& dialogTemplate, ShownDialog& dialog) {
        DesktopProbe& probe = session_->Probe();
        dialog.dialogTemplate = &dialogTemplate;
        const std::string caption(dialogTemplate.caption);
        if (!PollUntil(
                [&] {
                    dialog.window = probe.FindWindowNamed(caption);
                    return dialog.window != 0 && probe.IsShown(dialog.window);
                },
                10s)) {
            return false;
        }
        ScreenPicture drawn;
        return PollUntil(
            [&] {
                const bool same =
                    probe.Geometry(dialog.window, dialog.left, dialog.top, dialog.width,
                                   dialog.height) &&
                    probe.Capture(dialog.left, dialog.top, dialog.width, dialog.height, drawn) &&
                    drawn.pixels == dialog.picture.pixels;
                dialog.picture = drawn;
                return same;
            },
            5s);
    }

    // Clicks the button `id` of the dialog; false when the dialog stays.
    bool ClickAndClose(const ShownDialog& dialog, int id) {
        DesktopProbe& probe = session_->Probe();
        int x = 0;
        int y = 0;
        dialog.MiddleOf(id, x, y);
        probe.Click(x, y);
        return PollUntil([&] { return !probe.IsShown(dialog.window); }, 10s);
    }

    static TolvinSession* session_;
    // The same window painted by the portable code on the simulated desktop, taken through the
    // same steps as the session.
    static PortableMainWindow* portable_;
    static std::string unavailable_;
    static bool stepFailed_;
    const std::filesystem::path shots_ = TOLVIN_GTK_SHOTS_DIR;
};

TolvinSession* TolvinWholeRun::session_ = nullptr;
PortableMainWindow* TolvinWholeRun::portable_ = nullptr;
std::string TolvinWholeRun::unavailable_;
bool TolvinWholeRun::stepFailed_ = false;

// The user has zoomed the page to 110 % before Tolvin starts; Tolvin resets the zoom, fits the
// page and monitors the game.
TEST_F(TolvinWholeRun, ResetsThePagesZoomAndMonitorsTheGame) {
    TolvinSession& s = *session_;
    std::vector<std::uint32_t> native(static_cast<std::size_t>(game::kContentWidth) *
                                      game::kContentHeight);
    game::PracticeGame(kSeed).Render(native.data());
    std::vector<std::uint32_t> shown;
    ASSERT_TRUE(PollUntil([&] { return s.Page().CaptureContent(shown) && shown == native; }, 20s))
        << "the page does not show the welcome screen at 100 %";
    ASSERT_TRUE(s.Page().PressControlAnd(kVkOemPlus));
    ASSERT_TRUE(PollUntil(
        [&] { return s.Page().CaptureContent(shown) && ShareAtScale(shown, native, 1.1) > 0.95; },
        10s))
        << "Ctrl+plus did not zoom the page to 110 %: share of the frame at 110 % "
        << ShareAtScale(shown, native, 1.1);
    Save({game::kContentWidth, game::kContentHeight, shown}, "page-zoomed.png");

    std::string why;
    ASSERT_TRUE(s.StartTolvin(TOLVIN_PROGRAM, kSettings, why, {"--verbose"})) << why;
    // Tolvin's window has come up in front: the zoom waits for the game to come to the front.
    ASSERT_TRUE(s.WaitForStatus("searching for game area", 20s))
        << "status: \"" << s.Status() << "\"; see " << (s.Scratch() / "tolvin.log");
    ASSERT_NE(s.Probe().ActiveWindow(), s.Page().Handle());
    ASSERT_TRUE(PollUntil([&] { return s.Page().CaptureContent(shown); }, 1s));
    EXPECT_GT(ShareAtScale(shown, native, 1.1), 0.95) << "the zoom was reset behind the user";
    // The user brings the page to the front with a click on its title bar.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(s.Probe().Geometry(s.Page().Handle(), left, top, width, height));
    s.Probe().Click(left + width / 2, top - kTitleBarMiddle);
    ASSERT_TRUE(PollUntil([&] { return s.Probe().ActiveWindow() == s.Page().Handle(); }, 10s))
        << "the page does not come to the front";
    ASSERT_TRUE(s.WaitForStatus("Monitoring game...", 60s))
        << "status: \"" << s.Status() << "\"; see " << (s.Scratch() / "tolvin.log");
    // The page at 100 % again, as far as Tolvin's window, with openbox's frame around it, does
    // not cover it.
    ASSERT_TRUE(s.Probe().Geometry(s.Page().Handle(), left, top, width, height));
    int tolvinLeft = 0;
    int tolvinTop = 0;
    int tolvinWidth = 0;
    int tolvinHeight = 0;
    ASSERT_TRUE(
        s.Probe().Geometry(s.MainWindow(), tolvinLeft, tolvinTop, tolvinWidth, tolvinHeight));
    const platform::Rect covered{tolvinLeft - left - kFrame, tolvinTop - top - kFrame,
                                 tolvinLeft + tolvinWidth - left + kFrame,
                                 tolvinTop + tolvinHeight - top + kFrame};
    EXPECT_TRUE(PollUntil(
        [&] { return s.Page().CaptureContent(shown) && SameFrameOutside(shown, native, covered); },
        10s))
        << "the page is not back at 100 %: share of the frame at 100 % "
        << ShareAtScale(shown, native, 1.0) << ", title \"" << s.Page().Title() << "\"";
    Save({game::kContentWidth, game::kContentHeight, shown}, "page-reset.png");

    ScreenPicture picture;
    ASSERT_TRUE(s.CaptureClient(false, picture));
    Save(picture, "tolvin-expanded.png");
    ExpectPortablePicture(false, "expanded");
    // The whole window, with its native menu bar above the skin.
    ASSERT_TRUE(s.Probe().Geometry(s.MainWindow(), left, top, width, height));
    ASSERT_TRUE(s.Probe().Capture(left, top, width, height, picture));
    Save(picture, "tolvin-window.png");
}

TEST_F(TolvinWholeRun, CollapsesExpandsAndShowsAHint) {
    ASSERT_NO_FATAL_FAILURE(ExpectMonitoring());
    TolvinSession& s = *session_;
    ScreenPicture picture;
    ASSERT_TRUE(s.ClickButton(false, kCollapseLeft, kCollapseTop));
    ASSERT_TRUE(PollUntil([&] { return s.CaptureClient(true, picture); }, 10s)) << "collapse";
    ASSERT_NO_FATAL_FAILURE(MovePointerOffTolvin());
    portable_->ClickButton(ui::kCollapseButtonId);
    ExpectPortablePicture(true, "collapsed");
    ASSERT_TRUE(s.CaptureClient(true, picture));
    Save(picture, "tolvin-collapsed.png");
    ASSERT_TRUE(s.ClickButton(true, kCollapseLeft, kCollapseTop - kCollapse));
    ASSERT_TRUE(PollUntil([&] { return s.CaptureClient(false, picture); }, 10s)) << "expand";
    portable_->ClickButton(ui::kCollapseButtonId);

    // Show Hint draws the arrow on the display panel.
    platform::Bitmap arrow;
    ASSERT_TRUE(platform::EmbeddedResources(resources::UiBitmaps())
                    .LoadBitmapResource(kArrowBitmap, arrow));
    ASSERT_TRUE(s.ClickButton(false, kShowHintLeft, kShowHintTop));
    const bool hinted = PollUntil(
        [&] {
            return s.CaptureClient(false, picture) &&
                   ShowsPicture(picture.Crop(8, 11, 212, 177), arrow);
        },
        10s);
    Save(picture, "tolvin-hint.png");
    ASSERT_TRUE(hinted) << "no hint arrow on the display: see tolvin-hint.png";
    // The arrow shows at the display panel's first paint after the hint only, so what the panel
    // shows depends on the moment of the picture; the rest is the portable picture.
    ASSERT_NO_FATAL_FAILURE(MovePointerOffTolvin());
    portable_->ClickButton(ui::kShowHintButtonId);
    ExpectPortablePicture(false, "hint", {portable_->ControlRect(ui::kDisplayControlId)});
}

// Auto-play plays whole games, and Tolvin counts each of them as the game ends it. A second
// browser window with the page, opened over the game and brought to the front by the user
// during the second game, does not take the game's place: Tolvin keeps the window it has
// confirmed, brings it back to the front, and no click lands on the other window.
TEST_F(TolvinWholeRun, AutoPlaysGamesCountedAsTheGameEndsThemBesideASecondWindow) {
    ASSERT_NO_FATAL_FAILURE(ExpectMonitoring());
    TolvinSession& s = *session_;
    DesktopProbe& probe = s.Probe();
    ScreenPicture picture;
    ASSERT_TRUE(s.ClickButton(false, kAutoPlayLeft, kAutoPlayTop));
    ASSERT_TRUE(PollUntil([&] { return AutoPlayShows(kStopFaces, picture); }, 10s))
        << "no STOP face";
    Save(picture, "tolvin-auto-play.png");
    // The display panel follows the game, the status line and the statistics follow the play,
    // and the clock counts the time played; the rest is the portable picture. The pointer leaves
    // the STOP button with Tolvin's first click on the game.
    portable_->ClickButton(ui::kAutoPlayButtonId);
    ExpectPortablePicture(false, "auto-play",
                          {portable_->ControlRect(ui::kDisplayControlId), portable_->TextRect(0),
                           portable_->TextRect(1), portable_->TextRect(2), portable_->TextRect(3),
                           portable_->TextRect(4)},
                          20s);

    GameEnds ends;
    std::string totals;
    const auto follow = [&] {
        ends.Follow(s.Page().Title());
        return ends.Ends().size();
    };
    const auto counted = [&] { return CountedGames(s.TolvinOutput(), totals).size(); };
    // Each game takes some 30 s at the fastest speed: four spins, each waiting for its symbols
    // to go.
    ASSERT_TRUE(PollUntil([&] { return follow() >= 1 && counted() >= 1; }, 60s))
        << "no game ends; the page shows \"" << s.Page().Title() << "\"";

    std::string why;
    ASSERT_TRUE(s.OpenSecondPage(kSecondSeed, why)) << why;
    webtest::ChromiumGameWindow& second = *s.SecondPage();
    std::string secondTitle;
    ASSERT_TRUE(second.WaitForTitle(kWelcomeTitle, 30s, secondTitle)) << secondTitle;
    // The user brings it to the front with a click on the part of its title bar that the game
    // does not cover, away from the buttons at its right end.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(probe.Geometry(s.Page().Handle(), left, top, width, height));
    const int gameRight = left + width + kFrame;
    ASSERT_TRUE(probe.Geometry(second.Handle(), left, top, width, height));
    ASSERT_GT(left + width, gameRight + 60) << "the second window's title bar is hidden";
    probe.Click(gameRight + (left + width - gameRight) / 3, top - kTitleBarMiddle);
    bool secondUnchanged = true;
    const auto watch = [&] {
        secondUnchanged = secondUnchanged && second.Title() == secondTitle;
        follow();
    };
    // The new window comes to the front; soon the game is in front again, and it goes on being
    // played.
    EXPECT_TRUE(PollUntil(
        [&] {
            watch();
            return probe.ActiveWindow() == second.Handle();
        },
        10s))
        << "the second window never came to the front";
    SaveScreen("second-window.png");
    const std::size_t endsBefore = ends.Ends().size();
    const std::string gameTitle = s.Page().Title();
    EXPECT_TRUE(PollUntil(
        [&] {
            watch();
            return probe.ActiveWindow() == s.Page().Handle();
        },
        10s))
        << "the game is not brought back to the front";
    EXPECT_TRUE(PollUntil(
        [&] {
            watch();
            return s.Page().Title() != gameTitle || ends.Ends().size() > endsBefore;
        },
        20s))
        << "the game is not played on: \"" << gameTitle << "\"";
    watch();
    EXPECT_TRUE(secondUnchanged) << "a click reached the second window: \"" << second.Title()
                                 << "\" after \"" << secondTitle << "\"";
    s.CloseSecondPage();

    ASSERT_TRUE(
        PollUntil([&] { return follow() >= kGamesToPlay && counted() >= kGamesToPlay; }, 90s))
        << ends.Ends().size() << " games ended on the page, " << counted() << " counted by Tolvin";
    std::vector<GameEnd> games = CountedGames(s.TolvinOutput(), totals);
    // The games counted so far are those the page ended, in the same order.
    ASSERT_LE(games.size(), ends.Ends().size());
    const std::vector<GameEnd> pageEnds(ends.Ends().begin(),
                                        ends.Ends().begin() + static_cast<long>(games.size()));
    EXPECT_EQ(games, pageEnds);
    int best = 0;
    int tokens = 0;
    for (const GameEnd& end : pageEnds) {
        best = std::max(best, end.score);
        tokens += end.tokens;
    }
    EXPECT_EQ(totals, "Games: " + std::to_string(games.size()) + ", HiScore: " +
                          std::to_string(best) + ", Tokens: " + std::to_string(tokens));
}

// The user holds the real button on the page for more than three seconds: auto-play stops.
TEST_F(TolvinWholeRun, AHeldButtonOnThePageStopsAutoPlay) {
    TolvinSession& s = *session_;
    DesktopProbe& probe = s.Probe();
    ScreenPicture picture;
    ASSERT_TRUE(AutoPlayShows(kStopFaces, picture)) << "auto-play is not running";
    // The pointer and its button are one for Tolvin and the user: a click of Tolvin's that was
    // under way when the button went down lets it up. The user then presses it again.
    const auto press = [&] {
        s.Page().MovePointer(3, 3);
        probe.PressPrimary();
        return std::chrono::steady_clock::now();
    };
    auto holdStart = press();
    const bool stopped = PollUntil(
        [&] {
            if (!probe.PrimaryDown()) {
                holdStart = press();
            }
            return AutoPlayShows(kAutoPlayFaces, picture);
        },
        20s);
    const auto held = std::chrono::steady_clock::now() - holdStart;
    probe.ReleasePrimary();
    if (!stopped) {
        SaveScreen("held-button.png");
    }
    ASSERT_TRUE(stopped) << "auto-play goes on: see held-button.png";
    EXPECT_GE(held, 3s);
    EXPECT_TRUE(s.WaitForStatus("Monitoring game...", 10s)) << "status: \"" << s.Status() << "\"";
}

// While the bug-report form is open, the play loop leaves the game alone: the page minimised
// meanwhile leaves the status as it was while the user types a description, until the form is
// closed by its "Save report", which saves what was typed.
TEST_F(TolvinWholeRun, TheBugReportFormPausesTheSearch) {
    ASSERT_NO_FATAL_FAILURE(ExpectMonitoring());
    TolvinSession& s = *session_;
    DesktopProbe& probe = s.Probe();
    // "Submit a bug report", the last item of the menu bar's "Help".
    ASSERT_TRUE(ChooseFromMenuBar(kHelpMenuMiddle, true, "help-menu.png")) << "no Help menu";
    ShownDialog form;
    ASSERT_TRUE(WaitForDialog(app::BugReportTemplate(), form)) << "no bug-report form";
    const std::string gameTitle = s.Page().Title();
    probe.Minimise(s.Page().Handle());
    ASSERT_TRUE(PollUntil([&] { return !probe.IsShown(s.Page().Handle()); }, 10s));
    // The user clicks into the description and types it; the field shows it.
    const platform::Rect field = form.RectOf(app::kBugReportDescriptionId);
    int x = 0;
    int y = 0;
    form.MiddleOf(app::kBugReportDescriptionId, x, y);
    probe.Click(x, y);
    ScreenPicture empty;
    ASSERT_TRUE(probe.Capture(field.left, field.top, field.Width(), field.Height(), empty));
    ASSERT_TRUE(probe.Type(kBugDescription));
    ScreenPicture typed;
    EXPECT_TRUE(PollUntil(
        [&] {
            return probe.Capture(field.left, field.top, field.Width(), field.Height(), typed) &&
                   typed.pixels != empty.pixels;
        },
        5s))
        << "the description does not show what was typed";
    Save(typed, "bug-report-typed.png");
    // A few of the play loop's half-second ticks.
    EXPECT_FALSE(PollUntil([&] { return s.Status() != "Monitoring game..."; }, 2s))
        << "the search goes on behind the form: \"" << s.Status() << "\"";
    const std::size_t reportsBefore = s.SavedReports().size();
    ASSERT_TRUE(ClickAndClose(form, app::kBugReportSaveId)) << "Save report does not close";
    const std::vector<std::string> reports = s.SavedReports();
    ASSERT_EQ(reports.size(), reportsBefore + 1);
    EXPECT_NE(reports.back().find(kBugDescription), std::string::npos) << reports.back();
    EXPECT_TRUE(s.WaitForStatus("Game Not Found", 10s)) << "status: \"" << s.Status() << "\"";
    probe.Activate(s.Page().Handle());
    ASSERT_TRUE(PollUntil([&] { return probe.IsShown(s.Page().Handle()); }, 10s));
    EXPECT_TRUE(s.WaitForStatus("Monitoring game...", 30s)) << "status: \"" << s.Status() << "\"";
    EXPECT_EQ(s.Page().Title(), gameTitle);
}

// Tolvin's window starts above the others, as the settings' default has it. "Always on top"
// unticked in the options dialog takes effect as OK closes it: the window manager lets the window
// go and the settings file says so; ticked again, the window is kept above once more.
TEST_F(TolvinWholeRun, AlwaysOnTopFollowsOk) {
    ASSERT_NO_FATAL_FAILURE(ExpectMonitoring());
    TolvinSession& s = *session_;
    DesktopProbe& probe = s.Probe();
    ASSERT_TRUE(probe.KeptAbove(s.MainWindow())) << "not above at the start";
    const platform::DialogTemplate& options = settings::ProgramOptionsTemplate();
    for (const bool above : {false, true}) {
        // "Program options", the first item of the menu bar's "Options".
        ASSERT_TRUE(ChooseFromMenuBar(kOptionsMenuMiddle, false, "options-menu.png"));
        ShownDialog dialog;
        ASSERT_TRUE(WaitForDialog(options, dialog)) << "no options dialog";
        if (!above) {
            Save(dialog.picture, "tolvin-options.png");
        }
        // A click on the check box's text ticks or clears its box.
        const platform::Rect box = dialog.RectOf(settings::kOptionsAlwaysOnTop);
        ScreenPicture before;
        ScreenPicture after;
        ASSERT_TRUE(probe.Capture(box.left, box.top, box.Width(), box.Height(), before));
        int x = 0;
        int y = 0;
        dialog.MiddleOf(settings::kOptionsAlwaysOnTop, x, y);
        probe.Click(x, y);
        ASSERT_TRUE(PollUntil(
            [&] {
                return probe.Capture(box.left, box.top, box.Width(), box.Height(), after) &&
                       after.pixels != before.pixels;
            },
            5s))
            << "the check box does not change";
        ASSERT_TRUE(ClickAndClose(dialog, settings::kOptionsOk)) << "OK does not close";
        EXPECT_TRUE(PollUntil([&] { return probe.KeptAbove(s.MainWindow()) == above; }, 10s))
            << "kept above: " << probe.KeptAbove(s.MainWindow()) << " after OK with " << above;
        std::stringstream ini;
        ini << std::ifstream(s.Scratch() / "program" / "PlayTolvin.ini").rdbuf();
        EXPECT_NE(ini.str().find(std::string("AlwaysOnTop:=") + (above ? "1" : "0")),
                  std::string::npos)
            << ini.str();
    }
}

// The About box opens from the Help menu; the pointer over either of its links shows the hand,
// over the caption beside it not; a click on the link has the desktop's handler for web pages
// open the link's page, and OK closes the box.
TEST_F(TolvinWholeRun, TheAboutBoxOpensItsLinksPages) {
    ASSERT_NO_FATAL_FAILURE(ExpectMonitoring());
    TolvinSession& s = *session_;
    // "About Tumbra Quarn Tolvin", the first item of the menu bar's "Help".
    ASSERT_TRUE(ChooseFromMenuBar(kHelpMenuMiddle, false, "help-menu-about.png"));
    const platform::DialogTemplate& about = app::AboutBoxTemplate();
    ShownDialog dialog;
    ASSERT_TRUE(WaitForDialog(about, dialog)) << "no About box";
    Save(dialog.picture, "tolvin-about.png");
    const std::size_t before = s.OpenedPages().size();
    struct Link {
        int id;
        int captionId;
        std::string address;
    };
    const std::vector<Link> links = {
        {app::kAboutContactLinkId, app::kAboutContactCaptionId, app::kContactSupportAddress},
        {app::kAboutWebsiteLinkId, app::kAboutWebsiteCaptionId, app::kMakerHomeAddress}};
    // The pointer's cursor once the pointer has glided to the middle of the control `id`.
    const auto cursorOver = [&](int id, std::string& name, ScreenPicture& picture) {
        int x = 0;
        int y = 0;
        dialog.MiddleOf(id, x, y);
        s.Probe().GlidePointer(x, y);
        return s.Probe().PointerCursor(name, picture);
    };
    for (std::size_t index = 0; index < links.size(); ++index) {
        const Link& link = links[index];
        std::string name;
        ScreenPicture hand;
        EXPECT_TRUE(PollUntil([&] { return cursorOver(link.id, name, hand) && name == kHand; }, 5s))
            << "the cursor over link " << link.id << " is \"" << name << "\"";
        ScreenPicture plain;
        EXPECT_TRUE(cursorOver(link.captionId, name, plain));
        EXPECT_TRUE(PollUntil(
            [&] {
                return s.Probe().PointerCursor(name, plain) && name != kHand &&
                       plain.pixels != hand.pixels;
            },
            5s))
            << "the cursor over caption " << link.captionId << " is \"" << name << "\"";
        int x = 0;
        int y = 0;
        dialog.MiddleOf(link.id, x, y);
        s.Probe().Click(x, y);
        std::vector<std::string> opened;
        EXPECT_TRUE(PollUntil(
            [&] {
                opened = s.OpenedPages();
                return opened.size() > before + index;
            },
            10s))
            << "no page opened for link " << link.id;
        if (opened.size() > before + index) {
            EXPECT_EQ(opened[before + index], link.address);
        }
    }
    ASSERT_TRUE(ClickAndClose(dialog, ui::kIdOk)) << "OK does not close the About box";
    EXPECT_EQ(s.OpenedPages().size(), before + links.size());
}

// Minimised, the window goes to the notification area; a double click on the icon brings it
// back, and so does the icon's pop-up menu's "Restore"; its "Exit" ends the program.
TEST_F(TolvinWholeRun, HidesToTheTrayComesBackAndExitsFromItsMenu) {
    ASSERT_NO_FATAL_FAILURE(ExpectMonitoring());
    TolvinSession& s = *session_;
    DesktopProbe& probe = s.Probe();
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(HideToTray(left, top, width, height)) << "not hidden to the notification area";
    probe.DoubleClick(left + width / 2, top + height / 2);
    ASSERT_TRUE(RestoredFromTray()) << "not restored by a double click on the icon at " << left
                                    << "," << top << " " << width << "x" << height;
    EXPECT_TRUE(s.WaitForStatus("Monitoring game...", 10s));

    // The menu used to close on the click without its choice taking effect, now and then: the
    // hidden window was mapped as the menu opened. Should a choice be lost again, the user
    // chooses once more, and the run says so.
    const auto choose = [&](bool lastItem, const std::function<bool()>& done) {
        for (int attempt = 1; attempt <= 2; ++attempt) {
            if (!ChooseFromTrayMenu(left, top, width, height, lastItem, "tray-menu.png")) {
                ADD_FAILURE() << "no pop-up menu on the icon";
                return false;
            }
            if (done()) {
                return true;
            }
            std::cout << "the pop-up menu's " << (lastItem ? "Exit" : "Restore")
                      << " took no effect at attempt " << attempt << "\n";
        }
        return false;
    };
    ASSERT_TRUE(HideToTray(left, top, width, height)) << "not hidden to the notification area";
    ASSERT_TRUE(choose(false, [&] { return RestoredFromTray(); }))
        << "not restored by the pop-up menu's Restore: icon shown "
        << probe.IsShown(probe.FindWindowNamed(kTrayTitle)) << ", window shown "
        << probe.IsShown(s.MainWindow()) << ", menu " << probe.ShownPopupMenu();
    EXPECT_TRUE(s.WaitForStatus("Monitoring game...", 10s));

    ASSERT_TRUE(HideToTray(left, top, width, height)) << "not hidden to the notification area";
    ASSERT_TRUE(choose(true, [&] {
        return PollUntil([&] { return s.Tolvin().ExitCode().has_value(); }, 10s);
    })) << "Exit does not end the program";
    EXPECT_EQ(s.Tolvin().ExitCode(), 0);
    const unsigned long icon = probe.FindWindowNamed(kTrayTitle);
    EXPECT_TRUE(icon == 0 || !probe.IsShown(icon)) << "the icon stays";
}

// The close box of a new Tolvin ends it as well.
TEST_F(TolvinWholeRun, EndsByItsCloseBox) {
    TolvinSession& s = *session_;
    std::string why;
    ASSERT_TRUE(s.StartTolvin(TOLVIN_PROGRAM, "[GENERAL]\nAlwaysHint:=0\n", why)) << why;
    ASSERT_NO_FATAL_FAILURE(ExpectMonitoring());
    s.Probe().RequestClose(s.MainWindow());
    ASSERT_TRUE(PollUntil([&] { return s.Tolvin().ExitCode().has_value(); }, 10s));
    EXPECT_EQ(s.Tolvin().ExitCode(), 0);
}

} // namespace
} // namespace gtktest
