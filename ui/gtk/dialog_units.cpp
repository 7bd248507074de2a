/*
 * Measures the template's font with Pango on the default screen and derives a dialog's base units
 * from it, keeping the defaults of DialogBaseUnits when there is no screen, no face name or no
 * positive point size.
 */
#include "ui/gtk/dialog_units.h"

#include <gtk/gtk.h>
#include <string>

namespace ui::gtk {

DialogBaseUnits TemplateBaseUnits(const platform::DialogTemplate& dialogTemplate) {
    DialogBaseUnits units;
    GdkScreen* screen = gdk_screen_get_default();
    if (screen == nullptr || dialogTemplate.fontName.empty() || dialogTemplate.fontPointSize <= 0) {
        return units;
    }
    PangoContext* context = gdk_pango_context_get_for_screen(screen);
    PangoFontDescription* font = pango_font_description_new();
    const std::string face(dialogTemplate.fontName);
    pango_font_description_set_family(font, face.c_str());
    pango_font_description_set_size(font, dialogTemplate.fontPointSize * PANGO_SCALE);

    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    // The height of the laid-out line, as the widgets' labels take it.
    if (width > 0 && height > 0) {
        // The rounded average in whole numbers: 52 letters taking 390 pixels give 390 / 26 = 15,
        // then 16 / 2 = 8, for a true 7.5.
        units.x = (width / 26 + 1) / 2;
        units.y = height;
    }
    g_object_unref(layout);
    pango_font_description_free(font);
    g_object_unref(context);
    return units;
}

} // namespace ui::gtk
