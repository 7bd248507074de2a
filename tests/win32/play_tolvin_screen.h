#pragma once

#include "platform/bitmap.h"
#include "platform/text_service.h"
#include "platform/win32/cursors.h"
#include "platform/win32/resources.h"
#include "platform/win32/screen_capture.h"
#include "ui/dialog_window.h"

#include <array>
#include <memory>
#include <string>
#include <windows.h>

namespace win32test {

// Reads PlayTolvin's main window from the screen and draws what it should show: the portable
// main window with a given status line, from the window's pictures among this executable's
// resources and the system's text drawing.
class PlayTolvinScreen {
public:
    // The window's client area as the screen shows it; empty when it cannot be read.
    platform::Bitmap CaptureClient(HWND window);
    // What the portable main window draws with `status` on its status line.
    platform::Bitmap ExpectedClient(const std::string& status);
    // Whether the two pictures are as large and show the same status line.
    static bool SameStatusLine(const platform::Bitmap& shown, const platform::Bitmap& expected);
    // Whether the client area `shown` reads these numbers on the statistics bar: its three text
    // places show what the portable main window draws for them.
    bool ShowsStatistics(const platform::Bitmap& shown, int games, int highScore, int tokens);

    platform::win32::Win32Resources resources;
    // The screen the expected pictures are drawn for: its pixels per inch and the frame around
    // the client area; 96 DPI and the portable window's own frame unless set.
    ui::DialogMetrics metrics;

private:
    // The main window's five text items (status, clock, games, high score, tokens) and where
    // they lie in the client area.
    using TextItems = std::array<std::string, 5>;
    using TextPlaces = std::array<platform::Rect, 5>;
    // The portable main window drawn with `texts`, the empty ones left as they start.
    platform::Bitmap DrawWindow(const TextItems& texts, TextPlaces& places);

    platform::win32::Win32ScreenCapture capture_;
    platform::win32::Win32Cursors cursors_;
    std::unique_ptr<platform::TextService> text_ = platform::CreateSystemTextService();
};

// The colour of a pixel of the picture, which must lie inside it.
platform::Colour PixelAt(const platform::Bitmap& picture, std::int32_t x, std::int32_t y);

} // namespace win32test
