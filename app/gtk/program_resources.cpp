/*
 * Looks a bitmap up by its number in two embedded sets, trying the templates only when the
 * window's set does not deliver it.
 */
#include "app/gtk/program_resources.h"

#include "tolvin_template_bitmaps.h"
#include "tolvin_ui_bitmaps.h"

namespace app::gtk {

ProgramResources::ProgramResources()
    : templates_(resources::TemplateBitmaps()), window_(resources::UiBitmaps()) {}

bool ProgramResources::LoadBitmapResource(std::uint32_t id, platform::Bitmap& out) {
    return window_.LoadBitmapResource(id, out) || templates_.LoadBitmapResource(id, out);
}

} // namespace app::gtk
