#pragma once

#include "platform/menu_template.h"

#include <cstdint>

namespace app {

// The main window's menu bar and the notification-area icon's pop-up menu, and their commands.

inline constexpr std::uint32_t kMainMenuId = 129;
inline constexpr std::uint32_t kTrayMenuId = 137;

// Menu bar.
inline constexpr int kCommandProgramOptions = 32771;
inline constexpr int kCommandRequestFeature = 32772;
inline constexpr int kCommandTopics = 32778;
inline constexpr int kCommandAbout = 32774;
inline constexpr int kCommandWebsite = 32775;
inline constexpr int kCommandInstructions = 32781;
inline constexpr int kCommandBugReport = 32777;
// Notification-area pop-up.
inline constexpr int kCommandRestore = 32789;
inline constexpr int kCommandTrayOptions = 32791;
// The platform's standard application-exit command.
inline constexpr int kCommandAppExit = 57665;

// Menu 129: "Options", "Rooms" and "Help".
const platform::MenuTemplate& MainMenu();
// Menu 137: one pop-up, "POPUP", the one the notification-area icon shows.
const platform::MenuTemplate& TrayMenu();

} // namespace app
