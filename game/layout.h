#pragma once

namespace game {

// Geometry of the practice game, in content coordinates (0, 0 at the top-left pixel of the
// 848 x 600 content area). Each screen has an anchor, the centre of the picture that tells it
// apart; everything else on a screen is placed relative to that anchor, because that is how a
// reader finds it. Rectangles are inclusive: (left, top, right, bottom).
constexpr int kContentWidth = 848;
constexpr int kContentHeight = 600;

struct Box {
    int left;
    int top;
    int right;
    int bottom;
    constexpr bool Contains(int x, int y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    constexpr int Width() const { return right - left + 1; }
    constexpr int Height() const { return bottom - top + 1; }
};

struct Spot {
    int x;
    int y;
};

// The seven screens, numbered as the reader numbers them.
enum class Screen {
    Welcome = 1,    // lobby: PLAY NOW
    Room = 2,       // the room of the day: ENTER
    CardShop = 3,   // choose a card, buy a booster, GO
    Playing = 4,    // card, reel, spin control
    GameOver = 5,   // score, tokens won, NEXT GAME
    BonusWheel = 6, // wheel of tokens: FREE SPIN / PAY SPIN, PLAY
    LevelUp = 7,    // level reached: CONTINUE
};

// Anchors.
constexpr Spot kWelcomeAnchor{225, 131};
constexpr Spot kRoomAnchor{300, 420};
constexpr Spot kShopAnchor{560, 470};
constexpr Spot kPlayAnchor{520, 500};
constexpr Spot kOverAnchor{420, 430};
constexpr Spot kWheelAnchor{280, 430};
constexpr Spot kLevelAnchor{368, 440};

// The right-hand rail with the site's home icon, on every screen. The icon's 23 x 23 box.
constexpr Box kHomeIcon{816, 56, 838, 78};
constexpr int kRailLeft = 806;

// Screen 1.
constexpr Box kWelcomePanel{kWelcomeAnchor.x - 11, kWelcomeAnchor.y - 11, kWelcomeAnchor.x + 352,
                            kWelcomeAnchor.y + 330};
// The PLAY NOW button: its face (orange edges included) and its click area.
constexpr Box kPlayNowButton{kWelcomeAnchor.x + 110, kWelcomeAnchor.y + 146, kWelcomeAnchor.x + 231,
                             kWelcomeAnchor.y + 173};

// Screen 2.
constexpr Box kRoomPanel{kRoomAnchor.x - 9 + 0, 118, kRoomAnchor.x + 268, kRoomAnchor.y + 9};
constexpr Box kEnterButton{kRoomAnchor.x + 53, kRoomAnchor.y - 70, kRoomAnchor.x + 205,
                           kRoomAnchor.y - 27};

// Screen 3: four card tiles (each under a title bar), the booster tile and GO.
constexpr int kShopTileCount = 4;
constexpr Spot ShopTileBar(int tile) {
    return {kShopAnchor.x - 330 + 88 * tile, kShopAnchor.y - 300};
}
constexpr Box ShopTile(int tile) {
    return {ShopTileBar(tile).x - 29, ShopTileBar(tile).y - 8, ShopTileBar(tile).x + 39,
            ShopTileBar(tile).y + 56};
}
constexpr Spot kBoosterBar{kShopAnchor.x - 340, kShopAnchor.y - 60};
constexpr Box kBoosterTile{kBoosterBar.x - 34, kBoosterBar.y - 8, kBoosterBar.x + 29,
                           kBoosterBar.y + 56};
constexpr Box kGoButton{kShopAnchor.x + 20, kShopAnchor.y - 86, kShopAnchor.x + 91,
                        kShopAnchor.y - 21};
constexpr int kBoosterCost = 5;
constexpr int kBoosterSpins = 3;

// Screen 4: card cells, reel slots, stripe marks, spin control.
constexpr Box CellBox(int index) {
    const int row = index / 5;
    const int column = index % 5;
    return {kPlayAnchor.x - 363 + 72 * column, kPlayAnchor.y - 423 + 70 * row,
            kPlayAnchor.x - 311 + 72 * column, kPlayAnchor.y - 375 + 70 * row};
}
constexpr Box SlotBox(int slot) {
    return {kPlayAnchor.x - 373 + 75 * slot, kPlayAnchor.y - 74, kPlayAnchor.x - 311 + 75 * slot,
            kPlayAnchor.y - 13};
}
// A stripe mark sits under the right half of its slot; the mark's 12 x 3 box.
constexpr Box StripeMarkBox(int slot) {
    return {SlotBox(slot).left + 37, kPlayAnchor.y - 10, SlotBox(slot).left + 48,
            kPlayAnchor.y - 8};
}
// Where a click redeems the mark of a slot.
constexpr Box StripeMarkClickArea(int slot) {
    return {SlotBox(slot).left - 1, kPlayAnchor.y - 74, SlotBox(slot).right + 5, kPlayAnchor.y - 2};
}
constexpr Box kBoard{kPlayAnchor.x - 373, kPlayAnchor.y - 435, kPlayAnchor.x - 13,
                     kPlayAnchor.y - 82};
constexpr Box kSpinButton{kPlayAnchor.x + 20, kPlayAnchor.y - 86, kPlayAnchor.x + 91,
                          kPlayAnchor.y - 21};

// Screen 5: the number boxes and the NEXT GAME button (a yellow pill in an orange ring).
constexpr Box kScoreBox{kOverAnchor.x - 182, kOverAnchor.y - 167, kOverAnchor.x - 107,
                        kOverAnchor.y - 145};
constexpr Box kTokensBox{kOverAnchor.x - 173, kOverAnchor.y - 146, kOverAnchor.x - 108,
                         kOverAnchor.y - 124};
constexpr Box kNextGameButton{kOverAnchor.x - 3, kOverAnchor.y - 15, kOverAnchor.x + 155,
                              kOverAnchor.y + 15};

// Screen 6: the wheel, the wheel button (icon and label), PLAY and the gift icon.
constexpr Spot kWheelCentre{kWheelAnchor.x + 210, kWheelAnchor.y - 185};
constexpr int kWheelRadius = 118;
constexpr Box kWheelHoverArea{kWheelAnchor.x + 22, kWheelAnchor.y - 315, kWheelAnchor.x + 399,
                              kWheelAnchor.y - 56};
constexpr Box kWheelButton{kWheelAnchor.x - 14, kWheelAnchor.y - 14, kWheelAnchor.x + 80,
                           kWheelAnchor.y + 14};
constexpr Box kWheelPlayButton{kWheelAnchor.x + 119, kWheelAnchor.y - 16, kWheelAnchor.x + 303,
                               kWheelAnchor.y + 19};
constexpr Spot kGiftIcon{kWheelAnchor.x + 365, kWheelAnchor.y - 5};
constexpr int kPaySpinCost = 3;

// Screen 7: the CONTINUE button.
constexpr Box kContinueButton{kLevelAnchor.x - 8, kLevelAnchor.y - 13, kLevelAnchor.x + 80,
                              kLevelAnchor.y + 13};

} // namespace game
