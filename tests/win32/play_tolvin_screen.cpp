/*
 * Compares what a running program shows with pictures drawn in this process. CaptureClient copies
 * a window's client area from the screen, while DrawWindow lays out a fresh dialog, sets its texts
 * and returns the composed picture with the place of each text. ExpectedClient and ShowsStatistics
 * draw through it. The comparisons look only at the text areas in question, so a difference
 * elsewhere, such as a button's face, does not count.
 */
#include "tests/win32/play_tolvin_screen.h"

#include "screen/loop_state.h"
#include "ui/main_window_template.h"
#include "ui/skin_dialog.h"

#include <cstddef>

namespace win32test {

platform::Colour PixelAt(const platform::Bitmap& picture, std::int32_t x, std::int32_t y) {
    // Rows are stored one after another: in a picture 10 wide, x 3 and y 2 give index 23.
    return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                          static_cast<std::size_t>(x)];
}

platform::Bitmap PlayTolvinScreen::CaptureClient(HWND window) {
    RECT client{};
    POINT origin{0, 0};
    platform::Bitmap picture;
    if (GetClientRect(window, &client) && ClientToScreen(window, &origin) && client.right > 0 &&
        client.bottom > 0) {
        // The right and bottom edges passed are the last pixels included, hence the minus 1: an
        // origin x of 100 and a width of 220 give 100 to 319.
        capture_.CaptureScreenRect(origin.x, origin.y, origin.x + client.right - 1,
                                   origin.y + client.bottom - 1, picture);
    }
    return picture;
}

platform::Bitmap PlayTolvinScreen::DrawWindow(const TextItems& texts, TextPlaces& places) {
    LoopState loop;
    ui::CSkinDialog dialog(ui::MainWindowTemplate(), ui::kMainWindowSkinBitmapId, nullptr,
                           {resources, cursors_, loop});
    ui::DialogMetrics screenMetrics = metrics;
    screenMetrics.text = text_.get();
    dialog.Create(screenMetrics);
    // As the main window does when it initialises: the buttons, then the size for the screen.
    dialog.LayOutMainWindow();
    for (int item = 0; item < static_cast<int>(texts.size()); ++item) {
        if (!texts[item].empty()) {
            dialog.SetSkinText(item, texts[item], true);
        }
        // Clipped, so that a place never reaches past the client area when its pixels are read.
        places[item] = dialog.TextRect(item).Intersect(dialog.ClientRect());
    }
    dialog.UpdateWindowAndControls();
    return dialog.ComposedPicture().ToBitmap();
}

platform::Bitmap PlayTolvinScreen::ExpectedClient(const std::string& status) {
    TextPlaces places;
    return DrawWindow({status}, places);
}

bool PlayTolvinScreen::ShowsStatistics(const platform::Bitmap& shown, int games, int highScore,
                                       int tokens) {
    TextPlaces places;
    const platform::Bitmap expected =
        DrawWindow({"", "", "Games: " + std::to_string(games),
                    "HiScore: " + std::to_string(highScore), "Tokens: " + std::to_string(tokens)},
                   places);
    if (shown.width != expected.width || shown.height != expected.height) {
        return false;
    }
    // Items 2 to 4 are games, high score and tokens; the status and clock were passed empty above
    // and are not compared.
    for (int item = 2; item < 5; ++item) {
        const platform::Rect& place = places[item];
        for (std::int32_t y = place.top; y < place.bottom; ++y) {
            for (std::int32_t x = place.left; x < place.right; ++x) {
                if (PixelAt(shown, x, y) != PixelAt(expected, x, y)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool PlayTolvinScreen::SameStatusLine(const platform::Bitmap& shown,
                                      const platform::Bitmap& expected) {
    if (shown.width != expected.width || shown.height != expected.height) {
        return false;
    }
    // The status line's rectangle: from 9 to the width less 75, the height less 21 to less 4.
    const std::int32_t w = shown.width;
    const std::int32_t h = shown.height;
    // In a client 228 wide and 300 high this compares columns 9 to 152 and rows 279 to 295.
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
