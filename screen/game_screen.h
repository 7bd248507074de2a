#pragma once

#include "engine/action_list.h"
#include "engine/game_model.h"
#include "engine/screen_status.h"
#include "input/mouse_automation.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/types.h"
#include "platform/window_system.h"
#include "recog/glyph_learning.h"
#include "recog/glyph_templates.h"
#include "recog/text_recog.h"
#include "screen/capture.h"
#include "screen/loop_state.h"
#include "screen/window_text_filter.h"
#include "settings/settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace screen {

// The game-screen reader. Its window side, kept here, decides which top-level window shows the
// game, keeps that choice from one cycle to the next while it stays usable, notices when the
// window is moved, resized or replaced, and prepares the browser: zoom back to 100 % and a
// content area of the size the recognition expects. All positions inside the game window are
// relative to the top-left corner of its outer rectangle.
//
// Its reading side recognises which of the game's seven screens is shown and which of its
// elements are visible, reads the card, the reel and the marks of the in-game screen into the
// game model, and clicks what the move engine asks for.
//
// Main thread only; one instance for the whole run.
class GameScreen {
public:
    GameScreen(platform::WindowSystem& windows, platform::Input& input, platform::Clock& clock,
               Capture& capture, const LoopState& loopState, const settings::Settings& settings,
               engine::GameModel& model, input::MouseAutomation& mouse,
               std::span<const std::int32_t> glyphTemplates = recog::GlyphTemplates);
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;
    virtual ~GameScreen() = default;

    // ---- Window side (game_screen_window_*.cpp) -----------------------------------------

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

    // ---- Screen recognition, board reading and actions ----------------------------------
    // (game_screen_locate.cpp, game_screen_read.cpp, game_screen_board_reading.cpp,
    // game_screen_board_marks.cpp, game_screen_actions.cpp)

    // Number of elements of a screen status and of the element tables.
    static constexpr std::size_t kElementCount = engine::ScreenStatusLength;

    // One locate cycle: chooses and tracks the game window, copies its pixels and recognises the
    // screen shown in one search region. True when a screen was recognised; then `ScreenType`,
    // `GameOrigin` and `ElementRects` are valid.
    bool LocateGameArea();
    // One full reading: locates the game, tests the elements of the screen found, reads the
    // in-game board, and returns a copy of `ScreenStatus` (all '.' when nothing was found).
    engine::ScreenStatus ReadScreen();
    // Sets `ElementRects` from `GameOrigin`.
    void ComputeElementRects();
    // Fills each empty slot of `ElementSnapshots` whose element is present in `state`.
    void CacheElementSnapshots(const engine::ScreenStatus& state);
    // Keeps the window-relative rectangle and a picture of it for the display panel.
    void CaptureBoardPicture(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // The number drawn in the window-relative rectangle (corners included), read with the
    // digit set and colours given; 0 when nothing can be read.
    std::int32_t ReadNumber(const platform::Rect& rect, std::int32_t glyphSet, platform::Colour ink,
                            platform::Colour background, std::int32_t tolerance);
    // Rebuilds `Card` from the 25 cells of the in-game screen.
    void ReadCard();
    // Rebuilds `Reel` from the five slots: a number, else a super joker, else a joker, else 0.
    void ReadReel();
    // Collects the stripe marks on the reel row into `MarkPoints`; 'X' when any was found.
    char FindMarkPoints();
    // The tokens won and the score shown on the end-of-game screen; 0 when unreadable.
    std::int32_t ReadTokensWon();
    std::int32_t ReadScore();
    // Clicks what the action codes ask for, under the guards of the play loop's state.
    void ExecuteActions(const engine::ActionList& actions);

    // 0 = none, 1 .. 7 = the screen recognised by the last LocateGameArea.
    std::int32_t ScreenType = 0;
    // The search region of the last LocateGameArea: 1 .. 6 rotate while the game is not
    // located, 7 is the small region around the last anchor.
    std::int32_t RegionIndex = 0;
    // Window-relative centre of the last anchor template found; kept when a search fails.
    platform::Point AnchorPos;
    // The end-of-game screen was recognised with its anchor in the left third of the window.
    bool AnchorInLeftThird = false;
    // Fourteen '.': the answer when nothing is found.
    engine::ScreenStatus BaseState = engine::EmptyScreenStatus();
    // The last result of ReadScreen.
    engine::ScreenStatus ScreenStatus = engine::EmptyScreenStatus();
    // Window-relative click and search rectangle of each element, corners included; entries 12
    // and 13 are not used.
    std::array<platform::Rect, kElementCount> ElementRects{};
    // The first picture captured of each element.
    std::array<platform::Bitmap, kElementCount> ElementSnapshots{};
    // The latest picture of the board and the window-relative rectangle it was cut from.
    platform::Bitmap BoardPicture;
    platform::Rect BoardRect;
    // When the last move of several points, or the last press of element 10, was clicked.
    std::uint32_t LastMultiClickTime = 0;
    // The system refused a click of the last ExecuteActions (input blocked): nothing it asked
    // for can be taken as done.
    bool InputRefused = false;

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

    // ---- Reading side ----
    // The window-relative region that this cycle's anchor search covers.
    platform::Rect SearchRegion() const;
    // The left end of the end-of-game screen's button (998, else 997, else 996) in the region.
    std::optional<platform::Point> FindEndOfGameAnchor(const platform::Rect& region);
    // The dark text to the right of that anchor and the orange edge above or below it.
    bool HasEndOfGameSurroundings(platform::Point anchor);
    // The anchor searches after the end-of-game test; true when one of them found its screen.
    bool FindScreenAnchor(const platform::Rect& region);
    // Element test `position` (0 to 8 or 10) on the current screen: 'X' when found, and its
    // rectangle replaced where the element's rule says so.
    char TestElement(std::size_t position);
    // Element test 9: the end-of-game test again, around the button's own area.
    char TestEndOfGameButton();
    // The stripe template in the window-relative rectangle or in a picture: 194, else 195 when
    // the settings ask for blue marks too.
    std::optional<platform::Point> FindStripeMark(const platform::Rect& rect);
    std::optional<platform::Point> FindStripeMarkIn(const CxImage& picture);
    // The first stripe mark, in the window-relative `searched`. Where they can be cut, the
    // searched picture and `strip`, the picture of `stripRect`, come from one conversion of the
    // part of the window that holds both; otherwise `strip` is left empty.
    std::optional<platform::Point> FindFirstStripeMark(const platform::Rect& searched,
                                                       const platform::Rect& stripRect,
                                                       CxImage& strip);
    bool BlueMarksWanted() const;
    // Clicks a random point of the window-relative rectangle when both corners lie inside the
    // game window; true when the click was made. A click the system refused sets InputRefused.
    bool ClickInsideWindow(const platform::Rect& rect);
    // Action code 13: clicks the engine's move points, unless a move of several points comes
    // too soon after the last one; empties them either way, unless a click was refused: then
    // the same move is played again at the next step.
    void PlayMovePointsNow(std::uint32_t now);
    // The primary mouse button is held down by the user.
    bool PrimaryButtonHeld();

    const settings::Settings& settings_;
    engine::GameModel& model_;
    input::MouseAutomation& mouse_;
    // Learning mode is never switched on by the reader; the state exists for the recogniser.
    recog::GlyphLearning learning_;
    recog::TextRecog digitReader_;
    bool executedBefore_ = false; // ExecuteActions has run before
};

} // namespace screen
