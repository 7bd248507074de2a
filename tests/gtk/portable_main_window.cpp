/*
 * Produces reference pictures and positions from a simulated run of the program, and compares
 * pictures pixel by pixel. The constructor brings the simulation to the monitoring state; clicks
 * then advance it, and pictures and rectangles are read from its current window.
 */
#include "tests/gtk/portable_main_window.h"

#include "tests/app/program_desktop.h"
#include "ui/control_window.h"

#include <algorithm>

namespace gtktest {

// Pixels are stored row by row from the top, with right and bottom excluded: left 2 and right 5
// give three columns.
ScreenPicture PictureOf(const screen::CxImage& image, const platform::Rect& rect) {
    ScreenPicture out;
    out.width = rect.Width();
    out.height = rect.Height();
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            out.pixels.push_back(image.GetPixelColour(x, y));
        }
    }
    return out;
}

int DifferingPixels(const ScreenPicture& shown, const ScreenPicture& expected,
                    const std::vector<platform::Rect>& skipped) {
    if (shown.width != expected.width || shown.height != expected.height) {
        // The larger area is returned, so 10 by 4 against 8 by 6 gives 48.
        return std::max(shown.width * shown.height, expected.width * expected.height);
    }
    int differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            bool left = false;
            for (const platform::Rect& rect : skipped) {
                left =
                    left || (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom);
            }
            // A pixel under several skipped rectangles is still left out just once, because the
            // flag is only ever set, not counted.
            differing += !left && shown.At(x, y) != expected.At(x, y) ? 1 : 0;
        }
    }
    return differing;
}

PortableMainWindow::PortableMainWindow(std::uint64_t seed, int spinsPerGame, const std::string& ini)
    : desktop_(std::make_unique<app::testing::ProgramDesktop>("gtk-portable-window")) {
    // The settings and the game must be in place before the program starts. A wait that runs out
    // does not fail construction, so callers need to check Monitoring().
    desktop_->WriteIni(ini);
    desktop_->OpenBrowser(seed, spinsPerGame);
    desktop_->Start();
    monitoring_ =
        desktop_->RunUntil([this] { return desktop_->Status() == "Monitoring game..."; }, 10000);
}

// Defined here because unique_ptr needs the complete ProgramDesktop to delete it, and the header
// only declares that class.
PortableMainWindow::~PortableMainWindow() = default;

bool PortableMainWindow::Monitoring() const {
    return monitoring_;
}

ScreenPicture PortableMainWindow::Picture() const {
    const screen::CxImage picture = desktop_->window->ComposedPicture();
    return PictureOf(picture,
                     {0, 0, static_cast<int>(picture.Width()), static_cast<int>(picture.Height())});
}

void PortableMainWindow::ClickButton(int controlId, std::uint64_t runMs) {
    desktop_->ClickButton(controlId);
    desktop_->desktop.Input().UserMovePointer({0, 0});
    desktop_->host.Synchronise();
    if (runMs != 0) {
        desktop_->RunFor(runMs);
    }
}

platform::Rect PortableMainWindow::TextRect(int index) const {
    return desktop_->window->TextRect(index);
}

platform::Rect PortableMainWindow::ControlRect(int controlId) const {
    const ui::ControlWindow* control = desktop_->window->Control(controlId);
    // An unknown control gives a default rectangle instead of a null dereference.
    return control == nullptr ? platform::Rect{} : control->WindowRect();
}

} // namespace gtktest
