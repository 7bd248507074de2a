#include "screen/candidate_windows.h"
#include "screen/window_text_filter.h"
#include "tests/screen/game_window_desktop.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::kNoWindow;
using platform::Rect;
using platform::WindowHandle;
using screen::ContainsText;
using screen::EnumCandidateWindows;
using screen::IsCandidateWindow;
using screen::kExcludedClassNames;
using screen::PassesTextFilter;
using screen::WindowTextFilter;
using screen::testing::GameWindowDesktop;

namespace {

struct CandidateCase {
    const char* name;
    std::string className;
    std::string title;
    Rect rect;
    bool visible;
    bool minimised;
    bool candidate;
};

const Rect kLarge{100, 100, 1100, 900};

} // namespace

TEST(CandidateWindows, EachRuleOfTheCandidateTest) {
    const std::vector<CandidateCase> cases = {
        {"browser", "Chrome_WidgetWin_1", "Game", kLarge, true, false, true},
        {"just wide and high enough",
         "Chrome_WidgetWin_1",
         "Game",
         {10, 20, 461, 421},
         true,
         false,
         true},
        {"450 wide", "Chrome_WidgetWin_1", "Game", {10, 20, 460, 421}, true, false, false},
        {"400 high", "Chrome_WidgetWin_1", "Game", {10, 20, 461, 420}, true, false, false},
        {"hidden", "Chrome_WidgetWin_1", "Game", kLarge, false, false, false},
        {"minimised", "Chrome_WidgetWin_1", "Game", kLarge, true, true, false},
        {"no title", "Chrome_WidgetWin_1", "", kLarge, true, false, false},
        {"excluded inside a longer name", "MyButtonHost", "Game", kLarge, true, false, false},
        {"class names compare case", "button", "Game", kLarge, true, false, true},
        {"dialog class", "#32770", "Tolvin", kLarge, true, false, false},
        {"store title", "Chrome_WidgetWin_1", "Games - Microsoft Store", kLarge, true, false,
         false},
        {"store title compares case", "Chrome_WidgetWin_1", "microsoft store", kLarge, true, false,
         true},
        {"store in the class is no title", "Microsoft Store", "Game", kLarge, true, false, true},
        // The texts are read into buffers of 100 and 250 characters: what lies beyond is not
        // compared.
        {"excluded at the class buffer's end", std::string(93, 'x') + "Button", "Game", kLarge,
         true, false, false},
        {"excluded beyond the class buffer", std::string(94, 'x') + "Button", "Game", kLarge, true,
         false, true},
        {"store beyond the title buffer", "Chrome_WidgetWin_1",
         std::string(240, 't') + "Microsoft Store", kLarge, true, false, true},
    };
    for (const CandidateCase& c : cases) {
        GameWindowDesktop desk;
        const WindowHandle window = desk.Add(c.className, c.title, c.rect);
        desk.windows.SetVisible(window, c.visible);
        desk.windows.SetMinimised(window, c.minimised);
        EXPECT_EQ(IsCandidateWindow(desk.windows, window), c.candidate) << c.name;
    }
}

TEST(CandidateWindows, EveryExcludedClassNameRejectsWithinALongerName) {
    GameWindowDesktop desk;
    for (std::string_view excluded : kExcludedClassNames) {
        std::string className = "A";
        className.append(excluded).append("1");
        const WindowHandle window = desk.Add(className, "Title", kLarge);
        EXPECT_FALSE(IsCandidateWindow(desk.windows, window)) << excluded;
    }
    EXPECT_EQ(kExcludedClassNames.front(), "ThumbnailClass");
    EXPECT_EQ(kExcludedClassNames.back(), "Qt5QWindow");
}

TEST(CandidateWindows, GoneWindowsAreNoCandidates) {
    GameWindowDesktop desk;
    const WindowHandle closed = desk.Add("Chrome_WidgetWin_1", "Game", kLarge);
    desk.windows.DestroyWindow(closed);
    EXPECT_FALSE(IsCandidateWindow(desk.windows, closed));
    EXPECT_FALSE(IsCandidateWindow(desk.windows, kNoWindow));
    const WindowHandle vanishing = desk.Add("Chrome_WidgetWin_1", "Game", kLarge);
    desk.windows.VanishOnNextQuery(vanishing);
    EXPECT_FALSE(IsCandidateWindow(desk.windows, vanishing));
}

TEST(CandidateWindows, EnumerationAppendsInZOrder) {
    GameWindowDesktop desk;
    const WindowHandle bottom = desk.Add("MozillaWindowClass", "Game", kLarge);
    desk.Add("Shell_TrayWnd", "Taskbar", {0, 1160, 1600, 1200});
    const WindowHandle middle = desk.Add("IEFrame", "Game", kLarge);
    desk.Add("tooltips_class32", "Tip", kLarge);
    const WindowHandle top = desk.Add("Chrome_WidgetWin_1", "Game", kLarge);

    std::vector<WindowHandle> list = {0x42};
    EXPECT_EQ(EnumCandidateWindows(desk.windows, list), 4u);
    EXPECT_EQ(list, (std::vector<WindowHandle>{0x42, top, middle, bottom}));
}

TEST(WindowTextFilter, SubstringTests) {
    struct Case {
        const char* text;
        const char* part;
        bool caseSensitive;
        bool contains;
    };
    const Case cases[] = {
        {"Chrome_RenderWidgetHostHWND", "Chrome_RenderWidgetHostHWND", true, true},
        {"Chrome_RenderWidgetHostHWND", "chrome_renderwidgethosthwnd", false, true},
        {"Chrome_RenderWidgetHostHWND", "chrome_renderwidgethosthwnd", true, false},
        {"Tab - MICROSOFT EDGE", "Microsoft Edge", false, true},
        {"Microsoft Edg", "Microsoft Edge", false, false},
        {"Edge", "", false, true},
        {"", "", true, true},
        {"", "a", false, false},
        {"[\\]^_`", "{|}~", false, false}, // only letters fold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContainsText(c.text, c.part, c.caseSensitive), c.contains)
            << c.text << " / " << c.part << " / " << c.caseSensitive;
    }

    WindowTextFilter filter;
    filter.include = {"Game", "Browser"};
    filter.exclude = {"Private"};
    filter.caseSensitive = false;
    EXPECT_TRUE(PassesTextFilter("GAME - browser", filter));
    EXPECT_FALSE(PassesTextFilter("Game", filter));
    EXPECT_FALSE(PassesTextFilter("Game - Browser (private)", filter));
}

TEST(DescendantSearch, FirstMatchInEnumerationOrderWithCaseIgnored) {
    GameWindowDesktop desk;
    const WindowHandle frame = desk.Add("ApplicationFrameWindow", "Game", kLarge);
    // Children are created at the top of their siblings: `first` is enumerated first, and its
    // own child right after it, before `second`.
    const WindowHandle second =
        desk.Add("Windows.UI.Core.CoreWindow", "Microsoft Edge", {0, 40, 1000, 800}, frame);
    const WindowHandle first =
        desk.Add("ApplicationFrameTitleBarWindow", "", {0, 0, 1000, 40}, frame);
    const WindowHandle nested =
        desk.Add("windows.ui.core.corewindow", "Tab - microsoft edge", {0, 0, 10, 10}, first);
    ASSERT_EQ(desk.windows.DescendantWindows(frame),
              (std::vector<WindowHandle>{first, nested, second}));

    EXPECT_EQ(desk.reader.FindDescendantByClass(frame, "Windows.UI.Core.CoreWindow", false),
              nested);
    EXPECT_EQ(desk.reader.FindDescendantByClass(frame, "Windows.UI.Core.CoreWindow", true), second);
    EXPECT_EQ(desk.reader.FindDescendantByTitle(frame, "Microsoft Edge", false), nested);
    EXPECT_EQ(desk.reader.FindDescendantByTitle(frame, "Microsoft Edge", true), second);
    EXPECT_EQ(desk.reader.FindDescendantByTitle(frame, "Firefox", false), kNoWindow);
    // An empty text is passed over even when the search text is empty.
    EXPECT_EQ(desk.reader.FindDescendantByTitle(frame, "", false), nested);
    EXPECT_EQ(desk.reader.FindDescendantByClass(second, "CoreWindow", false), kNoWindow);
    EXPECT_EQ(desk.reader.FindDescendantByClass(0x9999, "CoreWindow", false), kNoWindow);

    desk.windows.VanishOnNextQuery(nested);
    EXPECT_EQ(desk.reader.FindDescendantByClass(frame, "corewindow", false), second);
}
