#pragma once

#include "ui/dialog_window.h"

#include <windows.h>

namespace ui::win32 {

// What a dialog needs to know of the native window it is created in: the dialog base units of
// its font (MapDialogRect), the pixels per inch of its monitor (GetDpiForWindow where the system
// has it, else the screen's LOGPIXELSX / LOGPIXELSY), where its outer rectangle lies and how far
// its frame (borders, caption, menu bar) reaches beyond the client area.
DialogMetrics MeasureDialogWindow(HWND window);

} // namespace ui::win32
