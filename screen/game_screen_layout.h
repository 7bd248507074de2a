#pragma once

#include "platform/types.h"

#include <cstdint>

// Where things lie on the game's screens, relative to the recognised screen's anchor (X, Y),
// and the numbers of the template pictures that find them. Rectangles are (left, top, right,
// bottom) with both corners included.
namespace screen::layout {

// A rectangle given as offsets from the anchor.
struct Offsets {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

constexpr platform::Rect Around(platform::Point anchor, Offsets offsets) {
    return {anchor.x + offsets.left, anchor.y + offsets.top, anchor.x + offsets.right,
            anchor.y + offsets.bottom};
}

// Template pictures.
constexpr std::uint32_t kInGameAnchor = 157;
constexpr std::uint32_t kWheelAnchor = 171;
constexpr std::uint32_t kWheelSecondAnchor = 196;
constexpr std::uint32_t kLevelUpAnchor = 173;
constexpr std::uint32_t kLevelUpAnchorOther = 174;
constexpr std::uint32_t kShopAnchor = 182;
constexpr std::uint32_t kRoomAnchor = 189;
constexpr std::uint32_t kWelcomeAnchor = 994;
// The left end of the end-of-game screen's button, in the order searched.
constexpr std::uint32_t kEndOfGameAnchors[] = {998, 997, 996};
constexpr std::uint32_t kJokerTemplate = 192;
constexpr std::uint32_t kSuperJokerTemplate = 193;
constexpr std::uint32_t kRedStripeMark = 194;
constexpr std::uint32_t kBlueStripeMark = 195;

// Screen types.
constexpr std::int32_t kWelcomeScreen = 1;
constexpr std::int32_t kRoomScreen = 2;
constexpr std::int32_t kShopScreen = 3;
constexpr std::int32_t kInGameScreen = 4;
constexpr std::int32_t kEndOfGameScreen = 5;
constexpr std::int32_t kWheelScreen = 6;
constexpr std::int32_t kLevelUpScreen = 7;

// The end-of-game test around its anchor (ax, ay): dark text to the right, an orange edge
// below or, failing that, above.
constexpr std::int32_t kEndOfGameTolerance = 35;
constexpr Offsets kDarkTextArea{35, -8, 140, 10};
constexpr platform::Colour kDarkText = platform::MakeColour(33, 33, 33);
constexpr platform::Colour kBlackText = platform::MakeColour(0, 0, 0);
constexpr std::int32_t kDarkTextTolerance = 5;
constexpr std::uint64_t kMinDarkPixels = 50;
constexpr Offsets kOrangeEdgeBelow{20, 12, 30, 28};
constexpr Offsets kOrangeEdgeAbove{20, -23, 30, -7};
constexpr platform::Colour kOrangeEdge = platform::MakeColour(255, 150, 0);
constexpr std::int32_t kOrangeEdgeTolerance = 35;
constexpr std::uint64_t kMinOrangePixels = 10;

// The second anchor of the wheel screen lies this far from the screen's origin.
constexpr platform::Point kWheelSecondAnchorOffset{-365, 5};

// Half the side of the region searched around the last anchor once the game is located.
constexpr std::int32_t kAnchorRegionHalf = 25;
// Half the width of the vertical band and half the height of the horizontal band that the
// rotation searches across the middle lines.
constexpr std::int32_t kVerticalBandHalf = 30;
constexpr std::int32_t kHorizontalBandHalf = 25;

// The element rectangles set from the anchor on every successful locate (entry 9 is set by its
// test, 12 and 13 are not used).
constexpr Offsets kElementOffsets[] = {
    {119, -16, 303, 19},     // 0: wheel PLAY
    {90, 117, 310, 209},     // 1: PLAY NOW
    {53, -70, 205, -27},     // 2: ENTER
    {-372, -314, -13, -154}, // 3: card tiles
    {-381, -75, -4, -5},     // 4: booster tile
    {20, -86, 91, -21},      // 5: GO
    {6, -11, 77, 10},        // 6: PAY SPIN
    {4, -11, 77, 11},        // 7: FREE SPIN
    {-24, -21, 96, 24},      // 8: CONTINUE
    {0, 0, 0, 0},            // 9: set by its test
    {20, -86, 91, -21},      // 10: spin control
    {-376, -73, -10, 0},     // 11: reel row with the stripe marks
};
// Where element 9 is searched.
constexpr Offsets kEndOfGameButtonArea{-82, -66, 216, 86};

// The board picture kept for the display panel.
constexpr Offsets kBoardArea{-373, -435, -13, -82};

// Card cells: the reading box of cell 5 x row + column and its click point.
constexpr std::int32_t kCellPitchX = 72;
constexpr std::int32_t kCellPitchY = 70;
constexpr Offsets kFirstCellBox{-363, -423, -311, -375};
constexpr platform::Point kCellClickInset{15, 15};

constexpr platform::Rect CellBox(platform::Point anchor, int index) {
    const int row = index / 5;
    const int column = index % 5;
    return Around(anchor,
                  {kFirstCellBox.left + kCellPitchX * column, kFirstCellBox.top + kCellPitchY * row,
                   kFirstCellBox.right + kCellPitchX * column,
                   kFirstCellBox.bottom + kCellPitchY * row});
}

// Reel slots: the reading box of slot 0 .. 4 from the left.
constexpr std::int32_t kSlotPitch = 75;
constexpr Offsets kFirstSlotBox{-373, -74, -311, -13};

constexpr platform::Rect SlotBox(platform::Point anchor, int slot) {
    return Around(anchor, {kFirstSlotBox.left + kSlotPitch * slot, kFirstSlotBox.top,
                           kFirstSlotBox.right + kSlotPitch * slot, kFirstSlotBox.bottom});
}

// The strip of the reel row in which the stripe marks are collected.
constexpr Offsets kReelStrip{-380, -79, -5, -2};

// The numbers of the end-of-game screen.
constexpr Offsets kTokensWonBox{-173, -146, -108, -124};
constexpr Offsets kScoreBox{-182, -167, -107, -145};

// The wheel screen: a pointer inside this area while auto-play runs is moved to the point,
// away from the wheel.
constexpr Offsets kWheelPointerArea{22, -315, 399, -56};
constexpr platform::Point kWheelPointerRest{314, -40};

} // namespace screen::layout
