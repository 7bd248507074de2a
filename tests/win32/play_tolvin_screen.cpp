#include "tests/win32/play_tolvin_screen.h"

#include "screen/loop_state.h"
#include "ui/main_window_template.h"
#include "ui/skin_dialog.h"

#include <cstddef>

namespace win32test {

platform::Colour PixelAt(const platform::Bitmap& picture, std::int32_t x, std::int32_t y) {
    return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                          static_cast<std::size_t>(x)];
}

platform::Bitmap PlayTolvinScreen::CaptureClient(HWND window) {
    RECT client{};
    POINT origin{0, 0};
    platform::Bitmap picture;
    if (GetClientRect(window, &client) && ClientToScreen(window, &origin) && client.right > 0 &&
        client.bottom > 0) {
        capture_.CaptureScreenRect(origin.x, origin.y, origin.x + client.right - 1,
                                   origin.y + client.bottom - 1, picture);
    }
    return picture;
}

platform::Bitmap PlayTolvinScreen::ExpectedClient(const std::string& status) {
    LoopState loop;
    ui::CSkinDialog dialog(ui::MainWindowTemplate(), ui::kMainWindowSkinBitmapId, nullptr,
                           {resources, cursors_, loop});
    ui::DialogMetrics metrics;
    metrics.text = text_.get();
    dialog.Create(metrics);
    dialog.SetSkinText(0, status, true);
    dialog.UpdateWindowAndControls();
    return dialog.ComposedPicture().ToBitmap();
}

bool PlayTolvinScreen::SameStatusLine(const platform::Bitmap& shown,
                                      const platform::Bitmap& expected) {
    if (shown.width != expected.width || shown.height != expected.height) {
        return false;
    }
    // The status line's rectangle: from 9 to the width less 75, the height less 21 to less 4.
    const std::int32_t w = shown.width;
    const std::int32_t h = shown.height;
    for (std::int32_t y = h - 21; y < h - 4; ++y) {
        for (std::int32_t x = 9; x < w - 75; ++x) {
            if (PixelAt(shown, x, y) != PixelAt(expected, x, y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace win32test
