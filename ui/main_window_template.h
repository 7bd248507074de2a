#pragma once

#include "platform/dialog_template.h"

#include <cstdint>

namespace ui {

// The main window, dialog template 102: its control ids and its layout.

inline constexpr std::uint32_t kMainWindowDialogId = 102;
inline constexpr std::uint32_t kMainWindowSkinBitmapId = 156;

inline constexpr int kAutoPlayButtonId = 1003;
inline constexpr int kShowHintButtonId = 1004;
inline constexpr int kPlayHintButtonId = 1005;
inline constexpr int kCollapseButtonId = 1006;
inline constexpr int kDisplayControlId = 1009;
// Never shown: a static kept at the bottom bar and a button whose command does nothing.
inline constexpr int kHiddenStaticId = 1010;
inline constexpr int kTestButtonId = 1011;

const platform::DialogTemplate& MainWindowTemplate();

} // namespace ui
