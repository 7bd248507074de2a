/*
 * Runs dialogs on a simulated desktop and checks that windows, input, timers and commands stay in
 * step with them. Input goes in at the desktop or through a simulated user, the host passes it to
 * the dialog, and a recording dialog notes what arrives. Results are read from those notes, from
 * the desktop's window list and from composed screen pixels. Simulated time moves only when a test
 * runs the timers. Main, modeless and model-driven dialogs are covered, as are the drawn frame,
 * the menu bar and context menus.
 */
#include "platform/input.h"
#include "platform/sim/clock.h"
#include "platform/sim/file_open_dialog.h"
#include "platform/sim/popup_menus.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/timers.h"
#include "ui/dialog_model.h"
#include "ui/sim/sim_dialog_host.h"
#include "ui/sim/sim_user.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using platform::Bitmap;
using platform::Colour;
using platform::kNoWindow;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;
using platform::sim::SimClock;
using platform::sim::SimDesktop;
using platform::sim::SimMouseMessage;
using platform::sim::SimTimers;
using platform::sim::SimWindowOptions;
using ui::DialogWindow;
using ui::sim::SimDialogHost;
using ui::sim::SimUser;

namespace {

// OK has to be the library's own id, because the base class ends the dialog on it. A click on
// kOther leaves the dialog open, so most click tests use that one.
constexpr int kOk = ui::kIdOk;
constexpr int kOther = 1002;
constexpr int kLabel = 1003;
constexpr int kMenuOpen = 501;
constexpr int kMenuAbout = 503;

constexpr platform::DialogControl kControls[] = {
    {.id = kOk, .kind = platform::ControlKind::PushButton, .text = "OK", .rect = {10, 10, 40, 14}},
    {.id = kOther,
     .kind = platform::ControlKind::PushButton,
     .text = "Other",
     .rect = {60, 10, 40, 14}},
    {.id = kLabel,
     .kind = platform::ControlKind::Static,
     .text = "Label",
     .rect = {10, 35, 80, 10}},
};
constexpr platform::DialogTemplate kTemplate{
    .id = 300, .caption = "Host Test", .width = 120, .height = 60, .controls = kControls};

// A smaller template with its own caption and a lone OK button, used for the modeless dialogs and
// the dialog model.
constexpr platform::DialogControl kSmallControls[] = {
    {.id = kOk, .kind = platform::ControlKind::PushButton, .text = "OK", .rect = {20, 15, 40, 14}},
};
constexpr platform::DialogTemplate kSmallTemplate{
    .id = 301, .caption = "Small", .width = 80, .height = 40, .controls = kSmallControls};

// The ids chosen by the tests are 501 and 503. They differ from the control ids, so a noted
// command shows whether it came from the menu or from a button.
constexpr platform::MenuItem kFileItems[] = {{"&Open", kMenuOpen}, {}, {"E&xit", 502}};
constexpr platform::MenuItem kHelpItems[] = {{"About", kMenuAbout}};
constexpr platform::MenuPopup kPopups[] = {{"&File", kFileItems}, {"Help", kHelpItems}};
constexpr platform::MenuTemplate kMenu{129, kPopups};

// The dialog's own background, which no frame or desktop shows.
constexpr Colour kDialogColour = platform::MakeColour(20, 140, 60);

// A dialog that paints itself in one colour and notes what reaches it.
class RecordingDialog : public DialogWindow, public platform::TimerSink {
public:
    // destroyed is optional. When given, the destructor sets it to true, so the flag must outlive
    // the dialog; it is the way to see when a host frees a dialog it owns.
    explicit RecordingDialog(const platform::DialogTemplate& dialogTemplate = kTemplate,
                             bool* destroyed = nullptr)
        : DialogWindow(dialogTemplate, nullptr), destroyed_(destroyed) {}
    ~RecordingDialog() override {
        if (destroyed_ != nullptr) {
            *destroyed_ = true;
        }
    }

    // The id is noted before the hook runs, so it stays on record whatever the hook does to the
    // timer or the dialog. The test for an empty hook is needed, as calling an empty std::function
    // throws.
    void OnTimer(std::uint32_t id) override {
        timers.push_back(id);
        if (onTimer) {
            onTimer(id);
        }
    }

    std::vector<int> commands;
    std::vector<std::uint32_t> sysCommands;
    std::vector<std::uint32_t> timers;
    std::function<void(std::uint32_t)> onTimer;
    // Runs in the command's handler, after it is noted.
    std::function<void(int)> onCommand;
    // The handle as it was when initialisation began. It keeps kNoWindow if the dialog was not
    // opened or had no window by then.
    WindowHandle handleAtInit = kNoWindow;

protected:
    bool OnInitDialog() override {
        // Read before the base class runs, so the test proves that the window exists before any
        // initialisation of the dialog.
        handleAtInit = Handle();
        return DialogWindow::OnInitDialog();
    }
    void OnCommand(int controlId) override {
        commands.push_back(controlId);
        // The base class comes before the hook: on OK the dialog has already ended when onCommand
        // is called, which the self-ending modeless case depends on.
        DialogWindow::OnCommand(controlId);
        if (onCommand) {
            onCommand(controlId);
        }
    }
    // The base class is not called. When the window is minimised all the same, that is the host's
    // doing and not the dialog's.
    void OnSysCommand(std::uint32_t code) override { sysCommands.push_back(code); }
    // Fills the whole client area and returns true to say that the background is done, so pixels
    // not covered by a control have the known colour.
    bool OnEraseBackground(ui::PaintContext& dc) override {
        dc.FillRect(ClientRect(), kDialogColour);
        return true;
    }

private:
    bool* destroyed_;
};

// Pixels lie row by row: at a width of 200, (3, 2) is element 403. at() throws past the end of the
// bitmap, but an x beyond the width would read from a following row, so callers must keep x within
// the width.
Colour At(const Bitmap& bitmap, std::int32_t x, std::int32_t y) {
    return bitmap.pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                            static_cast<std::size_t>(x));
}

class SimDialogHostTest : public ::testing::Test {
protected:
    // The same object serves as the dialog and as the timer sink, so commands and timer expiries
    // end up in one recorder.
    WindowHandle OpenMain() { return host.OpenMainWindow(dialog, {100, 80}, &kMenu, &dialog); }

    // A plain window of another program that notes the mouse messages it receives.
    WindowHandle AddOtherWindow(Rect rect) {
        SimWindowOptions options;
        options.className = "Other";
        options.rect = rect;
        // The callback refers to the fixture's otherMouse, which a test clears before it counts
        // messages.
        options.onMouse = [this](const SimMouseMessage& message) { otherMouse.push_back(message); };
        return desktop.Windows().AddWindow(options);
    }

    Colour ScreenPixel(Point point) {
        // Compose takes both corners as inclusive, so equal corners give a 1 x 1 bitmap whose one
        // pixel is at (0, 0).
        return At(desktop.Screen().Compose(point.x, point.y, point.x, point.y), 0, 0);
    }

    // The pointer has to move first, because the key press has no position of its own and acts
    // where the pointer is.
    void Press(Point point) {
        desktop.Input().UserMovePointer(point);
        desktop.Input().UserSetKey(platform::kVkLeftButton, true);
    }
    // Acts at the pointer's current place. Tests move the pointer between Press and Release to let
    // go somewhere else.
    void Release() { desktop.Input().UserSetKey(platform::kVkLeftButton, false); }

    // The order of the members is needed: desktop and timers are built on the clock, the host on
    // both of them, and the user on the desktop and the host. The host gets no text service, so
    // its frames carry no writing.
    SimClock clock;
    SimDesktop desktop{clock, 800, 600};
    SimTimers timers{clock};
    SimDialogHost host{desktop, timers, nullptr};
    SimUser user{desktop, host};
    RecordingDialog dialog;
    std::vector<SimMouseMessage> otherMouse;
};

} // namespace

TEST_F(SimDialogHostTest, TheMainWindowShowsTheDialogsPictureInsideItsFrame) {
    const WindowHandle handle = OpenMain();
    auto& windows = desktop.Windows();
    ASSERT_NE(handle, kNoWindow);
    EXPECT_EQ(host.MainWindowHandle(), handle);
    EXPECT_EQ(host.MainDialog(), &dialog);
    EXPECT_EQ(dialog.handleAtInit, handle);
    // The class name that Windows gives to its standard dialog boxes.
    EXPECT_EQ(windows.ClassName(handle), "#32770");
    EXPECT_EQ(windows.Title(handle), "Host Test");
    EXPECT_EQ(windows.ForegroundWindow(), handle);
    EXPECT_TRUE(dialog.IsActive());

    Rect rect;
    ASSERT_TRUE(windows.WindowRect(handle, rect));
    EXPECT_EQ(rect, dialog.WindowRect());
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 80);
    const Point origin = dialog.ClientOrigin();
    // The client area starts below the border, the caption and the menu bar; the bar's height
    // counts because OpenMain passes a menu.
    EXPECT_EQ(origin, (Point{100 + ui::sim::kFrameBorder, 80 + ui::sim::kFrameBorder +
                                                              ui::sim::kCaptionHeight +
                                                              ui::sim::kMenuBarHeight}));

    const Rect client = dialog.ClientRect();
    // The far corner is inclusive, hence the minus one: a client area of width w spans w columns
    // from origin.x to origin.x + w - 1.
    const Bitmap shown = desktop.Screen().Compose(origin.x, origin.y, origin.x + client.right - 1,
                                                  origin.y + client.bottom - 1);
    const screen::CxImage picture = dialog.ComposedPicture();
    ASSERT_EQ(shown.width, static_cast<std::int32_t>(picture.Width()));
    ASSERT_EQ(shown.height, static_cast<std::int32_t>(picture.Height()));
    // Compared pixel by pixel, so the screen must show the background and the controls exactly as
    // the dialog composes them.
    for (std::int32_t y = 0; y < shown.height; ++y) {
        for (std::int32_t x = 0; x < shown.width; ++x) {
            ASSERT_EQ(At(shown, x, y), picture.GetPixelColour(x, y)) << x << ", " << y;
        }
    }
    // A pixel near the bottom left, away from the controls. It shows that the comparison was not
    // made between two pictures lacking the dialog's colour.
    EXPECT_EQ(At(shown, 1, client.bottom - 2), kDialogColour);
    EXPECT_NE(ScreenPixel({origin.x, origin.y - 1}), kDialogColour); // the menu bar row
    EXPECT_NE(ScreenPixel({origin.x - 1, origin.y}), kDialogColour); // the border

    EXPECT_EQ(host.OpenMainWindow(dialog, {0, 0}, nullptr, nullptr), kNoWindow); // only one
}

TEST(SimDialogHostFrameTest, TheFrameWritesTheCaptionAndTheMenuTitlesWithTheTextService) {
    std::unique_ptr<platform::TextService> text = platform::CreateSystemTextService();
    // The cast gives both list elements the same type, which the loop needs to deduce its list.
    // The second pass, without a service, is the control for the first.
    for (platform::TextService* service :
         {text.get(), static_cast<platform::TextService*>(nullptr)}) {
        SimClock clock;
        SimDesktop desktop{clock, 800, 600};
        SimTimers timers{clock};
        SimDialogHost host{desktop, timers, service};
        RecordingDialog dialog;
        host.OpenMainWindow(dialog, {10, 10}, &kMenu, nullptr);
        const Rect rect = dialog.WindowRect();
        // The strip from the window's top edge down to the row above the client area: border,
        // caption and menu bar, without anything the dialog paints.
        const Bitmap frame = desktop.Screen().Compose(rect.left, rect.top, rect.right - 1,
                                                      dialog.ClientOrigin().y - 1);
        // The caption buttons stand right of the caption's writing.
        const std::int32_t buttons =
            ui::sim::CaptionButtonRect(ui::sim::CaptionButton::Minimise, frame.width).left;
        // Writing is counted by brightness instead of comparing glyphs, so the test does not
        // depend on the exact font. Without a service both counts must be zero, which shows that
        // the frame's own colours in this strip do not count as ink.
        int captionInk = 0;
        int menuInk = 0;
        for (std::int32_t y = 0; y < frame.height; ++y) {
            for (std::int32_t x = 0; x < buttons; ++x) {
                const Colour colour = At(frame, x, y);
                const bool inCaption = y < ui::sim::kFrameBorder + ui::sim::kCaptionHeight;
                if (inCaption && platform::GreenOf(colour) > 200) {
                    ++captionInk; // white writing on the caption's blue
                }
                if (!inCaption && platform::GreenOf(colour) < 100) {
                    ++menuInk; // black writing on the menu bar's grey
                }
            }
        }
        if (service != nullptr) {
            EXPECT_GT(captionInk, 20);
            EXPECT_GT(menuInk, 20);
        } else {
            EXPECT_EQ(captionInk, 0);
            EXPECT_EQ(menuInk, 0);
        }
    }
}

TEST(SimWindowFrameTest, CaptionButtonsAreDrawnWhereTheyAreHitAndOnlyWhenAsked) {
    using ui::sim::CaptionButton;
    constexpr std::int32_t kWidth = 200;
    // Hit testing and drawing are both held against these rectangles, so the button a user sees is
    // the one that reacts.
    const Rect close = ui::sim::CaptionButtonRect(CaptionButton::Close, kWidth);
    const Rect minimise = ui::sim::CaptionButtonRect(CaptionButton::Minimise, kWidth);
    EXPECT_EQ(close.right, kWidth - ui::sim::kFrameBorder - 2);
    EXPECT_LT(minimise.right, close.left);
    EXPECT_GE(close.top, ui::sim::kFrameBorder);
    EXPECT_LE(close.bottom, ui::sim::kFrameBorder + ui::sim::kCaptionHeight);

    // The last value switches the caption buttons on. The plain look serves as a check that
    // neither the drawing nor the hit test reports a button that is not there.
    const ui::sim::FrameLook plain{"Plain", nullptr, false};
    const ui::sim::FrameLook withButtons{"Buttons", nullptr, true};
    const Bitmap drawnPlain = ui::sim::DrawFrame(plain, kWidth, 100, nullptr);
    const Bitmap drawn = ui::sim::DrawFrame(withButtons, kWidth, 100, nullptr);
    const struct {
        const char* what;
        Point at;
        CaptionButton hit;
    } cases[] = {
        {"close", {close.left + 1, close.top + 1}, CaptionButton::Close},
        {"close's last pixel", {close.right - 1, close.bottom - 1}, CaptionButton::Close},
        {"minimise", {minimise.left + 1, minimise.bottom - 1}, CaptionButton::Minimise},
        {"between them", {close.left - 1, close.top + 1}, CaptionButton::None},
        {"right of close", {close.right, close.top + 1}, CaptionButton::None},
        {"caption", {20, close.top + 1}, CaptionButton::None},
    };
    // Right and bottom edges are exclusive: (right - 1, bottom - 1) still hits Close, while x =
    // right is already outside. One pixel left of Close hits nothing, since Minimise ends before
    // that.
    for (const auto& test : cases) {
        EXPECT_EQ(ui::sim::CaptionButtonAt(withButtons, kWidth, test.at), test.hit) << test.what;
        EXPECT_EQ(ui::sim::CaptionButtonAt(plain, kWidth, test.at), CaptionButton::None)
            << test.what;
        const bool onButton = test.hit != CaptionButton::None;
        // The button's face colour must appear exactly at the points that hit a button, so the
        // drawing is tested in both directions.
        EXPECT_EQ(At(drawn, test.at.x, test.at.y) == ui::ControlWindow::kFaceColour, onButton)
            << test.what;
        EXPECT_NE(At(drawnPlain, test.at.x, test.at.y), ui::ControlWindow::kFaceColour)
            << test.what;
    }
}

TEST_F(SimDialogHostTest, ACaptionButtonActsOnlyOnAPressAndReleaseOnItself) {
    const WindowHandle handle = OpenMain();
    auto& windows = desktop.Windows();
    // Both points are worked out once, before any press, and stay valid because none of the
    // attempts moves, minimises or closes the window.
    const Point close = user.CaptionButtonCentre(handle, ui::sim::CaptionButton::Close);
    const Point minimise = user.CaptionButtonCentre(handle, ui::sim::CaptionButton::Minimise);
    // Pressed on one, released elsewhere: nothing happens.
    for (const auto& [from, to] : {std::pair{close, minimise}, std::pair{minimise, close},
                                   std::pair{Point{close.x - 40, close.y}, close}}) {
        // The third pair starts on bare caption 40 pixels left of Close and ends on Close, so a
        // release on a button does nothing without a press on it.
        Press(from);
        desktop.Input().UserMovePointer(to);
        Release();
        EXPECT_FALSE(dialog.IsEnded());
        EXPECT_TRUE(dialog.sysCommands.empty());
        EXPECT_FALSE(windows.IsMinimised(handle));
    }

    // A handle that belongs to no dialog gives (-1, -1) as its answer, not a point that might hit
    // something.
    EXPECT_EQ(user.CaptionButtonCentre(handle + 1000, ui::sim::CaptionButton::Close),
              (Point{-1, -1}));
}

TEST_F(SimDialogHostTest, AClickReachesTheDialogOnlyOnAPushButtonOfItsClientArea) {
    OpenMain();
    const Rect rect = dialog.WindowRect();
    // The caption and menu bar points lie inside the window but outside its client area. For an
    // unknown control the click goes to (-1, -1), which must reach nothing.
    const struct {
        const char* what;
        Point at;
        std::vector<int> commands;
    } cases[] = {
        {"button", user.ControlCentre(dialog, kOther), {kOther}},
        {"label", user.ControlCentre(dialog, kLabel), {}},
        {"caption", {rect.left + 40, rect.top + ui::sim::kFrameBorder + 5}, {}},
        {"menu bar", {rect.left + 40, dialog.ClientOrigin().y - 5}, {}},
        {"no such control", user.ControlCentre(dialog, 4711), {}},
    };
    for (const auto& test : cases) {
        // Cleared before the click, so a command is charged to the case that caused it.
        dialog.commands.clear();
        user.ClickAt(test.at);
        EXPECT_EQ(dialog.commands, test.commands) << test.what;
        EXPECT_FALSE(dialog.IsEnded()) << test.what;
    }
    EXPECT_EQ(user.ControlCentre(dialog, 4711), (Point{-1, -1}));
}

TEST_F(SimDialogHostTest, APressedButtonKeepsTheMouseWhereverItGoesUntilTheRelease) {
    const WindowHandle handle = OpenMain();
    const WindowHandle other = AddOtherWindow({500, 80, 700, 300});
    auto& windows = desktop.Windows();
    const Point button = user.ControlCentre(dialog, kOther);
    // Both rounds take the pointer over the other window. They differ in where the release falls:
    // there, giving no command, or back on the button, giving one.
    const struct {
        bool backOnButton;
        std::vector<int> commands;
    } cases[] = {{false, {}}, {true, {kOther}}};
    for (const auto& test : cases) {
        dialog.commands.clear();
        otherMouse.clear();
        Press(button);
        EXPECT_EQ(windows.ForegroundWindow(), handle); // the press took the front back
        // Two captures must agree: the dialog's own, held by the control, and the desktop's, held
        // by the dialog's window. The second keeps moves over the other window away from it.
        EXPECT_EQ(dialog.CaptureHolder(), dialog.Control(kOther));
        EXPECT_EQ(windows.MouseCapture(), handle);

        desktop.Input().UserMovePointer({600, 200}); // over the other program's window
        if (test.backOnButton) {
            desktop.Input().UserMovePointer(button);
        }
        Release();
        EXPECT_EQ(dialog.commands, test.commands) << test.backOnButton;
        // Nothing reached the other window between press and release, although the pointer was
        // over it.
        EXPECT_TRUE(otherMouse.empty()) << test.backOnButton;
        EXPECT_EQ(dialog.CaptureHolder(), nullptr);
        EXPECT_EQ(windows.MouseCapture(), kNoWindow);

        user.ClickAt({600, 200}); // released: the other window has the mouse again
        // The list was empty up to here, so these three messages all belong to the one click.
        EXPECT_EQ(otherMouse.size(), 3u);
        // Puts the other window in front, so that the press of the next round really has to bring
        // the dialog back.
        windows.StealForeground(other);
    }
}

TEST_F(SimDialogHostTest, OnlyCommandsOfTheMenuBarCanBeChosen) {
    OpenMain();
    // A control's id is refused just like an unknown one: kOther exists in the dialog but not in
    // the menu, and must not pass as a menu choice.
    const struct {
        int commandId;
        bool chosen;
    } cases[] = {{kMenuOpen, true}, {kMenuAbout, true}, {0, false}, {kOther, false}, {999, false}};
    for (const auto& test : cases) {
        dialog.commands.clear();
        EXPECT_EQ(host.ChooseMenuItem(test.commandId), test.chosen) << test.commandId;
        // A refused choice must also leave no command behind; the return value alone would not
        // show that.
        EXPECT_EQ(dialog.commands,
                  test.chosen ? std::vector<int>{test.commandId} : std::vector<int>{})
            << test.commandId;
    }

    RecordingDialog withoutMenu;
    // A second host on the same desktop, since the fixture's host is for the dialog with the menu.
    // Without a menu no command can be chosen, and at window position 0 the client area starts
    // right below the caption.
    SimDialogHost other{desktop, timers, nullptr};
    other.OpenMainWindow(withoutMenu, {0, 0}, nullptr, nullptr);
    EXPECT_FALSE(other.ChooseMenuItem(kMenuOpen));
    EXPECT_EQ(withoutMenu.ClientOrigin().y, ui::sim::kFrameBorder + ui::sim::kCaptionHeight);
}

TEST_F(SimDialogHostTest, TheCloseBoxEndsTheDialogAndItsWindowWithItsTimers) {
    const WindowHandle handle = OpenMain();
    // The test does not kill this timer. It would expire five more times in the 50 units after the
    // close, so an unchanged list shows that closing the window ended it.
    timers.SetTimer(5, 10);
    timers.RunFor(10);
    EXPECT_EQ(dialog.timers, std::vector<std::uint32_t>{5});

    user.ClickClose();
    // The close box ends the dialog with the same result as Cancel.
    EXPECT_EQ(dialog.Result(), ui::kIdCancel);
    EXPECT_FALSE(desktop.Windows().IsWindow(handle));
    EXPECT_EQ(host.MainWindowHandle(), kNoWindow);
    EXPECT_EQ(host.MainDialog(), nullptr);
    timers.RunFor(50);
    EXPECT_EQ(dialog.timers, std::vector<std::uint32_t>{5});
    // The menu goes with the main window, so a later choice is refused.
    EXPECT_FALSE(host.ChooseMenuItem(kMenuOpen));
}

TEST_F(SimDialogHostTest, TheMinimiseBoxTellsTheDialogThenMinimisesTheWindow) {
    const WindowHandle handle = OpenMain();
    // One pixel in from the client area's left edge and five above the window's bottom, clear of
    // the controls. It shows the dialog's colour first, so a different colour later means that the
    // window has left the screen.
    const Point inside{dialog.ClientOrigin().x + 1, dialog.WindowRect().bottom - 5};
    EXPECT_EQ(ScreenPixel(inside), kDialogColour);
    user.ClickMinimise();
    EXPECT_EQ(dialog.sysCommands, std::vector<std::uint32_t>{ui::kSysCommandMinimise});
    EXPECT_TRUE(desktop.Windows().IsMinimised(handle));
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_FALSE(dialog.IsActive());
    // Minimised is not ended: the dialog lives on, inactive, and its pixels are gone from the
    // screen.
    EXPECT_NE(ScreenPixel(inside), kDialogColour);
}

TEST_F(SimDialogHostTest, TimerExpiriesReachTheSinkAndTheWindowFollowsTheDialog) {
    const WindowHandle handle = OpenMain();
    const Rect before = dialog.WindowRect();
    dialog.onTimer = [&](std::uint32_t id) {
        // Killing the timer makes it fire once, so the later runs add no further expiry of the
        // same id.
        timers.KillTimer(id);
        if (id == 7) {
            dialog.SetWindowSize(before.Width() - 20, before.Height() - 30);
        } else if (id == 8) {
            dialog.EndDialog(42);
        }
    };
    timers.SetTimer(7, 100);
    // One unit short of the period nothing may fire; the next unit completes the 100 and gives
    // exactly one expiry.
    timers.RunFor(99);
    EXPECT_TRUE(dialog.timers.empty());
    timers.RunFor(1);
    EXPECT_EQ(dialog.timers, std::vector<std::uint32_t>{7});
    Rect rect;
    ASSERT_TRUE(desktop.Windows().WindowRect(handle, rect));
    // The dialog changes its own size inside the handler and the desktop's window must take it
    // over: the top left corner stays, while the right edge moves in by 20 and the bottom by 30.
    EXPECT_EQ(rect, (Rect{before.left, before.top, before.right - 20, before.bottom - 30}));
    // This point was inside the old rectangle and lies outside the new one, so the screen must no
    // longer show the dialog there.
    EXPECT_NE(ScreenPixel({before.right - 5, before.bottom - 5}), kDialogColour);

    timers.SetTimer(8, 10);
    timers.RunFor(10);
    // Ending the dialog in the timer handler is enough; the host removes the window while handling
    // that same expiry.
    EXPECT_FALSE(desktop.Windows().IsWindow(handle));
}

TEST_F(SimDialogHostTest, AModelessDialogsWindowLastsUntilTheDialogEnds) {
    OpenMain();
    auto& windows = desktop.Windows();
    // Asks the desktop and not the host, so a window that the host has forgotten but not removed
    // would still be found. Gives kNoWindow when no window has the class name.
    const auto windowOf = [&](const std::string& className) {
        for (const WindowHandle window : windows.TopLevelWindows()) {
            if (windows.ClassName(window) == className) {
                return window;
            }
        }
        return kNoWindow;
    };

    bool destroyed = false;
    // The host takes ownership of the dialog and gives its window the class name by which it is
    // found again.
    host.ShowModeless(std::make_unique<RecordingDialog>(kSmallTemplate, &destroyed), "libTestDlg");
    DialogWindow* shown = host.FindModeless("libTestDlg");
    ASSERT_NE(shown, nullptr);
    // The main dialog's window has this class name, but it is not a modeless dialog and must not
    // be found as one.
    EXPECT_EQ(host.FindModeless("#32770"), nullptr);
    const WindowHandle handle = windowOf("libTestDlg");
    ASSERT_NE(handle, kNoWindow);
    EXPECT_EQ(shown->Handle(), handle);
    EXPECT_EQ(windows.Title(handle), "Small");
    // Time passing on its own must not close the window.
    timers.RunFor(1000);
    EXPECT_TRUE(windows.IsWindow(handle));

    user.ClickAt(user.ControlCentre(*shown, kOk));
    // The click ended and freed the dialog, so shown must not be used from here on.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(windows.IsWindow(handle));
    EXPECT_EQ(host.FindModeless("libTestDlg"), nullptr);

    // A dialog that ends by itself goes at the next event the host delivers.
    destroyed = false;
    host.ShowModeless(std::make_unique<RecordingDialog>(kSmallTemplate, &destroyed), "libTestDlg");
    host.FindModeless("libTestDlg")->EndDialog(ui::kIdOk);
    const WindowHandle second = windowOf("libTestDlg");
    // EndDialog was called outside any event, so the window is still there at this point.
    EXPECT_NE(second, kNoWindow);
    // Any event will do. This timer's expiry goes to the main dialog and has nothing to do with
    // the ended one.
    timers.SetTimer(1, 10);
    timers.RunFor(10);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(windowOf("libTestDlg"), kNoWindow);

    // One that ends in its own handler and has the host look at once is freed only after the
    // handler has returned.
    destroyed = false;
    auto selfEnding = std::make_unique<RecordingDialog>(kSmallTemplate, &destroyed);
    // Starts as true so that the later check also fails if the handler is not reached at all; only
    // a run of the handler can make it false.
    bool destroyedInHandler = true;
    selfEnding->onCommand = [&](int) {
        host.Synchronise();
        destroyedInHandler = destroyed;
    };
    // Taken before the move, because ownership then passes to the host. The reference is good up
    // to the click that ends the dialog.
    RecordingDialog& third = *selfEnding;
    host.ShowModeless(std::move(selfEnding), "libTestDlg");
    user.ClickAt(user.ControlCentre(third, kOk));
    EXPECT_FALSE(destroyedInHandler);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(windowOf("libTestDlg"), kNoWindow);
}

// A dialog model that OK and Cancel close; it counts how often it was opened.
class ClosingModel : public ui::DialogModel {
public:
    const platform::DialogTemplate& Template() const override { return kSmallTemplate; }
    ui::DialogState State() const override { return state; }
    void Open() override {
        ++opened;
        state = ui::DialogState::Open;
    }
    // Accepts OK and Cancel while open and refuses everything else, so a second click after
    // closing changes nothing. Cancel works although the template has no such button, which is how
    // a host can cancel the model.
    bool Click(int controlId) override {
        if (state != ui::DialogState::Open || (controlId != kOk && controlId != ui::kIdCancel)) {
            return false;
        }
        state =
            controlId == kOk ? ui::DialogState::ClosedWithOk : ui::DialogState::ClosedWithCancel;
        return true;
    }
    // A control counts as enabled if the template has it; the state plays no part.
    bool IsEnabled(int controlId) const override { return Template().Find(controlId) != nullptr; }
    std::string Text(int) const override { return {}; }

    ui::DialogState state = ui::DialogState::NotOpen;
    int opened = 0;
};

TEST_F(SimDialogHostTest, ADialogModelRunsItsScriptOverItsOwnerAndIsCancelledWhenLeftOpen) {
    OpenMain();
    // Worked out before any model runs, for use by the last script. A click there would normally
    // end the owner, so it is a strict test that the owner is blocked.
    const Point ownersOk = user.ControlCentre(dialog, kOk);
    const struct {
        std::function<void(ui::DialogModel&)> script;
        bool ok;
        ui::DialogState ended;
    } cases[] = {
        {nullptr, false, ui::DialogState::ClosedWithCancel},
        {[](ui::DialogModel& model) { model.Click(kOk); }, true, ui::DialogState::ClosedWithOk},
        {[](ui::DialogModel& model) { model.Click(ui::kIdCancel); }, false,
         ui::DialogState::ClosedWithCancel},
        // The owner takes no clicks while the model's dialog is open over it.
        {[&](ui::DialogModel&) { user.ClickAt(ownersOk); }, false,
         ui::DialogState::ClosedWithCancel},
    };
    std::vector<std::uint32_t> runs;
    // A new model for each case, so opened must be 1 and the state starts at NotOpen. RunDialog
    // returns true only where OK closed the model; a model left open by its script, or without a
    // script, ends up cancelled.
    for (const auto& test : cases) {
        ClosingModel model;
        host.SetModelScript(test.script);
        EXPECT_EQ(host.RunDialog(model, &dialog), test.ok) << runs.size();
        EXPECT_EQ(model.opened, 1) << runs.size();
        EXPECT_EQ(model.State(), test.ended) << runs.size();
        // The host's list of runs grows over the whole test: after the third case it must hold the
        // template's id three times. Its size also names the failing case in the messages.
        runs.push_back(kSmallTemplate.id);
        EXPECT_EQ(host.ModelRuns(), runs);
    }
    // The owner's OK was clicked while the model was open, yet no command arrived and the owner is
    // still running.
    EXPECT_TRUE(dialog.commands.empty());
    EXPECT_FALSE(dialog.IsEnded());
}

TEST_F(SimDialogHostTest, AContextMenusCommandReachesTheDialogOfItsOwnerWindow) {
    const WindowHandle handle = OpenMain();
    platform::sim::SimPopupMenus menus;
    // The menus know nothing of dialogs. The host's sink receives the owner's handle with the
    // command and finds the dialog by it.
    menus.SetCommandSink(host.PopupCommandSink());
    menus.TrackPopupMenu(kPopups[0], {300, 300}, handle);
    EXPECT_TRUE(menus.Choose(kMenuOpen));
    EXPECT_EQ(dialog.commands, std::vector<int>{kMenuOpen});

    menus.TrackPopupMenu(kPopups[0], {300, 300}, handle + 1000); // no dialog's window
    // Choosing succeeds because the menu itself is valid. The command then finds no dialog, so the
    // list below still holds the single earlier entry.
    EXPECT_TRUE(menus.Choose(kMenuOpen));
    EXPECT_EQ(dialog.commands, std::vector<int>{kMenuOpen});
    EXPECT_FALSE(host.DeliverCommandTo(handle + 1000, kMenuOpen));
}
