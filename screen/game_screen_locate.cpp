#include "screen/game_screen.h"
#include "screen/game_screen_layout.h"

#include <iterator>

namespace screen {

namespace {

using platform::Point;
using platform::Rect;

// An anchor search after the end-of-game test: the template (and the one tried when it is not
// found), the tolerance, the screen it identifies and where that screen's origin lies from the
// match centre.
struct AnchorSearch {
    std::uint32_t templateId;
    std::uint32_t otherTemplateId; // 0: none
    std::int32_t tolerance;
    std::int32_t screenType;
    Point originOffset;
};

constexpr AnchorSearch kAnchorSearches[] = {
    {layout::kWelcomeAnchor, 0, 0, layout::kWelcomeScreen, {0, 0}},
    {layout::kRoomAnchor, 0, 0, layout::kRoomScreen, {0, 0}},
    {layout::kShopAnchor, 0, 25, layout::kShopScreen, {0, 0}},
    {layout::kInGameAnchor, 0, 25, layout::kInGameScreen, {0, 0}},
    {layout::kWheelAnchor, 0, 25, layout::kWheelScreen, {0, 0}},
    {layout::kWheelSecondAnchor, 0, 25, layout::kWheelScreen, layout::kWheelSecondAnchorOffset},
    {layout::kLevelUpAnchor, layout::kLevelUpAnchorOther, 25, layout::kLevelUpScreen, {0, 0}},
};

constexpr std::int32_t kRotationLength = 6;
constexpr std::int32_t kAnchorRegion = 7;

} // namespace

bool GameScreen::LocateGameArea() {
    ScreenType = 0;
    // Nothing is captured while the user holds the button: the picture may be in motion.
    if (PrimaryButtonHeld()) {
        return AreaLocated;
    }
    // The window checks of this cycle, up to the copy of the window, share one look at each
    // window.
    windows_.BeginQueryCycle();
    if (!FindGameWindow()) {
        windows_.EndQueryCycle();
        AreaLocated = false;
        GameOrigin = {0, 0};
        return false;
    }
    TrackGameWindow();

    // The rotation goes on from where it stopped; a located game narrows the search to its
    // anchor, and a failure there sends the next call back to the first quarter.
    ++RegionIndex;
    if (RegionIndex >= kRotationLength + 1 || RegionIndex < 1) {
        RegionIndex = 1;
    }
    if (AreaLocated) {
        RegionIndex = kAnchorRegion;
    }
    const Rect region = SearchRegion();

    capture_.TakeSnapshot(GameWindow);
    // The window has been copied: whatever acts on it from here on asks afresh.
    windows_.EndQueryCycle();
    ProbeHomeIcon();

    AnchorInLeftThird = false;
    if (const std::optional<Point> anchor = FindEndOfGameAnchor(region)) {
        AnchorPos = *anchor;
        if (HasEndOfGameSurroundings(*anchor)) {
            const std::int32_t width = WindowRect.right - WindowRect.left;
            AnchorInLeftThird = anchor->x < width / 3;
            GameOrigin = *anchor;
            ScreenType = layout::kEndOfGameScreen;
            ComputeElementRects();
            AreaLocated = true;
            return true;
        }
    }
    if (!FindScreenAnchor(region)) {
        GameOrigin = {0, 0};
        AreaLocated = false;
        return false;
    }
    ComputeElementRects();
    AreaLocated = true;
    return true;
}

Rect GameScreen::SearchRegion() const {
    const std::int32_t width = WindowRect.right - WindowRect.left;
    const std::int32_t height = WindowRect.bottom - WindowRect.top;
    const std::int32_t midX = width / 2;
    const std::int32_t midY = height / 2;
    switch (RegionIndex) {
    case 1:
        return {0, 0, midX, midY};
    case 2:
        return {midX, 0, width, midY};
    case 3:
        return {0, midY, midX, height};
    case 4:
        return {midX, midY, width, height};
    case 5:
        return {midX - layout::kVerticalBandHalf, 0, midX + layout::kVerticalBandHalf, height};
    case 6:
        return {0, midY - layout::kHorizontalBandHalf, width, midY + layout::kHorizontalBandHalf};
    default:
        return {AnchorPos.x - layout::kAnchorRegionHalf, AnchorPos.y - layout::kAnchorRegionHalf,
                AnchorPos.x + layout::kAnchorRegionHalf, AnchorPos.y + layout::kAnchorRegionHalf};
    }
}

std::optional<Point> GameScreen::FindEndOfGameAnchor(const Rect& region) {
    for (const std::uint32_t id : layout::kEndOfGameAnchors) {
        if (const std::optional<Point> found =
                capture_.FindTemplate(GameWindow, id, region.left, region.top, region.right,
                                      region.bottom, layout::kEndOfGameTolerance, false, false)) {
            return found;
        }
    }
    return std::nullopt;
}

bool GameScreen::HasEndOfGameSurroundings(Point anchor) {
    const auto count = [&](platform::Colour colour, const layout::Offsets& offsets,
                           std::int32_t tolerance) {
        const Rect area = layout::Around(anchor, offsets);
        return capture_.CountColourInRegion(GameWindow, colour, area.left, area.top, area.right,
                                            area.bottom, tolerance);
    };
    const bool darkText = count(layout::kDarkText, layout::kDarkTextArea,
                                layout::kDarkTextTolerance) >= layout::kMinDarkPixels ||
                          count(layout::kBlackText, layout::kDarkTextArea,
                                layout::kDarkTextTolerance) >= layout::kMinDarkPixels;
    if (!darkText) {
        return false;
    }
    return count(layout::kOrangeEdge, layout::kOrangeEdgeBelow, layout::kOrangeEdgeTolerance) >=
               layout::kMinOrangePixels ||
           count(layout::kOrangeEdge, layout::kOrangeEdgeAbove, layout::kOrangeEdgeTolerance) >=
               layout::kMinOrangePixels;
}

bool GameScreen::FindScreenAnchor(const Rect& region) {
    for (const AnchorSearch& search : kAnchorSearches) {
        std::optional<Point> found =
            capture_.FindTemplate(GameWindow, search.templateId, region.left, region.top,
                                  region.right, region.bottom, search.tolerance, false, false);
        if (!found && search.otherTemplateId != 0) {
            found =
                capture_.FindTemplate(GameWindow, search.otherTemplateId, region.left, region.top,
                                      region.right, region.bottom, search.tolerance, false, false);
        }
        if (found) {
            AnchorPos = *found;
            GameOrigin = {found->x + search.originOffset.x, found->y + search.originOffset.y};
            ScreenType = search.screenType;
            return true;
        }
    }
    return false;
}

void GameScreen::ComputeElementRects() {
    for (std::size_t i = 0; i < std::size(layout::kElementOffsets); ++i) {
        if (i != 9) {
            ElementRects[i] = layout::Around(GameOrigin, layout::kElementOffsets[i]);
        }
    }
}

} // namespace screen
