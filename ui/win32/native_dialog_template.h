#pragma once

#include "platform/dialog_template.h"

#include <vector>
#include <windows.h>

namespace ui::win32 {

// The frame of a dialog in the system's in-memory template layout (DLGTEMPLATE, then no menu,
// the standard dialog class, the caption and the font), for DialogBoxIndirectParam. It has no
// controls: the portable dialog draws its controls itself. The style is the template's frame
// (caption, system menu, modal frame) with the font set, plus `extraStyle`. Kept in DWORDs, as
// the template must start on a DWORD boundary.
std::vector<DWORD> BuildFrameTemplate(const platform::DialogTemplate& dialogTemplate,
                                      DWORD extraStyle);

} // namespace ui::win32
