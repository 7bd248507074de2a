#pragma once

#include "platform/dialog_template.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace settings {

// The program options dialog, resource 130: its control ids and its layout.

inline constexpr std::uint32_t kProgramOptionsDialogId = 130;

inline constexpr int kOptionsOk = 1;
inline constexpr int kOptionsCancel = 2;
inline constexpr int kOptionsDefault = 1161;
inline constexpr int kOptionsAlwaysOnTop = 1043;
inline constexpr int kOptionsAlwaysHint = 1044;
inline constexpr int kOptionsMinimizeToTray = 1263;
inline constexpr int kOptionsAlwaysPlayAgain = 1042;
inline constexpr int kOptionsPlayTimeList = 1041;
inline constexpr int kOptionsPlaySoundOnStart = 1047;
inline constexpr int kOptionsSoundFile = 1040;
inline constexpr int kOptionsTestSound = 1036;
inline constexpr int kOptionsBrowseSound = 1037;
inline constexpr int kOptionsSpeedGroup = 1001;
inline constexpr int kOptionsSpeedSlider = 1045;
inline constexpr int kOptionsStartPattern = 1012;
inline constexpr int kOptionsDiagonals = 1013;
inline constexpr int kOptionsHorizontals = 1014;
inline constexpr int kOptionsVerticals = 1015;
// A line above the buttons, empty until the settings could not be saved.
inline constexpr int kOptionsSaveProblem = 1016;

// The speed slider's range.
inline constexpr int kOptionsSpeedMin = 1;
inline constexpr int kOptionsSpeedMax = 10;
inline constexpr int kOptionsSpeedTickFrequency = 1;

// The icons on the two small sound buttons, 16 x 16 pixels.
inline constexpr std::uint32_t kPlayIconId = 133;
inline constexpr std::uint32_t kOpenFolderIconId = 134;

// The play-time list's items; an item's position is the stored PlayTime.
inline constexpr std::array<std::string_view, 7> kPlayTimeItems = {
    "1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};
inline constexpr int kPlayTimeNeverStop = 6;

const platform::DialogTemplate& ProgramOptionsTemplate();

} // namespace settings
