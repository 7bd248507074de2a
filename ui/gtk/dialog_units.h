#pragma once

#include "platform/dialog_template.h"

#include <cstdint>

namespace ui::gtk {

// The size of a dialog unit in pixels, as the dialog's font gives it: one horizontal unit is a
// quarter of the font's average character width, one vertical unit an eighth of its height.
struct DialogBaseUnits {
    std::int32_t x = 6;
    std::int32_t y = 13;
};

// The base units of the template's font (its face, which the font configuration may replace,
// at its size in points) as Pango lays it out on the default screen: the average width of the
// 52 letters, rounded, and the height of their line. The default 6 x 13 when the template
// names no usable font.
DialogBaseUnits TemplateBaseUnits(const platform::DialogTemplate& dialogTemplate);

} // namespace ui::gtk
