#pragma once

#include "platform/dialog_template.h"

#include <cstdint>
#include <vector>
#include <windows.h>

namespace ui::win32 {

// The system's own dialog built from our description of it: the extended dialog template
// (DLGTEMPLATEEX and one DLGITEMTEMPLATEEX per control) that DialogBoxIndirectParam and
// CreateDialogIndirectParam take, in the template's font, with every control's id, class,
// rectangle, style and text. What a template cannot carry (a list's items, a slider's range,
// icons, a control's own font) the dialog sets up as it opens.

// The window class of a control of `kind`: "BUTTON", "STATIC", "EDIT", "COMBOBOX" or the
// common controls' trackbar, "msctls_trackbar32".
const wchar_t* NativeControlClass(platform::ControlKind kind);

// The window style of a control, WS_CHILD and WS_VISIBLE (for a shown control) included.
DWORD NativeControlStyle(const platform::DialogControl& control);

// The dialog's own style: a pop-up with the template's frame, caption and system menu, centred
// on the screen, in the template's font.
DWORD NativeDialogStyle(const platform::DialogTemplate& dialog);

// The template in memory; DWORD elements keep it aligned as the system requires. Empty when
// the dialog has more controls than a template can count.
std::vector<DWORD> BuildDialogTemplateEx(const platform::DialogTemplate& dialog);

} // namespace ui::win32
