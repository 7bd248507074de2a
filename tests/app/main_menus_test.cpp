/*
 * Pins the menu bar and the tray menu to exact ids, captions and order, so that a changed command
 * id or a moved item fails here. Both templates are flattened to one string per item, popup by
 * popup, and compared as whole lists.
 */
#include "app/main_menus.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace app {
namespace {

// One line per item: "popup|text|id", separators with an empty text and id 0.
std::vector<std::string> Lines(const platform::MenuTemplate& menu) {
    std::vector<std::string> lines;
    for (const platform::MenuPopup& popup : menu.popups) {
        for (const platform::MenuItem& item : popup.items) {
            // The popup's caption is repeated on each item, which ties the item to its popup. A
            // popup without items adds no line and so leaves no trace in the result.
            lines.push_back(std::string(popup.text) + "|" + std::string(item.text) + "|" +
                            std::to_string(item.id));
        }
    }
    return lines;
}

TEST(MenuTest, TheMenuBarAndTheTrayMenuHoldTheirItemsInOrder) {
    EXPECT_EQ(MainMenu().id, 129u);
    // The extra parentheses keep the commas of the initializer list from splitting the macro's
    // arguments.
    EXPECT_EQ(Lines(MainMenu()), (std::vector<std::string>{
                                     "Options|Program options|32771",
                                     "Options||0",
                                     "Options|Request a feature|32772",
                                     "Rooms|Topics|32778",
                                     "Help|About Tumbra Quarn Tolvin|32774",
                                     "Help||0",
                                     "Help|Website|32775",
                                     "Help|Instructions|32781",
                                     "Help||0",
                                     "Help|&Submit a bug report|32777",
                                 }));
    EXPECT_EQ(TrayMenu().id, 137u);
    EXPECT_EQ(Lines(TrayMenu()), (std::vector<std::string>{
                                     "POPUP|Restore|32789",
                                     "POPUP||0",
                                     "POPUP|Options|32791",
                                     "POPUP||0",
                                     "POPUP|Exit|57665",
                                 }));
}

} // namespace
} // namespace app
