#include "input/point_geometry.h"
#include "input/window_coordinates.h"
#include "screen/game_screen.h"
#include "screen/game_screen_layout.h"

#include <optional>

namespace screen {

namespace {

using platform::Point;
using platform::Rect;

// An element test: on which screen the element is looked for, its template (and the one tried
// when it is not found), and, for some, the rectangle placed around the match centre that
// replaces the element's rectangle after a find.
struct ElementRule {
    std::int32_t screenType;
    std::uint32_t templateId;
    std::uint32_t otherTemplateId; // 0: none
    bool replacesRect;
    layout::Offsets found; // around the match centre, when replacesRect
};

constexpr std::int32_t kElementTolerance = 25;

// Elements 9 (end of game) and 11 (stripe marks) have tests of their own.
constexpr ElementRule kElementRules[] = {
    {layout::kWheelScreen, 172, 181, false, {}},
    {layout::kWelcomeScreen, 995, 0, true, {-20, -13, 101, 12}},
    {layout::kRoomScreen, 190, 191, false, {}},
    {layout::kShopScreen, 185, 186, true, {-29, -8, 39, 56}},
    {layout::kShopScreen, 187, 0, true, {-34, -8, 29, 56}},
    {layout::kShopScreen, 183, 184, false, {}},
    {layout::kWheelScreen, 178, 0, false, {}},
    {layout::kWheelScreen, 177, 0, false, {}},
    {layout::kLevelUpScreen, 173, 174, true, {-5, -9, 78, 11}},
    {layout::kEndOfGameScreen, 0, 0, true, {30, -12, 152, 15}},
    {layout::kInGameScreen, 175, 176, false, {}},
};

constexpr std::size_t kEndOfGameButton = 9;
constexpr std::size_t kSpinControl = 10;
constexpr std::size_t kStripeMarks = 11;

// The order in which each screen's elements are tested.
constexpr std::size_t kWelcomeElements[] = {1};
constexpr std::size_t kRoomElements[] = {2};
constexpr std::size_t kShopElements[] = {4, 3, 5};
constexpr std::size_t kLevelUpElements[] = {8};
constexpr std::size_t kWheelElements[] = {0, 7, 6};

} // namespace

engine::ScreenStatus GameScreen::ReadScreen() {
    if (!LocateGameArea()) {
        return BaseState;
    }
    // The user holds the button: the last answer stands, nothing was captured.
    if (PrimaryButtonHeld()) {
        return ScreenStatus;
    }
    ScreenStatus = BaseState;

    if (ScreenType == layout::kInGameScreen) {
        ScreenStatus[kStripeMarks] = FindMarkPoints();
        ScreenStatus[kSpinControl] = TestElement(kSpinControl);
        ReadCard();
        ReadReel();
        const Rect board = layout::Around(GameOrigin, layout::kBoardArea);
        CaptureBoardPicture(board.left, board.top, board.right, board.bottom);
    } else {
        model_.Card.clear();
    }

    const auto testAll = [this](const auto& positions) {
        for (const std::size_t position : positions) {
            ScreenStatus[position] = TestElement(position);
        }
    };
    switch (ScreenType) {
    case layout::kWelcomeScreen:
        testAll(kWelcomeElements);
        break;
    case layout::kRoomScreen:
        testAll(kRoomElements);
        break;
    case layout::kShopScreen:
        testAll(kShopElements);
        break;
    case layout::kEndOfGameScreen:
        ScreenStatus[kEndOfGameButton] = TestEndOfGameButton();
        break;
    case layout::kLevelUpScreen:
        testAll(kLevelUpElements);
        break;
    case layout::kWheelScreen: {
        testAll(kWheelElements);
        // While auto-play runs, a pointer resting on the wheel is moved off it, out of the way
        // of what the wheel screen shows.
        Point cursor;
        if (loopState_.AutoPlayOn && input_.CursorPos(cursor)) {
            const std::optional<Point> inWindow =
                input::ScreenToWindow(windows_, cursor, GameWindow);
            if (inWindow && input::PointInRect(
                                layout::Around(GameOrigin, layout::kWheelPointerArea), *inWindow)) {
                mouse_.MoveMouseTo(GameWindow, GameOrigin.x + layout::kWheelPointerRest.x,
                                   GameOrigin.y + layout::kWheelPointerRest.y, false, 0);
            }
        }
        break;
    }
    default:
        break;
    }

    CacheElementSnapshots(ScreenStatus);
    return ScreenStatus;
}

char GameScreen::TestElement(std::size_t position) {
    const ElementRule& rule = kElementRules[position];
    const Rect& rect = ElementRects[position];
    std::optional<Point> found =
        capture_.FindTemplate(GameWindow, rule.templateId, rect.left, rect.top, rect.right,
                              rect.bottom, kElementTolerance, false, false);
    if (!found && rule.otherTemplateId != 0) {
        found = capture_.FindTemplate(GameWindow, rule.otherTemplateId, rect.left, rect.top,
                                      rect.right, rect.bottom, kElementTolerance, false, false);
    }
    if (!found) {
        return '.';
    }
    if (rule.replacesRect) {
        ElementRects[position] = layout::Around(*found, rule.found);
    }
    return 'X';
}

char GameScreen::TestEndOfGameButton() {
    // The end-of-game test again, searched in the button's own area.
    ElementRects[kEndOfGameButton] = layout::Around(GameOrigin, layout::kEndOfGameButtonArea);
    const std::optional<Point> found = FindEndOfGameAnchor(ElementRects[kEndOfGameButton]);
    if (!found || !HasEndOfGameSurroundings(*found)) {
        return '.';
    }
    ElementRects[kEndOfGameButton] = layout::Around(*found, kElementRules[kEndOfGameButton].found);
    return 'X';
}

void GameScreen::CacheElementSnapshots(const engine::ScreenStatus& state) {
    for (std::size_t i = 0; i < kElementCount && i < state.size(); ++i) {
        if (state[i] == 'X' && ElementSnapshots[i].IsEmpty()) {
            const Rect& rect = ElementRects[i];
            capture_.CaptureRegion(GameWindow, rect.left, rect.top, rect.right, rect.bottom, false,
                                   ElementSnapshots[i]);
        }
    }
}

void GameScreen::CaptureBoardPicture(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                     std::int32_t y2) {
    BoardRect = {x1, y1, x2, y2};
    capture_.CaptureRegion(GameWindow, x1, y1, x2, y2, false, BoardPicture);
}

bool GameScreen::PrimaryButtonHeld() {
    return mouse_.IsMouseButtonDown(false);
}

} // namespace screen
