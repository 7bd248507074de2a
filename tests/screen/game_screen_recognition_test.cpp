// Recognition of the practice game's seven screens on the simulated desktop: the search regions
// of the rotation and around the anchor, the screen status with its element rectangles, and the
// rules that keep or change the reader's state.
#include "game/game_view.h"
#include "game/layout.h"
#include "game/template_catalog.h"
#include "platform/input.h"
#include "tests/screen/game_screen_desktop.h"
#include "tests/screen/image_helpers.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using platform::Point;
using platform::Rect;
using screen::testing::ReaderDesktop;

namespace {

Point Plus(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}

game::Spot AnchorOf(game::Screen screen) {
    switch (screen) {
    case game::Screen::Welcome:
        return game::kWelcomeAnchor;
    case game::Screen::Room:
        return game::kRoomAnchor;
    case game::Screen::CardShop:
        return game::kShopAnchor;
    case game::Screen::Playing:
        return game::kPlayAnchor;
    case game::Screen::GameOver:
        return game::kOverAnchor;
    case game::Screen::BonusWheel:
        return game::kWheelAnchor;
    case game::Screen::LevelUp:
        return game::kLevelAnchor;
    }
    return {0, 0};
}

// One scene of each screen is enough for the rotation; the statuses cover them all.
const game::Scene kOneScenePerScreen[] = {
    game::Scene::Welcome,
    game::Scene::RoomSkyline,
    game::Scene::ShopOpen,
    game::Scene::PlayingWithSymbols,
    game::Scene::GameOverSomeTumbras,
    game::Scene::WheelPaidSpin,
    game::Scene::LevelUpEven,
};

} // namespace

TEST(GameScreenLocate, FindsEveryScreenFromEveryRegionOfTheRotationAndThenAroundItsAnchor) {
    // A window of 1500 x 1150: quarters meet at (750, 575). The content is placed so that the
    // screen's anchor lies wholly inside the region searched.
    const Rect frame{0, 0, 1500, 1150};
    for (const game::Scene scene : kOneScenePerScreen) {
        const game::GameView view = game::SceneView(scene);
        const game::Spot anchor = AnchorOf(view.screen);
        const Point placements[6] = {
            {0, 0},              // 1: top-left quarter
            {652, 0},            // 2: top-right quarter
            {0, 550},            // 3: bottom-left quarter
            {652, 550},          // 4: bottom-right quarter
            {750 - anchor.x, 0}, // 5: the vertical band
            {0, 575 - anchor.y}, // 6: the horizontal band
        };
        for (int region = 1; region <= 6; ++region) {
            SCOPED_TRACE("screen " + std::to_string(static_cast<int>(view.screen)) + ", region " +
                         std::to_string(region));
            ReaderDesktop d(frame);
            const Point content = placements[region - 1];
            d.Show(view, content);
            d.reader.RegionIndex = region - 1;
            ASSERT_TRUE(d.reader.LocateGameArea());
            EXPECT_EQ(d.reader.RegionIndex, region);
            EXPECT_EQ(d.reader.ScreenType, static_cast<int>(view.screen));
            EXPECT_EQ(d.reader.GameOrigin, ReaderDesktop::At(anchor, content));
            EXPECT_TRUE(d.reader.AreaLocated);

            ASSERT_TRUE(d.reader.LocateGameArea());
            EXPECT_EQ(d.reader.RegionIndex, 7);
            EXPECT_EQ(d.reader.GameOrigin, ReaderDesktop::At(anchor, content));
        }
    }
}

TEST(GameScreenLocate, RotatesThroughTheSixRegionsUntilTheGameIsFound) {
    ReaderDesktop d;
    // The in-game anchor lies at (528, 580) of a 872 x 696 window: the bottom-right quarter.
    d.Show(game::SceneView(game::Scene::PlayingWithSymbols));
    for (int region = 1; region <= 3; ++region) {
        EXPECT_FALSE(d.reader.LocateGameArea());
        EXPECT_EQ(d.reader.RegionIndex, region);
        EXPECT_EQ(d.reader.ScreenType, 0);
        EXPECT_EQ(d.reader.GameOrigin, (Point{0, 0}));
    }
    EXPECT_TRUE(d.reader.LocateGameArea());
    EXPECT_EQ(d.reader.RegionIndex, 4);

    // The game moves inside the window beyond the 51 x 51 region: that search fails, and the
    // next one starts the rotation again with the top-left quarter.
    d.Show(game::SceneView(game::Scene::PlayingWithSymbols), {8 - 27, 80});
    EXPECT_FALSE(d.reader.LocateGameArea());
    EXPECT_EQ(d.reader.RegionIndex, 7);
    EXPECT_FALSE(d.reader.AreaLocated);
    d.reader.LocateGameArea();
    EXPECT_EQ(d.reader.RegionIndex, 1);

    // Moved by less than the region's half side, the anchor is still found around its old place.
    ReaderDesktop e;
    e.Show(game::SceneView(game::Scene::PlayingWithSymbols));
    ASSERT_TRUE(e.Locate());
    e.Show(game::SceneView(game::Scene::PlayingWithSymbols), {8 + 18, 80 - 18});
    EXPECT_TRUE(e.reader.LocateGameArea());
    EXPECT_EQ(e.reader.GameOrigin, ReaderDesktop::At(game::kPlayAnchor, {26, 62}));
}

TEST(GameScreenLocate, FindsNothingWithoutAGameWindowOrAGameScreen) {
    ReaderDesktop d;
    d.Show(game::SceneView(game::Scene::Welcome));
    ASSERT_TRUE(d.Locate());

    // Another picture in the same window: every region is searched in vain.
    d.picture = platform::Bitmap{};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(d.reader.LocateGameArea());
        EXPECT_EQ(d.reader.ReadScreen(), std::string(14, '.'));
    }
    EXPECT_EQ(d.reader.GameOrigin, (Point{0, 0}));

    // The window is gone.
    d.desktop.Windows().DestroyWindow(d.window);
    EXPECT_FALSE(d.reader.LocateGameArea());
    EXPECT_FALSE(d.reader.HasWindow());
    EXPECT_EQ(d.reader.ReadScreen(), std::string(14, '.'));
}

TEST(GameScreenLocate, TheWheelFoundThroughItsSecondAnchorHasItsOriginToTheLeft) {
    // The gift icon (196) is at (645, 425) of the content, the wheel button's icon (171) at
    // (280, 430): in the right half only the gift icon is seen.
    ReaderDesktop d;
    d.Show(game::SceneView(game::Scene::WheelPaidSpin));
    d.reader.RegionIndex = 3; // the next search covers the bottom-right quarter
    ASSERT_TRUE(d.reader.LocateGameArea());
    EXPECT_EQ(d.reader.ScreenType, 6);
    EXPECT_EQ(d.reader.AnchorPos, ReaderDesktop::At(game::kGiftIcon));
    EXPECT_EQ(d.reader.GameOrigin, Plus(ReaderDesktop::At(game::kGiftIcon), {-365, 5}));
    EXPECT_EQ(d.reader.ElementRects[0].left, d.reader.GameOrigin.x + 119);
}

TEST(GameScreenLocate, AnEndOfGameAnchorWithoutTheDarkTextIsNotTheEndOfGame) {
    ReaderDesktop d;
    d.Show(game::SceneView(game::Scene::GameOverNoTumbra));
    const Point anchor = ReaderDesktop::At(game::kOverAnchor);
    // Paint over the dark text to the right of the button's left end.
    const auto paint = [&](Rect area, platform::Colour colour) {
        for (int y = area.top; y <= area.bottom; ++y) {
            for (int x = area.left; x <= area.right; ++x) {
                d.picture.pixels[static_cast<std::size_t>(y * d.picture.width + x)] = colour;
            }
        }
    };
    paint({anchor.x + 35, anchor.y - 8, anchor.x + 140, anchor.y + 10},
          platform::MakeColour(255, 214, 40));
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(d.reader.LocateGameArea());
    }

    // The searches after the end-of-game test still run: the welcome panel's corner is found.
    ReaderDesktop welcome;
    welcome.Show(game::SceneView(game::Scene::Welcome));
    const Point corner = ReaderDesktop::At({game::kWelcomePanel.left, game::kWelcomePanel.top});
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 23; ++x) {
            d.picture.pixels[static_cast<std::size_t>((anchor.y + 40 + y) * d.picture.width +
                                                      anchor.x - 200 + x)] =
                welcome.picture.pixels[static_cast<std::size_t>((corner.y + y) * d.picture.width +
                                                                corner.x + x)];
        }
    }
    ASSERT_TRUE(d.Locate());
    EXPECT_EQ(d.reader.ScreenType, 1);
    EXPECT_EQ(d.reader.GameOrigin, (Point{anchor.x - 200 + 11, anchor.y + 40 + 11}));
}

TEST(GameScreenLocate, TellsWhetherTheEndOfGameAnchorLiesInTheLeftThird) {
    // A window 900 pixels wide: the third is 300.
    for (const auto& [anchorX, leftThird] : {std::pair{300, false}, std::pair{299, true}}) {
        ReaderDesktop d({0, 0, 900, 700});
        d.Show(game::SceneView(game::Scene::GameOverSomeTumbras),
               {anchorX - game::kOverAnchor.x, 60});
        ASSERT_TRUE(d.Locate());
        EXPECT_EQ(d.reader.ScreenType, 5);
        EXPECT_EQ(d.reader.GameOrigin.x, anchorX);
        EXPECT_EQ(d.reader.AnchorInLeftThird, leftThird) << anchorX;
    }
}

TEST(GameScreenLocate, HoldingTheMouseButtonChangesNothing) {
    ReaderDesktop d;
    d.Show(game::SceneView(game::Scene::ShopOpen));
    ASSERT_TRUE(d.Locate());
    const std::string status = d.reader.ReadScreen();

    d.Show(game::SceneView(game::Scene::LevelUpOdd));
    d.desktop.Input().UserSetKey(platform::kVkLeftButton, true);
    const Point origin = d.reader.GameOrigin;
    const int region = d.reader.RegionIndex;
    EXPECT_TRUE(d.reader.LocateGameArea());
    EXPECT_EQ(d.reader.ScreenType, 0);
    EXPECT_EQ(d.reader.ReadScreen(), status);
    EXPECT_EQ(d.reader.GameOrigin, origin);
    EXPECT_EQ(d.reader.RegionIndex, region);

    d.desktop.Input().UserSetKey(platform::kVkLeftButton, false);
    ASSERT_TRUE(d.Locate());
    EXPECT_EQ(d.reader.ScreenType, 7);
    EXPECT_NE(d.reader.ReadScreen(), status);
}
