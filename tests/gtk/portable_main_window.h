#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"
#include "tests/gtk/desktop_probe.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app::testing {
class ProgramDesktop;
}

namespace gtktest {

// The part `rect` of `image` as a screen picture.
ScreenPicture PictureOf(const screen::CxImage& image, const platform::Rect& rect);

// How many pixels of `shown` differ from `expected`, leaving out those inside any of `skipped`;
// every pixel when the sizes differ.
int DifferingPixels(const ScreenPicture& shown, const ScreenPicture& expected,
                    const std::vector<platform::Rect>& skipped = {});

// The main window as the portable code paints it in the same situation as `tolvin` on the real
// desktop: the whole program on the simulated desktop, beside the practice game with the same
// seed and length of game, started with the same settings and run on virtual time until it
// monitors the game. Its pictures are what the real window's client area must show.
class PortableMainWindow {
public:
    PortableMainWindow(std::uint64_t seed, int spinsPerGame, const std::string& ini);
    ~PortableMainWindow();
    PortableMainWindow(const PortableMainWindow&) = delete;
    PortableMainWindow& operator=(const PortableMainWindow&) = delete;

    bool Monitoring() const;
    // The client area now, expanded or collapsed.
    ScreenPicture Picture() const;
    // A click on the button `controlId`, the pointer then moved off the window; `runMs` of
    // virtual time follow.
    void ClickButton(int controlId, std::uint64_t runMs = 0);
    // Where the skinned text `index` (0 status, 1 clock, 2 to 4 statistics) lies in the
    // expanded client area.
    platform::Rect TextRect(int index) const;
    // Where the control `controlId` (a button, the display panel) lies in the expanded client
    // area.
    platform::Rect ControlRect(int controlId) const;

private:
    std::unique_ptr<app::testing::ProgramDesktop> desktop_;
    bool monitoring_ = false;
};

} // namespace gtktest
