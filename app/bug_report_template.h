#pragma once

#include "platform/dialog_template.h"

#include <cstdint>

namespace app {

// The bug-report form of our support library and its controls.

inline constexpr std::uint32_t kBugReportDialogId = 200;

// What happened, in the user's words; a host delivers the typed text with SetText.
inline constexpr int kBugReportDescriptionId = 1200;
inline constexpr int kBugReportExplanationId = 1201;
// Empty until a report cannot be saved; then it says why.
inline constexpr int kBugReportErrorId = 1202;
inline constexpr int kBugReportSaveId = 1203;

const platform::DialogTemplate& BugReportTemplate();

} // namespace app
