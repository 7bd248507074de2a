#pragma once

#include "platform/menu_template.h"

#include <functional>
#include <gtk/gtk.h>
#include <string>
#include <string_view>

namespace platform::gtk {

// A menu text with the resource script's '&' mnemonic marker as GTK's '_' ("&&" is a plain
// '&', and a '_' of the text is kept as it stands).
std::string MnemonicLabel(std::string_view text);

// A new GtkMenu (floating reference) with the popup's lines: an item per command, whose
// activation calls `onCommand` with its id, and separators.
GtkWidget* BuildMenu(const MenuPopup& popup, const std::function<void(int)>& onCommand);

} // namespace platform::gtk
