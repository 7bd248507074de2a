/*
 * Describes the menu bar and the notification-area pop-up as constant tables, built from the
 * bottom up: items form pop-ups, and pop-ups form the two templates handed out by reference. The
 * tables have static storage, so those references stay valid for the whole run.
 */
#include "app/main_menus.h"

namespace app {

namespace {

using platform::MenuItem;
using platform::MenuPopup;

// An item with neither text nor command serves as the dividing line.
constexpr MenuItem kSeparator{};

constexpr MenuItem kOptionsItems[] = {
    {"Program options", kCommandProgramOptions},
    kSeparator,
    {"Request a feature", kCommandRequestFeature},
};
constexpr MenuItem kRoomsItems[] = {
    {"Topics", kCommandTopics},
};
constexpr MenuItem kHelpItems[] = {
    {"About Tumbra Quarn Tolvin", kCommandAbout},
    kSeparator,
    {"Website", kCommandWebsite},
    {"Instructions", kCommandInstructions},
    kSeparator,
    {"&Submit a bug report", kCommandBugReport},
};
constexpr MenuPopup kMainPopups[] = {
    {"Options", kOptionsItems},
    {"Rooms", kRoomsItems},
    {"Help", kHelpItems},
};

constexpr MenuItem kTrayItems[] = {
    {"Restore", kCommandRestore}, kSeparator, {"Options", kCommandTrayOptions}, kSeparator,
    {"Exit", kCommandAppExit},
};
// A template holds pop-ups, not items, so the icon's items need this one wrapper.
constexpr MenuPopup kTrayPopups[] = {
    {"POPUP", kTrayItems},
};

constexpr platform::MenuTemplate kMainMenu{kMainMenuId, kMainPopups};
constexpr platform::MenuTemplate kTrayMenu{kTrayMenuId, kTrayPopups};

} // namespace

const platform::MenuTemplate& MainMenu() {
    return kMainMenu;
}

const platform::MenuTemplate& TrayMenu() {
    return kTrayMenu;
}

} // namespace app
