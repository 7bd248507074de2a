#pragma once

#include "game/practice_game.h"

#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

namespace game {

// The Windows host's window: a top-level window of class "Chrome_WidgetWin_1", drawn like a
// browser (tab strip, toolbar, thin frame), and the page inside it, a child of class
// "Chrome_RenderWidgetHostHWND" that shows the game 1:1 at its top-left corner. The page
// passes the primary button's clicks and the pointer's moves to the game; Ctrl+plus, Ctrl+minus
// and Ctrl+0 zoom the page as a browser does. A timer moves the game's clock on with the
// system's. The title tells the screen, the zoom and a digest of the game's picture.
class PracticeHostWindow {
public:
    PracticeHostWindow(std::uint64_t seed, int spinsPerGame);
    PracticeHostWindow(const PracticeHostWindow&) = delete;
    PracticeHostWindow& operator=(const PracticeHostWindow&) = delete;

    // Registers the classes and opens the window, sized so that the page is 848 x 600 and
    // shown. False when Windows refuses.
    bool Open(HINSTANCE instance, int showCommand);

private:
    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnPageMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Moves the game's clock on to the system's.
    void CatchUp();
    // CatchUp, then redraws the picture and, when it changed, the
    // page and the title.
    void Update();
    void PaintFrame(HWND window);
    void PaintPage(HWND window);
    void LayOutPage();
    // Handles a zoom shortcut; false for other keys.
    bool OnKey(WPARAM virtualKey);
    // The game point under a page point at the current zoom; false beyond the game's picture.
    bool GamePointAt(LPARAM pagePoint, int& x, int& y) const;

    PracticeGame game_;
    std::vector<std::uint32_t> picture_;
    std::uint32_t digest_ = 0;
    std::string title_;
    int zoom_;
    DWORD lastTick_ = 0;
    bool pressedOnGame_ = false;
    bool trackingLeave_ = false;
    HWND frame_ = nullptr;
    HWND page_ = nullptr;
};

} // namespace game
