#pragma once

#include "game/practice_game.h"
#include "platform/bitmap.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_window.h"
#include "platform/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The practice game shown by a browser-like window of the simulated desktop: a top-level
// window of class "Chrome_WidgetWin_1" with a frame, a tab strip and a toolbar, and inside it
// the page, a child of class "Chrome_RenderWidgetHostHWND" that fills the rest of the window.
//
// The page shows the game 1:1 at its top-left corner (the rest of a larger page is filled) and
// passes the primary button's clicks and the pointer's moves to the game in page coordinates.
// Ctrl+plus and Ctrl+minus zoom the page, Ctrl+0 resets the zoom. The game's clock follows the
// desktop's virtual clock: whenever the window is painted, clicked or asked for the game, the
// game first catches up with the time that has passed.
//
// The window lives as long as this object, unless the desktop closes it first; the desktop must
// outlive the object.
class SimBrowser {
public:
    static constexpr const char* kFrameClass = "Chrome_WidgetWin_1";
    static constexpr const char* kContentClass = "Chrome_RenderWidgetHostHWND";
    static constexpr const char* kTitle = "Tumbra Quarn - Practice Game";

    // Opens the window with the outer rectangle `frame` (screen coordinates), in front of the
    // other windows, but not as the foreground window; the game has `spinsPerGame` spins.
    SimBrowser(platform::sim::SimDesktop& desktop, std::uint64_t seed, platform::Rect frame,
               int spinsPerGame = PracticeGame::kSpinsPerGame);
    ~SimBrowser();
    SimBrowser(const SimBrowser&) = delete;
    SimBrowser& operator=(const SimBrowser&) = delete;

    // The outer rectangle, with its top-left corner at `topLeft`, whose page is exactly the
    // game's 848 x 600.
    static platform::Rect FittedFrame(platform::Point topLeft);

    platform::WindowHandle Window() const { return frame_; }
    platform::WindowHandle Content() const { return content_; }
    int ZoomPercent() const { return zoom_; }

    // The game, caught up with the desktop's clock.
    const PracticeGame& Game();

    // The game's current picture as the page draws it at 100 %: 848 x 600 pixels, rows
    // top-down, 0x00BBGGRR, caught up with the desktop's clock.
    const std::vector<std::uint32_t>& GamePicture();

private:
    void CatchUp();
    void PaintFrame(platform::Bitmap& canvas);
    void PaintPage(platform::Bitmap& canvas);
    void OnPageMouse(const platform::sim::SimMouseMessage& message);
    void OnFrameMouse(const platform::sim::SimMouseMessage& message);
    void OnKey(const platform::sim::SimKeyMessage& message);
    void OnFrameMoved(const platform::Rect& screenRect);
    bool ControlHeld();

    platform::sim::SimDesktop& desktop_;
    PracticeGame game_;
    std::uint64_t gameTime_; // the desktop's virtual time the game has been advanced to
    std::vector<std::uint32_t> picture_;
    bool pictureStale_ = true;
    int zoom_;
    platform::Bitmap chrome_; // the frame's last picture, drawn at chromeZoom_
    int chromeZoom_ = 0;
    bool pressedOnPage_ = false; // the primary button went down over the game's picture
    platform::WindowHandle frame_ = platform::kNoWindow;
    platform::WindowHandle content_ = platform::kNoWindow;
};

} // namespace game
