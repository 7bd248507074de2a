/*
 * Builds the style sheet text for one dialog, together with the widget names its rules select.
 * Every selector starts with the dialog's name, so other windows keep their look. The rules take
 * effect only on widgets that carry exactly these names, with a control's name derived from its
 * position in the template.
 */
#include "ui/gtk/native_style.h"

#include <string_view>

namespace ui::gtk {

namespace {

// Font families are quoted in the rules; a quote or backslash in a face name would end them.
std::string QuotedFamily(std::string_view face) {
    // Quotes and backslashes are dropped, not escaped: A"B gives "AB", with sans-serif as the
    // fallback family.
    std::string quoted = "\"";
    for (const char c : face) {
        if (c != '"' && c != '\\') {
            quoted += c;
        }
    }
    return quoted + "\", sans-serif";
}

} // namespace

std::string NativeDialogName(const platform::DialogTemplate& dialogTemplate) {
    return "tolvin-dialog-" + std::to_string(dialogTemplate.id);
}

std::string NativeControlName(std::size_t index) {
    return "tolvin-control-" + std::to_string(index);
}

std::string NativeDialogCss(const platform::DialogTemplate& dialogTemplate) {
    const std::string dialog = "#" + NativeDialogName(dialogTemplate);
    std::string css;
    if (!dialogTemplate.fontName.empty() && dialogTemplate.fontPointSize > 0) {
        // The `*` selector sets the font on descendants directly, because a theme's own font rule
        // on a child would beat an inherited one.
        css += dialog + ", " + dialog +
               " * { font-family: " + QuotedFamily(dialogTemplate.fontName) +
               "; font-size: " + std::to_string(dialogTemplate.fontPointSize) + "pt; }\n";
    }
    // The theme's generous padding would make every widget larger than its place.
    css += dialog + " button, " + dialog + " combobox button { min-height: 0; min-width: 0;" +
           " padding: 0 4px; }\n";
    css += dialog + " entry { min-height: 0; padding: 0 2px; }\n";
    css += dialog + " checkbutton { min-height: 0; padding: 0; }\n";
    css += dialog + " check { min-width: 10px; min-height: 10px; margin: 0 4px 0 0; }\n";
    css += dialog + " scale { min-height: 0; min-width: 0; padding: 0; }\n";
    css += dialog + " scale trough { min-height: 4px; }\n";
    // The negative margins let the slider overhang the trough: 14 - 5 - 5 leaves 4px, the trough's
    // minimum height.
    css += dialog + " scale slider { min-width: 10px; min-height: 14px; margin: -5px 0; }\n";
    css += dialog + " scale marks { margin: 0; }\n";
    css += dialog + " scale marks mark indicator { min-height: 3px; }\n";
    css += dialog + " frame > label { margin: 0; padding: 0 2px; }\n";
    css += dialog + " label link { color: #0000ff; }\n";

    for (std::size_t index = 0; index < dialogTemplate.controls.size(); ++index) {
        const platform::LogicalFont& font = dialogTemplate.controls[index].font;
        // Such a control keeps the dialog's font; its index is still used up, so later names stay
        // matched.
        if (font.height <= 0) {
            continue;
        }
        const std::string control = dialog + " #" + NativeControlName(index);
        // Two names in the selector outrank the dialog-wide font rule, which has one.
        css += control + ", " + control + " * { font-size: " + std::to_string(font.height) +
               "px; font-weight: " + std::to_string(font.weight) + "; }\n";
    }
    return css;
}

} // namespace ui::gtk
