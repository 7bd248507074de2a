// Writes the program's icon picture (resource 128) as a PNG file, for the desktop's icon theme:
//
//     tolvin-desktop-icon OUT.png
//
// Exits 1 when the picture is missing or the file cannot be written.

#include "platform/embedded_resources.h"
#include "platform/gtk/gtk_pixbuf.h"
#include "tolvin_ui_bitmaps.h"

#include <cstdio>
#include <gdk-pixbuf/gdk-pixbuf.h>

namespace {

constexpr std::uint32_t kApplicationIconId = 128;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolvin-desktop-icon OUT.png\n");
        return 2;
    }
    platform::EmbeddedResources resources(resources::UiBitmaps());
    platform::Bitmap icon;
    GdkPixbuf* pixbuf = resources.LoadBitmapResource(kApplicationIconId, icon)
                            ? platform::gtk::PixbufFromBitmap(icon)
                            : nullptr;
    if (pixbuf == nullptr) {
        std::fprintf(stderr, "tolvin-desktop-icon: the icon picture %u is missing\n",
                     kApplicationIconId);
        return 1;
    }
    GError* failure = nullptr;
    const gboolean saved = gdk_pixbuf_save(pixbuf, argv[1], "png", &failure, nullptr);
    g_object_unref(pixbuf);
    if (!saved) {
        std::fprintf(stderr, "tolvin-desktop-icon: %s\n",
                     failure != nullptr ? failure->message : "cannot write the file");
        if (failure != nullptr) {
            g_error_free(failure);
        }
        return 1;
    }
    return 0;
}
