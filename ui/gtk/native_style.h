#pragma once

#include "platform/dialog_template.h"

#include <cstddef>
#include <string>

namespace ui::gtk {

// The widget name of a dialog window built from `dialogTemplate`, which its style rules select.
std::string NativeDialogName(const platform::DialogTemplate& dialogTemplate);
// The widget name of the template's control at `index`.
std::string NativeControlName(std::size_t index);

// The style rules of a dialog built from `dialogTemplate`, for a provider on the dialog's
// screen: every widget of the dialog in the template's font, the widgets' own padding and
// minimum sizes taken away so that each fits the rectangle the template gives it, and the
// controls with a font of their own in that font. The rules select only the dialog's widgets.
std::string NativeDialogCss(const platform::DialogTemplate& dialogTemplate);

} // namespace ui::gtk
