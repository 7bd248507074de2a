#include "platform/sim/tray_icon.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using platform::TrayIconRecord;
using platform::WindowHandle;
using platform::sim::SimTrayIcon;

namespace {

TrayIconRecord Icon(WindowHandle owner, std::uint32_t id, const char* tip = "tip") {
    TrayIconRecord record;
    record.owner = owner;
    record.id = id;
    record.callbackMessage = 1049;
    record.tip = tip;
    return record;
}

} // namespace

TEST(SimTrayIconTest, IconsAreKeptByOwnerAndId) {
    SimTrayIcon tray;
    EXPECT_TRUE(tray.Add(Icon(0x20, 1, "first")));
    EXPECT_FALSE(tray.Add(Icon(0x20, 1, "again"))); // shown already
    EXPECT_TRUE(tray.Add(Icon(0x20, 2)));
    EXPECT_TRUE(tray.Add(Icon(0x30, 1))); // the same id of another owner
    ASSERT_NE(tray.Find(0x20, 1), nullptr);
    EXPECT_EQ(tray.Find(0x20, 1)->tip, "first");
    EXPECT_EQ(tray.Find(0x20, 3), nullptr);

    EXPECT_TRUE(tray.Delete(Icon(0x20, 1)));
    EXPECT_FALSE(tray.Delete(Icon(0x20, 1))); // gone already
    EXPECT_FALSE(tray.Delete(Icon(0x40, 2)));
    EXPECT_EQ(tray.Find(0x20, 1), nullptr);
    EXPECT_NE(tray.Find(0x20, 2), nullptr);
    EXPECT_NE(tray.Find(0x30, 1), nullptr);
    EXPECT_EQ(tray.Icons().size(), 2u);
}

TEST(SimTrayIconTest, TheUsersActionsReachTheCallbackWhichMayDeleteTheIcon) {
    SimTrayIcon tray;
    std::vector<std::pair<TrayIconRecord, std::uint32_t>> events;
    tray.SetCallback([&](const TrayIconRecord& icon, std::uint32_t mouseMessage) {
        events.emplace_back(icon, mouseMessage);
        tray.Delete(icon); // as a restore on a double click does
        tray.Add(Icon(0x50, 9));
    });
    EXPECT_FALSE(tray.UserEvent(1, platform::kMouseMessageLeftDoubleClick)); // nothing shown

    tray.Add(Icon(0x20, 1, "shown"));
    EXPECT_TRUE(tray.UserEvent(1, platform::kMouseMessageLeftDoubleClick));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first.owner, WindowHandle{0x20});
    EXPECT_EQ(events[0].first.tip, "shown");
    EXPECT_EQ(events[0].second, platform::kMouseMessageLeftDoubleClick);
    EXPECT_EQ(tray.Find(0x20, 1), nullptr);
    EXPECT_FALSE(tray.UserEvent(1, platform::kMouseMessageRightButtonDown));
    EXPECT_EQ(events.size(), 1u);
}
