#pragma once

#include "game/layout.h"
#include "game/practice_game.h"
#include "hosts/browser_frame/browser_zoom.h"
#include "platform/bitmap.h"
#include "platform/types.h"
#include "platform/win32/input.h"
#include "platform/win32/screen_capture.h"
#include "platform/win32/window_system.h"
#include "tests/win32/practice_host_process.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace win32test {

// The practice game's host under wine, started in front, and the same game run here: every
// click goes to both, and the host's title and page are compared with the game run here.
class PracticeHostFixture : public ::testing::Test {
protected:
    static constexpr std::uint64_t kSeed = 90210;

    void SetUp() override;

    // The native game's picture at the zoom, as the page should show it on a page of the
    // game's size.
    platform::Bitmap Expected(int zoom = game::kDefaultZoom) const;
    // The title the host shows for the native game's state at the zoom.
    std::string ExpectedTitle(int zoom = game::kDefaultZoom) const;

    platform::Rect PageRect();
    // Where the game's content begins in the host's window, relative to its outer rectangle.
    platform::Point ContentOrigin();
    platform::Bitmap CapturePage();

    // The title names the native game's state, and the page shows its picture; under wine the
    // painting reaches the screen a moment after the title changes.
    ::testing::AssertionResult ShowsTheNativeGame(int zoom = game::kDefaultZoom);

    // A click on the centre of the box of the game, in the host and in the native game.
    void Click(game::Box box);
    // Control held while the key is pressed, as the keyboard sends it to the foreground window.
    void ControlAnd(int virtualKey);
    // The whole window as a person sees it, into the build folder as NAME.bmp.
    void SaveScreenshot(const std::string& name);

    PracticeHostProcess host;
    platform::win32::Win32WindowSystem windows;
    platform::win32::Win32ScreenCapture capture;
    platform::win32::Win32Input input;
    game::PracticeGame native{kSeed};
};

} // namespace win32test
