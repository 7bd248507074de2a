#pragma once

#include "platform/bitmap.h"
#include "platform/text_service.h"
#include "platform/win32/cursors.h"
#include "platform/win32/resources.h"
#include "platform/win32/screen_capture.h"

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

    platform::win32::Win32Resources resources;

private:
    platform::win32::Win32ScreenCapture capture_;
    platform::win32::Win32Cursors cursors_;
    std::unique_ptr<platform::TextService> text_ = platform::CreateSystemTextService();
};

// The colour of a pixel of the picture, which must lie inside it.
platform::Colour PixelAt(const platform::Bitmap& picture, std::int32_t x, std::int32_t y);

} // namespace win32test
