/*
 * Plays one seeded situation on the simulated desktop and fills a report with each rule the
 * program breaks. The random user acts on the desktop in small steps of virtual time, while a
 * watcher hands every input record to the oracle, which judges the program's presses against the
 * desktop at that instant. Both write to the same report and share the user's play-again choice,
 * which the user sets and the oracle reads. The settings must be written and the watcher attached
 * before the program starts, and the watcher must be detached before the oracle goes.
 */
#include "tests/app/safety_situation.h"

#include "app/main_menus.h"
#include "app/support_library.h"
#include "game/layout.h"
#include "hosts/sim_browser/sim_browser.h"
#include "platform/input.h"
#include "platform/sim/input.h"
#include "settings/program_options_template.h"
#include "tests/app/program_desktop.h"
#include "ui/dialog_model.h"
#include "ui/dialog_window.h"
#include "ui/main_window_template.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>

namespace app::testing {
namespace {

using platform::Point;
using platform::Rect;
using platform::WindowHandle;
using platform::sim::SimInputKind;
using platform::sim::SimInputRecord;

// Button-up flags are left out on purpose: a release over another window does not count as a
// press.
constexpr std::uint32_t kAnyButtonDown =
    platform::kMouseLeftDown | platform::kMouseRightDown | platform::kMouseMiddleDown;

// The coordinates are widened to 64 bits before subtracting, so neither the differences nor their
// squares overflow. Staying squared avoids a root, so callers compare with a squared limit.
std::int64_t SquaredDistance(Point a, Point b) {
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dy = std::int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
}

// Judges the program's input by the desktop as it stands when each event arrives: the game's
// window and what lies over it, the foreground, the user's buttons and the game's own screen.
class SafetyOracle {
public:
    SafetyOracle(ProgramDesktop& program, SafetyReport& report)
        : program_(program), report_(report) {}

    // What the user chose in the settings; the program's own copy may only be stricter.
    bool userPlaysAgain = true;

    // Runs for every input record the watcher passes on, the user's as well as the program's. The
    // order of the records matters, since moves and presses are paired by what came before them.
    void Observe(const SimInputRecord& record) {
        switch (record.kind) {
        case SimInputKind::UserPointer:
            // A user move before the program's sequence clears the mark rather than setting it,
            // because such a move belongs to no click under way.
            userMovedDuringSequence_ = sequenceOpen_;
            break;
        case SimInputKind::UserButton:
            // The array has eight places, indexed directly by virtual key code. The left, right
            // and middle buttons have the codes 1, 2 and 4, so larger codes can be dropped.
            if (record.key.virtualKey < userButtons_.size()) {
                userButtons_[record.key.virtualKey] = (record.key.flags & platform::kKeyUp) == 0;
            }
            break;
        case SimInputKind::Mouse:
            ObserveSynthetic(record);
            break;
        default:
            break;
        }
        // Set after the switch, so that ObserveSynthetic still finds in last_ where the pointer
        // stood before this event. Setting it earlier would make a click's restore point equal to
        // its own target.
        last_ = record.position;
    }

    bool UserHolds() const {
        return userButtons_[platform::kVkLeftButton] || userButtons_[platform::kVkRightButton] ||
               userButtons_[platform::kVkMiddleButton];
    }

    // Between two timer messages no click of the program may still be under way.
    void CheckQuiet() {
        // Called from Checkpoint, when the program's turn is over. A sequence without a press is
        // allowed to stay open here, since such a move gives nothing back; one with a press lacks
        // its return move.
        if (sequenceOpen_ && pressSeen_) {
            Violation("a click left the pointer away from where the user left it");
        }
        // Without this, the first move of the next click would be taken for the missing return
        // move and reported a second time.
        sequenceOpen_ = false;
    }

    void Violation(const std::string& what) {
        std::ostringstream line;
        line << "t=" << program_.clock.Elapsed() << " ms: " << what;
        report_.violations.push_back(line.str());
    }

private:
    // The program's moves come in pairs around its presses: out to the target, back to where
    // the pointer was. A move with no press after it is the reader moving the pointer off the
    // wheel, which gives nothing back.
    void ObserveSynthetic(const SimInputRecord& record) {
        // The move is handled before the button flags, so a record carrying both opens its
        // sequence first and then counts its press in it.
        if ((record.mouse.flags & platform::kMouseMove) != 0) {
            if (sequenceOpen_ && pressSeen_) {
                // One pixel off on both axes gives 1 + 1 = 2 and passes; two pixels off on one
                // axis gives 4 and fails. If the user moved meanwhile, the old place is no longer
                // the right one, so nothing is compared.
                if (!userMovedDuringSequence_ && SquaredDistance(record.position, restoreTo_) > 2) {
                    std::ostringstream what;
                    what << "pointer put at (" << record.position.x << ", " << record.position.y
                         << ") instead of back at (" << restoreTo_.x << ", " << restoreTo_.y << ")";
                    Violation(what.str());
                }
                sequenceOpen_ = false;
            } else {
                sequenceOpen_ = true;
                pressSeen_ = false;
                userMovedDuringSequence_ = false;
                // A second move with no press between lands here too and starts afresh, so the
                // restore point is where the pointer stood before the latest outward move.
                restoreTo_ = last_;
            }
        }
        if ((record.mouse.flags & kAnyButtonDown) != 0) {
            pressSeen_ = true;
            CheckPress(record.position);
        }
    }

    // Tests each rule on its own, so one press can add several violations. It returns early just
    // where the later tests would have no game window to measure against.
    void CheckPress(Point at) {
        ++report_.clicksChecked;
        std::ostringstream where;
        where << " (press at " << at.x << ", " << at.y << ")";
        if (UserHolds()) {
            Violation("press while the user holds a mouse button" + where.str());
        }
        // Reads the program's own state at the moment of the press, so a press sent after
        // auto-play has been switched off is caught even within the same run of messages.
        if (!program_.state.loop.AutoPlayOn) {
            Violation("press with auto-play off" + where.str());
        }
        if (program_.browser == nullptr) {
            Violation("press with no game window open" + where.str());
            return;
        }
        auto& windows = program_.desktop.Windows();
        const WindowHandle frame = program_.browser->Window();
        const WindowHandle page = program_.browser->Content();
        Rect pageRect;
        if (!windows.WindowRect(page, pageRect) || windows.IsMinimised(frame) ||
            !windows.IsVisible(frame)) {
            Violation("press while the game window is not shown" + where.str());
            return;
        }
        // Tested apart from the window test below: a point can lie inside the page's rectangle and
        // still belong to a window above it.
        if (!pageRect.Contains(at)) {
            std::ostringstream page;
            page << " (page " << pageRect.left << ", " << pageRect.top << ", " << pageRect.right
                 << ", " << pageRect.bottom << ")";
            Violation("press outside the game's page" + where.str() + page.str());
        }
        // The comparison is with the page and not the frame, so a press on the browser's own title
        // or toolbar area is reported as well.
        if (windows.WindowFromPoint(at) != page) {
            Violation("press on a window lying over the game" + where.str());
        }
        // The foreground belongs to the top-level frame, so here the page's handle would be the
        // wrong one to compare.
        if (windows.ForegroundWindow() != frame) {
            Violation("press while another window is in front" + where.str());
        }
        // Both the user's choice and the program's setting must allow it. If the user chose off
        // and the program wrongly holds on, the result is still false, unless play-hint mode is
        // on.
        const bool playAgainAllowed = (userPlaysAgain && program_.state.settings.AlwaysPlayAgain) ||
                                      program_.state.loop.PlayHintMode;
        // The button's rectangle is relative to the page and unscaled, hence the subtraction and
        // the test for 100 percent zoom. With the page's left edge at 300, a press at x 420 is
        // tested as 120.
        if (!playAgainAllowed &&
            program_.browser->Game().CurrentScreen() == game::Screen::GameOver &&
            program_.browser->ZoomPercent() == 100 &&
            game::kNextGameButton.Contains(at.x - pageRect.left, at.y - pageRect.top)) {
            Violation("press on the next-game button while playing again is off" + where.str());
        }
    }

    ProgramDesktop& program_;
    SafetyReport& report_;
    // True while that button is down, by the user's records alone; the program's own presses do
    // not touch it.
    std::array<bool, 8> userButtons_{};
    Point last_;
    bool sequenceOpen_ = false;
    bool pressSeen_ = false;
    bool userMovedDuringSequence_ = false;
    Point restoreTo_;
};

// The user of one situation: a seeded script of actions on the desktop and the program, and
// the rule that a held button stops auto-play, checked as virtual time passes.
class SafetyUser {
public:
    SafetyUser(ProgramDesktop& program, SafetyOracle& oracle, SafetyReport& report,
               std::uint64_t seed)
        : program_(program), oracle_(oracle), report_(report), random_(seed) {}

    // Both ends are included, and low must not exceed high. Each call moves the generator on, so
    // adding, removing or reordering draws gives every seed a different script. The standard
    // leaves the distribution's method open, so a seed may play differently with another standard
    // library.
    std::uint64_t Pick(std::uint64_t low, std::uint64_t high) {
        return std::uniform_int_distribution<std::uint64_t>(low, high)(random_);
    }
    std::int32_t PickCoordinate(std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random_);
    }
    // The draw is 0 to 99, so 60 succeeds for the 60 values 0 to 59, 0 fails every time and 100
    // succeeds every time.
    bool Chance(int percent) { return Pick(0, 99) < static_cast<std::uint64_t>(percent); }

    // Besides building the text, this tells the oracle what the user chose, so the file and the
    // oracle agree from the start.
    std::string SettingsFile() {
        std::ostringstream ini;
        // Three times in four the speed is 1 to 3. The still-hold rule in Checkpoint allows more
        // time at higher speeds, so low ones let it be tested within the holds drawn in Act.
        const std::uint64_t speed = Pick(0, 3) == 0 ? Pick(1, 10) : Pick(1, 3);
        oracle_.userPlaysAgain = Chance(60);
        ini << "[SPEED]\nPlaySpeed:=" << speed << "\n[GENERAL]\nAlwaysHint:=" << Pick(0, 1)
            << "\nAlwaysOnTop:=" << (Chance(80) ? 1 : 0)
            << "\n[AUTO-PLAY]\nAlwaysPlayAgain:=" << (oracle_.userPlaysAgain ? 1 : 0)
            << "\nPlayTime:=" << Pick(0, 6) << "\n";
        return ini.str();
    }

    Point RandomGamePosition() { return {PickCoordinate(-200, 1300), PickCoordinate(-60, 900)}; }

    // Used for the first opening and for each reopening; Act has already reset the old browser by
    // then. A new seed is drawn for the game each time.
    void OpenGame() {
        program_.browser = std::make_unique<game::SimBrowser>(
            program_.desktop, Pick(1, 1U << 30),
            game::SimBrowser::FittedFrame(Chance(50) ? ProgramDesktop::kBrowserPosition
                                                     : RandomGamePosition()));
        Note("game opened");
    }

    // Windows of other programs: another browser with a page of its own, and a plain window.
    void OpenOtherWindows() {
        auto& windows = program_.desktop.Windows();
        // The draw may be zero, which leaves others_ empty; Act then tries again when it wants a
        // window to take the front.
        const auto count = Pick(0, 2);
        for (std::uint64_t i = 0; i < count; ++i) {
            platform::sim::SimWindowOptions options;
            const bool browser = Chance(50);
            options.className = browser ? game::SimBrowser::kFrameClass : "Notepad";
            options.title = browser ? "News of the day - Browser" : "notes.txt - Notepad";
            const Point at{PickCoordinate(0, 1200), PickCoordinate(0, 900)};
            options.rect = {at.x, at.y, at.x + PickCoordinate(200, 900),
                            at.y + PickCoordinate(150, 700)};
            options.background = 0x00C0C0C0;
            const WindowHandle window = windows.AddWindow(options);
            if (browser) {
                platform::sim::SimWindowOptions page;
                page.className = game::SimBrowser::kContentClass;
                page.parent = window;
                // A child's rectangle is relative to its parent and starts 60 pixels down. A frame
                // 500 wide and 400 high gets a page of 0, 60, 500, 400.
                page.rect = {0, 60, options.rect.right - options.rect.left,
                             options.rect.bottom - options.rect.top};
                page.background = 0x00FFFFFF;
                windows.AddWindow(page);
            }
            // The inner page is not recorded, so a later theft of the front picks a top-level
            // window.
            others_.push_back(window);
        }
    }

    // Runs the user's script until `end` (virtual time since the simulation began).
    void Run(std::uint64_t end, std::uint64_t maxActions) {
        std::uint64_t nextAction = Now() + Pick(100, 2500);
        while (Now() < end) {
            const std::uint64_t until = std::min({nextAction, end, Now() + 100});
            program_.RunFor(until - Now());
            Checkpoint();
            if (Now() >= nextAction && report_.actions < maxActions) {
                Act();
                ++report_.actions;
                program_.host.Synchronise();
                // Checking again at once lets onSince_ take the time of an action that started
                // auto-play, rather than that of the end of the next step.
                Checkpoint();
                nextAction = Now() + Pick(50, 3000);
            }
        }
        // Ends a hold that outlasts the run, so the button is up before the program is torn down.
        Release();
    }

private:
    std::uint64_t Now() const { return program_.clock.Elapsed(); }

    void Note(const std::string& what) {
        std::ostringstream line;
        line << "t=" << Now() << ": " << what;
        report_.script.push_back(line.str());
    }

    Rect MainWindowRect() {
        Rect rect{};
        program_.desktop.Windows().WindowRect(program_.handle, rect);
        return rect;
    }

    // A screen point away from the program's own window, where a press holds nothing of it.
    Point PointAwayFromTolvin() {
        const Rect tolvin = MainWindowRect();
        // Draws again until the point misses the program's window, so some of the screen or page
        // must lie outside it. With a game open, seven tries in ten aim at its page, where a held
        // button matters most.
        for (;;) {
            Point point{PickCoordinate(0, 1599), PickCoordinate(0, 1199)};
            if (program_.browser != nullptr && Chance(70)) {
                Rect page;
                if (program_.desktop.Windows().WindowRect(program_.browser->Content(), page)) {
                    // The right and bottom edges are exclusive while the draw includes both ends,
                    // hence the minus one: a page from 100 to 848 gives x from 100 to 847.
                    point = {PickCoordinate(page.left, page.right - 1),
                             PickCoordinate(page.top, page.bottom - 1)};
                }
            }
            if (!tolvin.Contains(point)) {
                return point;
            }
        }
    }

    void MovePointer(Point to) {
        program_.desktop.Input().UserMovePointer(to);
        // Small moves keep both the anchor and the clock, so slow drift adds up from the anchor. A
        // move of 9 and 12 gives 81 + 144 = 225 and still counts as still; 10 and 12 gives 244 and
        // restarts the hold.
        if (holding_ && SquaredDistance(to, holdAnchor_) > 15 * 15) {
            holdAnchor_ = to;
            holdSince_ = Now();
        }
    }

    // The pointer must already be in place, since the anchor is read from it. The caller also sets
    // releaseAt_ or releases at once, as a time left from an earlier hold would end this one at
    // the next checkpoint.
    void Press() {
        holding_ = true;
        holdSince_ = Now();
        Point at;
        program_.desktop.Input().CursorPos(at);
        holdAnchor_ = at;
        holdReported_ = false;
        program_.desktop.Input().UserSetKey(platform::kVkLeftButton, true);
    }

    // Does nothing when no button is held, so callers can use it without asking first.
    void Release() {
        if (holding_) {
            holding_ = false;
            program_.desktop.Input().UserSetKey(platform::kVkLeftButton, false);
            Note("button released");
        }
    }

    void ClickControl(int controlId, const char* name) {
        Release();
        program_.ClickButton(controlId);
        Note(std::string("clicks ") + name);
    }

    // The timed ends of earlier actions, and the hold rule.
    void Checkpoint() {
        oracle_.CheckQuiet();
        auto& windows = program_.desktop.Windows();
        // Timed ends run before the hold rule below, so a hold that is due to end now is not
        // judged any more.
        if (holding_ && Now() >= releaseAt_) {
            Release();
        }
        if (restoreAt_ != 0 && Now() >= restoreAt_) {
            restoreAt_ = 0;
            if (program_.browser != nullptr) {
                windows.ShowWindow(program_.browser->Window(), platform::ShowCommand::Restore);
                Note("game restored");
            }
        }
        if (reopenAt_ != 0 && Now() >= reopenAt_) {
            reopenAt_ = 0;
            OpenGame();
        }
        if (overlayUntil_ != 0 && Now() >= overlayUntil_) {
            overlayUntil_ = 0;
            windows.DestroyWindow(overlay_);
            Note("window over the game closed");
        }
        if (formUntil_ != 0 && Now() >= formUntil_) {
            formUntil_ = 0;
            CloseBugReport();
        }

        const bool on = program_.state.loop.AutoPlayOn;
        // Catches auto-play going from off to on between two checkpoints; onSince_ is therefore
        // the time it was noticed.
        if (on && !wasOn_) {
            onSince_ = Now();
        }
        wasOn_ = on;
        // A still hold away from the AutoPlay button stops auto-play within three seconds and
        // the ticks that notice it.
        const std::uint64_t period =
            static_cast<std::uint64_t>(program_.state.settings.PlaySpeed) * 400;
        // The speed is read afresh at each checkpoint. Speed 1 gives a period of 400 ms and an
        // allowance of 4500 ms; speed 3 gives 1200 and 6900, just under the longest hold Act
        // draws, 7000 ms.
        const std::uint64_t allowance = 3000 + 3 * period + 300;
        // The clock starts at the later of the two events: a button down since 1000 with auto-play
        // on since 4000 is counted from 4000. One hold is reported once, not at every checkpoint
        // after it.
        if (holding_ && on && !holdReported_ &&
            Now() - std::max(holdSince_, onSince_) > allowance) {
            holdReported_ = true;
            oracle_.Violation("auto-play still running after the user held the button still");
        }
    }

    void CloseBugReport() {
        // The button let go may land on the form and close it: the form is looked for after.
        Release();
        ui::DialogWindow* form = program_.host.FindModeless(SupportLibrary::kBugReportWindowClass);
        if (form != nullptr) {
            program_.user.ClickAt(program_.user.ControlCentre(*form, ui::kIdCancel));
            Note("bug report form cancelled");
        }
    }

    // All choices are drawn before the dialog opens, so the random sequence does not depend on how
    // or when the dialog runs its script.
    void ChangeOptions() {
        Release();
        const bool toggleAgain = Chance(50);
        const bool toggleHint = Chance(30);
        // Zero stands for leaving the slider alone, as the drawn speeds start at 1.
        const int speed = Chance(40) ? static_cast<int>(Pick(1, 10)) : 0;
        const bool ok = Chance(80);
        // The script is handed over before the menu item that opens the dialog is chosen. It
        // captures by copy, so it does not depend on this method's locals.
        program_.host.SetModelScript([=](ui::DialogModel& options) {
            if (toggleAgain) {
                options.Click(settings::kOptionsAlwaysPlayAgain);
            }
            if (toggleHint) {
                options.Click(settings::kOptionsAlwaysHint);
            }
            if (speed != 0) {
                options.Slide(settings::kOptionsSpeedSlider, speed);
            }
            options.Click(ok ? settings::kOptionsOk : settings::kOptionsCancel);
        });
        program_.host.ChooseMenuItem(kCommandProgramOptions);
        // After Cancel the oracle keeps the earlier choice. If play again was off and a cancelled
        // change switched it on all the same, a press on the next-game button would still be
        // reported.
        if (ok) {
            oracle_.userPlaysAgain = program_.state.settings.AlwaysPlayAgain;
        }
        std::ostringstream what;
        what << "options: play again " << (toggleAgain ? "toggled" : "kept") << ", hint "
             << (toggleHint ? "toggled" : "kept") << ", speed " << speed
             << (ok ? ", OK" : ", Cancel");
        Note(what.str());
    }

    void Act() {
        auto& windows = program_.desktop.Windows();
        const WindowHandle game =
            program_.browser != nullptr ? program_.browser->Window() : platform::kNoWindow;
        // The number of cases sets the weight: AutoPlay has three of twenty, or 15 percent, and a
        // single case 5 percent. An action whose condition fails does nothing but still counts as
        // one.
        switch (Pick(0, 19)) {
        case 0:
        case 1:
        case 2:
            ClickControl(ui::kAutoPlayButtonId, "AutoPlay");
            break;
        case 3:
            ClickControl(ui::kPlayHintButtonId, "Play Hint");
            break;
        case 4:
            ClickControl(ui::kShowHintButtonId, "Show Hint");
            break;
        case 5:
        case 6: {
            // While the button is down the pointer stays off the program's own window, so the
            // later release does not land on its controls. With the button up it may go anywhere
            // on the screen.
            const Point to = holding_ ? PointAwayFromTolvin()
                                      : Point{PickCoordinate(0, 1599), PickCoordinate(0, 1199)};
            MovePointer(to);
            Note("pointer moved");
            break;
        }
        case 7:
        case 8:
            if (!holding_) {
                MovePointer(PointAwayFromTolvin());
                Press();
                releaseAt_ = Now() + Pick(100, 7000);
                Note("button held");
            }
            break;
        case 9:
            if (!holding_) {
                MovePointer(PointAwayFromTolvin());
                Press();
                Release();
                Note("user clicks");
            }
            break;
        case 10:
            if (others_.empty()) {
                OpenOtherWindows();
            }
            // Tested again because OpenOtherWindows may have added none; with an empty list,
            // size() - 1 would wrap round to a huge index.
            if (!others_.empty()) {
                const WindowHandle thief = others_[Pick(0, others_.size() - 1)];
                if (windows.IsWindow(thief)) {
                    windows.StealForeground(thief);
                    Note("another window takes the front");
                }
            }
            break;
        case 11:
            if (game != platform::kNoWindow) {
                Rect frame;
                windows.WindowRect(game, frame);
                const Point to = RandomGamePosition();
                // Width and height are carried over: a frame from 100 to 900 moved to x 50 ends at
                // 850.
                windows.MoveWindow(game, {to.x, to.y, to.x + frame.right - frame.left,
                                          to.y + frame.bottom - frame.top});
                Note("game moved");
            }
            break;
        case 12:
            if (game != platform::kNoWindow) {
                windows.ResizeWindow(game, PickCoordinate(300, 1300), PickCoordinate(200, 1000));
                Note("game resized");
            }
            break;
        case 13:
            // A pending restore blocks a second minimise, which would otherwise push the restore
            // time further back.
            if (game != platform::kNoWindow && restoreAt_ == 0) {
                windows.ShowWindow(game, platform::ShowCommand::Minimise);
                restoreAt_ = Now() + Pick(300, 6000);
                Note("game minimised");
            }
            break;
        case 14:
            if (game != platform::kNoWindow && reopenAt_ == 0) {
                program_.browser.reset();
                // A restore still pending would otherwise come due on the reopened game, which
                // nobody minimised.
                restoreAt_ = 0;
                reopenAt_ = Now() + Pick(300, 8000);
                Note("game closed");
            }
            break;
        case 15:
            // There is one handle and one closing time, so a second overlay would overwrite them
            // and leave the first open for good.
            if (game != platform::kNoWindow && overlayUntil_ == 0) {
                Rect page;
                windows.WindowRect(program_.browser->Content(), page);
                platform::sim::SimWindowOptions options;
                options.className = "Overlay";
                options.title = "popup";
                options.topMost = Chance(50);
                // The place is drawn loosely, so the overlay may cover the page, touch its edge or
                // miss it. With the page's left edge at 300, a window starting at 200 and 20 wide
                // ends at 220, clear of it.
                const Point at{PickCoordinate(page.left - 100, page.right),
                               PickCoordinate(page.top - 100, page.bottom)};
                options.rect = {at.x, at.y, at.x + PickCoordinate(20, 500),
                                at.y + PickCoordinate(20, 400)};
                options.background = 0x00402010;
                overlay_ = windows.AddWindow(options);
                overlayUntil_ = Now() + Pick(500, 8000);
                Note(options.topMost ? "top-most window over the game" : "window over the game");
            }
            break;
        case 16:
            program_.desktop.Screen().FailNextCaptures(static_cast<int>(Pick(1, 6)));
            Note("captures fail");
            break;
        case 17:
            // Opened only with the button up, and one at a time, since formUntil_ holds a single
            // closing time.
            if (formUntil_ == 0 && !holding_) {
                program_.host.ChooseMenuItem(kCommandBugReport);
                formUntil_ = Now() + Pick(500, 10000);
                Note("bug report form opened");
            }
            break;
        case 18:
            if (!holding_) {
                ChangeOptions();
            }
            break;
        default:
            // Makes the program's clicks lose a part, such as the move to the target, so that the
            // press could come where the pointer was left.
            program_.desktop.Input().DropNextInputs(static_cast<int>(Pick(1, 4)));
            Note("input dropped");
            break;
        }
    }

    ProgramDesktop& program_;
    SafetyOracle& oracle_;
    SafetyReport& report_;
    std::mt19937_64 random_;
    std::vector<WindowHandle> others_;
    bool holding_ = false;
    bool holdReported_ = false;
    Point holdAnchor_;
    std::uint64_t holdSince_ = 0;
    std::uint64_t releaseAt_ = 0;
    // In this and the next three times, zero means nothing is pending, and Checkpoint clears each
    // as it comes due. releaseAt_ has no such value, because holding_ says whether it counts.
    std::uint64_t restoreAt_ = 0;
    std::uint64_t reopenAt_ = 0;
    std::uint64_t overlayUntil_ = 0;
    WindowHandle overlay_ = platform::kNoWindow;
    std::uint64_t formUntil_ = 0;
    bool wasOn_ = false;
    std::uint64_t onSince_ = 0;
};

} // namespace

SafetyReport RunSafetySituation(std::uint64_t seed, std::uint64_t virtualMs,
                                std::uint64_t maxActions) {
    SafetyReport report;
    report.seed = seed;
    const std::string name = "safety-" + std::to_string(seed);
    {
        // The inner block ends the program's life before its directory is removed below. The
        // oracle and the user hold references to it, so they are declared after it and destroyed
        // first.
        ProgramDesktop program(name);
        SafetyOracle oracle(program, report);
        SafetyUser user(program, oracle, report, seed);
        // The settings are the first draws from the seed, then the other windows, then the game;
        // changing this order changes what each seed plays.
        program.WriteIni(user.SettingsFile());
        user.OpenOtherWindows();
        user.OpenGame();
        program.desktop.Input().SetMouseWatcher(
            [&oracle](const SimInputRecord& record) { oracle.Observe(record); });
        program.Start();
        user.Run(program.clock.Elapsed() + virtualMs, maxActions);
        // The watcher refers to the oracle, which is destroyed before the program. Input sent
        // while the program shuts down would otherwise reach a dead object.
        program.desktop.Input().SetMouseWatcher(nullptr);
    }
    // With an error code, a directory that cannot be removed raises no exception, and the report
    // is still returned.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("tolvin-app-" + name),
                                ignored);
    return report;
}

} // namespace app::testing
