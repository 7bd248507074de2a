#include "input/point_geometry.h"
#include "input/window_coordinates.h"
#include "screen/game_screen.h"

namespace screen {

namespace {

using platform::Rect;

// A move of several points that comes within this time of the last such move, or of the last
// press of the spin control, is dropped: the board may not have settled yet.
constexpr std::uint32_t kMultiClickPauseMs = 800;
// A move point is clicked within this distance of the point.
constexpr std::int32_t kMovePointSpread = 3;
// Clicks put the pointer back after this pause and do not wait before pressing.
constexpr std::uint32_t kRestoreDelayMs = 20;
constexpr std::uint32_t kSettleDelayMs = 0;

constexpr std::int32_t kEndOfGameButton = 9;
constexpr std::int32_t kSpinControl = 10;
// Codes that click an element rectangle.
constexpr std::int32_t kLastElementCode = 12;

} // namespace

void GameScreen::ExecuteActions(const engine::ActionList& actions) {
    InputRefused = false;
    if (!IsLocated() || PrimaryButtonHeld()) {
        return;
    }
    if (!executedBefore_) {
        executedBefore_ = true;
        LastMultiClickTime = clock_.TickCount();
    }
    for (const std::int32_t code : actions) {
        if (!loopState_.AutoPlayOn || InputRefused) {
            return;
        }
        // The next game is started only when the user asked for that, or for one move.
        if (code == kEndOfGameButton && !settings_.AlwaysPlayAgain && !loopState_.PlayHintMode) {
            return;
        }
        if (!IsGameForeground()) {
            return;
        }
        if (code == engine::PlayMovePoints) {
            PlayMovePointsNow(clock_.TickCount());
        } else if (code >= 0 && code <= kLastElementCode) {
            ClickInsideWindow(ElementRects[static_cast<std::size_t>(code)]);
            if (code == kSpinControl) {
                LastMultiClickTime = clock_.TickCount();
            }
        }
    }
}

void GameScreen::PlayMovePointsNow(std::uint32_t now) {
    const bool singlePoint = model_.MovePoints.Get(1) == engine::EmptyPoint;
    if (platform::TicksSince(now, LastMultiClickTime) > kMultiClickPauseMs || singlePoint) {
        int clicked = 0;
        for (int i = 0; i < engine::MovePointArray::Size; ++i) {
            const engine::CellPoint point = model_.MovePoints.Get(i);
            if (point == engine::EmptyPoint) {
                continue;
            }
            const Rect square{input::ClampToCoordinate(std::int64_t{point.x} - kMovePointSpread),
                              input::ClampToCoordinate(std::int64_t{point.y} - kMovePointSpread),
                              input::ClampToCoordinate(std::int64_t{point.x} + kMovePointSpread),
                              input::ClampToCoordinate(std::int64_t{point.y} + kMovePointSpread)};
            if (ClickInsideWindow(square)) {
                ++clicked;
            }
        }
        if (clicked > 1) {
            LastMultiClickTime = clock_.TickCount();
        }
    }
    if (InputRefused) {
        return; // the board did not change: the next step plays the same move
    }
    // Played or dropped, the move is done: the engine plans again from the next reading.
    engine::ResetMovePoints(model_.MovePoints);
}

bool GameScreen::ClickInsideWindow(const Rect& rect) {
    if (!input::IsInsideWindow(windows_, GameWindow, {rect.left, rect.top}) ||
        !input::IsInsideWindow(windows_, GameWindow, {rect.right, rect.bottom})) {
        return false;
    }
    if (!mouse_.ClickInRect(GameWindow, rect.left, rect.top, rect.right, rect.bottom,
                            input::kPrimaryButton, true, kRestoreDelayMs, kSettleDelayMs)) {
        // Refused input, or a window that went away since it was checked.
        InputRefused = InputRefused || windows_.IsWindow(GameWindow);
        return false;
    }
    return true;
}

} // namespace screen
