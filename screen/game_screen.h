#pragma once

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/types.h"
#include "platform/window_system.h"
#include "screen/capture.h"
#include "screen/loop_state.h"
#include "screen/window_text_filter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace screen {

// The game-screen reader. Its window side, kept here, decides which top-level window shows the
// game, keeps that choice from one cycle to the next while it stays usable, notices when the
// window is moved, resized or replaced, and prepares the browser: zoom back to 100 % and a
// content area of the size the recognition expects. All positions inside the game window are
// relative to the top-left corner of its outer rectangle.
//
// Main thread only; one instance for the whole run.
class GameScreen {
public:
    GameScreen(platform::WindowSystem& windows, platform::Input& input, platform::Clock& clock,
               Capture& capture, const LoopState& loopState);
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;
    virtual ~GameScreen() = default;

    // Appends the top-level windows that may show the game to `out`, top of the Z-order first;
    // returns the number of entries.
    std::size_t EnumCandidateWindows(std::vector<platform::WindowHandle>& out);

    // Chooses `GameWindow` for this cycle: the confirmed window while it stays usable, else the
    // top-most candidate, which must show the game at `GameOrigin` when that is known. True when
    // a window was chosen.
    bool FindGameWindow();

    // The window upkeep of a cycle, after FindGameWindow succeeded: size and identity changes,
    // the zoom reset of a newly taken browser window, and the fitting of its content area.
    void TrackGameWindow();

    // Looks for the game's home icon near the right edge of the snapshot taken this cycle; the
    // next cycle fits the viewport only if it was seen.
    void ProbeHomeIcon();

    // The first descendant of `parent` (children before their own children, as EnumChildWindows
    // visits them) whose class name, or title, contains `text`; no window if none does.
    platform::WindowHandle FindDescendantByClass(platform::WindowHandle parent,
                                                 const std::string& text, bool caseSensitive);
    platform::WindowHandle FindDescendantByTitle(platform::WindowHandle parent,
                                                 const std::string& text, bool caseSensitive);

    // A game window is known.
    bool HasWindow() const;
    // A game window is known and the game area in it is located.
    bool IsLocated() const;
    // The game area is located and its window is the foreground window.
    bool IsGameForeground();
    // Makes the game window the foreground window.
    void BringGameToFront();

    // The window the current cycle works on.
    platform::WindowHandle GameWindow = platform::kNoWindow;
    // Window-relative origin of the located game area; (0, 0) while not located.
    platform::Point GameOrigin;
    // The window proved to show the game: the pixel at `GameOrigin` belongs to it.
    platform::WindowHandle ConfirmedWindow = platform::kNoWindow;
    // The game window's outer rectangle in screen coordinates, read this cycle, and the one of
    // the previous cycle.
    platform::Rect WindowRect;
    platform::Rect PreviousRect;
    // `GameWindow` of the previous cycle.
    platform::WindowHandle PreviousWindow = platform::kNoWindow;
    // Tick count at which the game window last changed identity.
    std::uint32_t WindowChangeTime = 0;
    // A newly taken game window still waits for its zoom reset.
    bool ZoomResetPending = false;
    // The home icon was seen by the last probe, and the centre of its last match.
    bool HomeIconSeen = false;
    platform::Point HomeIconPos;
    // The last search for the game area succeeded; cleared when the window changes size or
    // identity.
    bool AreaLocated = false;

private:
    enum class DescendantText { ClassName, Title };

    // Walks the descendants of `parent` and sets filter.result to the first whose text passes.
    void FindDescendant(platform::WindowHandle parent, DescendantText which,
                        WindowTextFilter& filter);
    // Confirms the top-most candidate through the window under `GameOrigin`.
    bool ConfirmCandidate(platform::WindowHandle candidate);
    // The game window's class name as a buffer of the class-name size receives it.
    std::string GameWindowClassName();
    // An Edge frame: a frame of the class "ApplicationFrameWindow" that holds a window titled
    // "Microsoft Edge".
    bool IsEdgeFrame(const std::string& className);
    // Sends Ctrl+0 when the zoom reset is due; true when it was due, browser or not.
    bool ResetZoomIfDue(std::uint32_t now);
    // Resizes a Chromium or Edge window so that its content area measures 848 pixels across and
    // has the expected height.
    void FitViewport();

    platform::WindowSystem& windows_;
    platform::Input& input_;
    platform::Clock& clock_;
    Capture& capture_;
    const LoopState& loopState_;
    bool tracked_ = false; // TrackGameWindow has run before
};

} // namespace screen
