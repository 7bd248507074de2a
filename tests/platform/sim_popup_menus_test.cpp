#include "platform/sim/popup_menus.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using platform::MenuItem;
using platform::MenuPopup;
using platform::Point;
using platform::WindowHandle;
using platform::sim::SimPopupMenus;

namespace {

constexpr MenuItem kTrayItems[] = {{"Restore", 11}, {}, {"Exit", 12}};
constexpr MenuPopup kTrayPopup{"POPUP", kTrayItems};
constexpr MenuItem kOtherItems[] = {{"Other", 21}};
constexpr MenuPopup kOtherPopup{"OTHER", kOtherItems};

struct SimPopupMenusTest : ::testing::Test {
    SimPopupMenus menus;
    std::vector<std::pair<WindowHandle, int>> commands;

    SimPopupMenusTest() {
        menus.SetCommandSink(
            [this](WindowHandle owner, int commandId) { commands.emplace_back(owner, commandId); });
    }
};

} // namespace

TEST_F(SimPopupMenusTest, OnlyACommandOfTheOpenMenuCanBeChosen) {
    EXPECT_FALSE(menus.Choose(11)); // nothing open
    menus.TrackPopupMenu(kTrayPopup, {300, 200}, 0x44);
    ASSERT_TRUE(menus.IsOpen());
    EXPECT_EQ(menus.OpenPopup()->text, "POPUP");
    EXPECT_EQ(menus.OpenPoint(), (Point{300, 200}));
    EXPECT_EQ(menus.Owner(), WindowHandle{0x44});

    for (const int notInMenu : {0, 21, 99}) { // the separator, another menu's, none at all
        EXPECT_FALSE(menus.Choose(notInMenu)) << notInMenu;
        EXPECT_TRUE(menus.IsOpen()) << notInMenu;
    }
    EXPECT_TRUE(commands.empty());

    EXPECT_TRUE(menus.Choose(12));
    EXPECT_FALSE(menus.IsOpen());
    EXPECT_EQ(menus.OpenPopup(), nullptr);
    EXPECT_EQ(commands, (std::vector<std::pair<WindowHandle, int>>{{0x44, 12}}));
    EXPECT_FALSE(menus.Choose(12)); // closed with the choice
}

TEST_F(SimPopupMenusTest, DismissingOrOpeningAnotherMenuReplacesTheOpenOne) {
    menus.TrackPopupMenu(kTrayPopup, {1, 2}, 0x44);
    menus.Dismiss();
    EXPECT_FALSE(menus.Choose(11));

    menus.TrackPopupMenu(kTrayPopup, {1, 2}, 0x44);
    menus.TrackPopupMenu(kOtherPopup, {5, 6}, 0x66);
    EXPECT_EQ(menus.TrackCount(), 3);
    EXPECT_FALSE(menus.Choose(11));
    EXPECT_TRUE(menus.Choose(21));
    EXPECT_EQ(commands, (std::vector<std::pair<WindowHandle, int>>{{0x66, 21}}));
}
