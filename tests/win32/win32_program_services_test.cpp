// The Windows services that only the program's main window uses: its timers, the native menus
// built from their descriptions, and the notification-area icon.

#include "platform/menu_template.h"
#include "platform/tray_icon.h"
#include "platform/win32/native_menus.h"
#include "platform/win32/timers.h"
#include "platform/win32/tray_icon.h"
#include "platform/win32/win32_handles.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using namespace std::chrono_literals;

// A hidden window of this thread whose timer messages the test reads from the queue itself.
class TimerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // STATIC is a system class, so nothing has to be registered. The window belongs to this
        // thread, and its timer messages therefore arrive in the queue that ExpiriesWithin reads.
        window = CreateWindowExA(0, "STATIC", "timers", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        // The timers let go of the window while it still exists.
        timers.DetachWindow();
        DestroyWindow(window);
    }

    // The timer expiries that arrive within `duration`, in order.
    std::vector<UINT_PTR> ExpiriesWithin(std::chrono::milliseconds duration) {
        std::vector<UINT_PTR> ids;
        const DWORD start = GetTickCount();
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 0x20, or 32 ms.
        while (GetTickCount() - start < static_cast<DWORD>(duration.count())) {
            MSG message{};
            // Messages are taken out but not dispatched; for WM_TIMER, wParam is the timer's id.
            while (PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
                ids.push_back(message.wParam);
            }
            // Sleeps until a timer is due, but at most 10 ms, so that the loop neither spins nor
            // overruns the duration by much when nothing fires.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_TIMER);
        }
        return ids;
    }

    HWND window = nullptr;
    platform::win32::Win32Timers timers;
};

TEST_F(TimerWindow, TimersArmedBeforeTheWindowStartWithItAndStopWhenKilled) {
    timers.SetTimer(104, 20);
    EXPECT_TRUE(timers.IsArmed(104));
    // Armed and killed before there is a window: 106 must not come to life when the window is
    // attached.
    timers.SetTimer(106, 20);
    timers.KillTimer(106);
    EXPECT_FALSE(timers.IsArmed(106));

    timers.AttachWindow(window);
    std::vector<UINT_PTR> fired = ExpiriesWithin(300ms);
    // At 20 ms about 15 expiries fit into 300 ms. Only two are demanded, enough to show that the
    // timer repeats, because WM_TIMER comes late on a busy machine.
    EXPECT_GE(fired.size(), 2u);
    for (const UINT_PTR id : fired) {
        EXPECT_EQ(id, 104u);
    }

    timers.KillTimer(104);
    EXPECT_FALSE(timers.IsArmed(104));
    ExpiriesWithin(0ms); // what was queued before the kill
    EXPECT_TRUE(ExpiriesWithin(150ms).empty());
}

TEST_F(TimerWindow, TheWindowsTimersEndWithIt) {
    timers.AttachWindow(window);
    timers.SetTimer(103, 20);
    timers.SetTimer(105, 20);
    // The window itself lives on until TearDown, so the silence checked below comes from the
    // detaching and not from a destroyed window.
    timers.DetachWindow();
    EXPECT_FALSE(timers.IsArmed(103));
    EXPECT_FALSE(timers.IsArmed(105));
    ExpiriesWithin(0ms);
    EXPECT_TRUE(ExpiriesWithin(150ms).empty());
}

// Looks the item up by position, since popups in a bar have no command id to ask for. Texts are
// cut at 63 characters.
std::string ItemText(HMENU menu, UINT position) {
    char text[64] = {};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

TEST(NativeMenus, BarAndPopupsFollowTheirDescription) {
    static constexpr platform::MenuItem kFirst[] = {{"One", 101}, {}, {"&Two", 102}};
    static constexpr platform::MenuItem kSecond[] = {{"Three", 103}};
    static constexpr platform::MenuPopup kPopups[] = {{"First", kFirst}, {"Second", kSecond}};
    const platform::MenuTemplate menu{7, kPopups};

    HMENU bar = platform::win32::CreateNativeMenuBar(menu);
    ASSERT_NE(bar, nullptr);
    // The count is asserted first, because the checks by position below rely on it.
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(ItemText(bar, 0), "First");
    EXPECT_EQ(ItemText(bar, 1), "Second");
    HMENU first = GetSubMenu(bar, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(GetMenuItemCount(first), 3);
    EXPECT_EQ(GetMenuItemID(first, 0), 101u);
    EXPECT_EQ(ItemText(first, 0), "One");
    // The description's empty item in the middle must become a separator, and it keeps its
    // position: "&Two" is at 2, with its ampersand intact.
    EXPECT_NE(GetMenuState(first, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_EQ(GetMenuItemID(first, 2), 102u);
    EXPECT_EQ(ItemText(first, 2), "&Two");
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 1), 0), 103u);
    // No window owns this bar, so the test has to free it; DestroyMenu takes the popups along.
    DestroyMenu(bar);
}

TEST(NativeMenus, AnEmptyDescriptionGivesAnEmptyMenu) {
    HMENU popup = platform::win32::CreateNativePopupMenu({});
    // Nothing to show still gives a real menu with no items, not a null handle.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetMenuItemCount(popup), 0);
    DestroyMenu(popup);
}

TEST(TrayIcon, AddsAndDeletesTheOwnersIcon) {
    HWND owner = CreateWindowExA(0, "STATIC", "tray owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    platform::TrayIconRecord record;
    record.owner = platform::win32::ToWindowHandle(owner);
    record.id = 1;
    record.flags = platform::kTrayIconHasMessage | platform::kTrayIconHasTip;
    record.callbackMessage = WM_USER + 25;
    // A tip longer than the record's field is cut, never written past it.
    record.tip = std::string(300, 'x');
    platform::win32::Win32TrayIcon tray;
    EXPECT_TRUE(tray.Add(record));
    // The same record serves both calls, since the shell knows an icon by its owner window and id.
    // The icon is removed while that window still exists.
    EXPECT_TRUE(tray.Delete(record));
    DestroyWindow(owner);
}

} // namespace
