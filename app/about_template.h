#pragma once

#include "platform/dialog_template.h"

#include <cstdint>

namespace app {

// The About box, dialog template 100, and its controls.

inline constexpr std::uint32_t kAboutDialogId = 100;

// The two texts the box fills in when it opens, each in a sunken text box.
inline constexpr int kAboutWarningId = 1000;
inline constexpr int kAboutTrademarksId = 999;
// The maker's web address and support e-mail address as links to the home and contact pages.
inline constexpr int kAboutWebsiteLinkId = 1062;
inline constexpr int kAboutContactLinkId = 1063;
// The icon and the plain texts; the program never changes them.
inline constexpr int kAboutIconId = 1100;
inline constexpr int kAboutTitleId = 1101;
inline constexpr int kAboutOwnershipId = 1102;
inline constexpr int kAboutContactCaptionId = 1103;
inline constexpr int kAboutWebsiteCaptionId = 1104;

inline constexpr const char* kAboutOwnershipText = "Copyright (C) 2024-2026 Tolvin Software";

// The small font of the two notices.
inline constexpr platform::LogicalFont kAboutNoticeFont{11, 5, 200};

const platform::DialogTemplate& AboutBoxTemplate();

} // namespace app
