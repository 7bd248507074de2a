// The screen status of every scene of the practice game, where its element rectangles lie, and
// what a reading keeps for the display panel.
#include "game/game_view.h"
#include "game/layout.h"
#include "game/template_catalog.h"
#include "tests/screen/game_screen_desktop.h"
#include "tests/screen/image_helpers.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using screen::testing::ReaderDesktop;

namespace {

// An element expected present, and the game's own box that clicking its rectangle must hit.
struct Present {
    int position;
    game::Box target;
};

struct SceneCase {
    game::Scene scene;
    const char* status;
    std::vector<Present> present;
};

Point CentreOf(const Rect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool Inside(game::Box box, Point windowPoint) {
    return box.Contains(windowPoint.x - ReaderDesktop::kContent.x,
                        windowPoint.y - ReaderDesktop::kContent.y);
}

} // namespace

TEST(GameScreenRead, GivesTheStatusOfEveryScene) {
    using game::Scene;
    const SceneCase cases[] = {
        {Scene::Welcome, ".X............", {{1, game::kPlayNowButton}}},
        {Scene::RoomSkyline, "..X...........", {{2, game::kEnterButton}}},
        {Scene::RoomLagoon, "..X...........", {{2, game::kEnterButton}}},
        {Scene::ShopOpen,
         "...XXX........",
         {{3, game::ShopTile(0)}, {4, game::kBoosterTile}, {5, game::kGoButton}}},
        {Scene::ShopPicked, "....XX........", {{4, game::kBoosterTile}, {5, game::kGoButton}}},
        {Scene::ShopOpenLagoon,
         "...XXX........",
         {{3, game::ShopTile(0)}, {4, game::kBoosterTile}, {5, game::kGoButton}}},
        {Scene::PlayingWithSymbols,
         "..........XX..",
         {{10, game::kSpinButton}, {11, game::StripeMarkClickArea(0)}}},
        {Scene::PlayingEmptyReel, "..........X...", {{10, game::kSpinButton}}},
        {Scene::GameOverNoTumbra, ".........X....", {{9, game::kNextGameButton}}},
        {Scene::GameOverSomeTumbras, ".........X....", {{9, game::kNextGameButton}}},
        {Scene::GameOverManyTumbras, ".........X....", {{9, game::kNextGameButton}}},
        {Scene::WheelFreeSpin, "......X.......", {{6, game::kWheelButton}}},
        {Scene::WheelPaidSpin,
         "X......X......",
         {{0, game::kWheelPlayButton}, {7, game::kWheelButton}}},
        {Scene::WheelPaidOut, "X.............", {{0, game::kWheelPlayButton}}},
        {Scene::LevelUpOdd, "........X.....", {{8, game::kContinueButton}}},
        {Scene::LevelUpEven, "........X.....", {{8, game::kContinueButton}}},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(static_cast<int>(c.scene)));
        ReaderDesktop d;
        d.Show(game::SceneView(c.scene));
        ASSERT_TRUE(d.Locate());
        EXPECT_EQ(d.reader.ReadScreen(), c.status);
        EXPECT_EQ(d.reader.ScreenStatus, c.status);
        // Every present element is clicked somewhere inside its rectangle: its middle must be
        // on the game's button.
        for (const Present& p : c.present) {
            const Rect rect = d.reader.ElementRects[static_cast<std::size_t>(p.position)];
            EXPECT_TRUE(Inside(p.target, CentreOf(rect)))
                << "element " << p.position << " (" << rect.left << ", " << rect.top << ", "
                << rect.right << ", " << rect.bottom << ")";
        }
        // Again from the region around the anchor, with the same answer.
        EXPECT_EQ(d.reader.ReadScreen(), c.status);
        EXPECT_EQ(d.reader.RegionIndex, 7);
    }
}

TEST(GameScreenRead, SetsTheElementRectanglesFromTheAnchorAndFromWhatWasFound) {
    ReaderDesktop d;
    d.Show(game::SceneView(game::Scene::PlayingWithSymbols));
    ASSERT_TRUE(d.Locate());
    d.reader.ReadScreen();
    const Point a = ReaderDesktop::At(game::kPlayAnchor);
    EXPECT_EQ(d.reader.ElementRects[10], (Rect{a.x + 20, a.y - 86, a.x + 91, a.y - 21}));
    EXPECT_EQ(d.reader.ElementRects[4], (Rect{a.x - 381, a.y - 75, a.x - 4, a.y - 5}));
    // The stripe mark under slot 0 is 12 x 3 pixels; the element becomes the 68 x 70 box
    // around its centre.
    const game::Box mark = game::StripeMarkBox(0);
    const Point m = ReaderDesktop::At({mark.left + 6, mark.top + 1});
    EXPECT_EQ(d.reader.ElementRects[11], (Rect{m.x - 43, m.y - 64, m.x + 24, m.y + 5}));

    // The next locate sets the rectangles from the anchor again.
    ASSERT_TRUE(d.reader.LocateGameArea());
    EXPECT_EQ(d.reader.ElementRects[11], (Rect{a.x - 376, a.y - 73, a.x - 10, a.y}));

    // A button found through its template: CONTINUE's left end gives its rectangle.
    ReaderDesktop level;
    level.Show(game::SceneView(game::Scene::LevelUpOdd));
    ASSERT_TRUE(level.Locate());
    level.reader.ReadScreen();
    const game::Box button = game::kContinueButton;
    const Point left = ReaderDesktop::At({button.left + 2 + 6, button.top + 13});
    EXPECT_EQ(level.reader.ElementRects[8],
              (Rect{left.x - 5, left.y - 9, left.x + 78, left.y + 11}));
}

TEST(GameScreenRead, EmptiesTheCardOffTheGameScreenAndKeepsReelAndMarks) {
    ReaderDesktop d;
    d.Show(game::SceneView(game::Scene::PlayingWithSymbols));
    ASSERT_TRUE(d.Locate());
    d.reader.ReadScreen();
    ASSERT_EQ(d.model.Card.size(), 25u);
    const engine::ReelList reel = d.model.Reel;
    const engine::PointList marks = d.model.MarkPoints;
    ASSERT_EQ(reel.size(), 5u);
    ASSERT_FALSE(marks.empty());

    d.Show(game::SceneView(game::Scene::GameOverNoTumbra));
    ASSERT_TRUE(d.Locate());
    d.reader.ReadScreen();
    EXPECT_TRUE(d.model.Card.empty());
    EXPECT_EQ(d.model.Reel, reel);
    EXPECT_EQ(d.model.MarkPoints, marks);
}

TEST(GameScreenRead, KeepsTheFirstPictureOfEachElementAndTheLatestBoard) {
    ReaderDesktop d;
    d.Show(game::SceneView(game::Scene::ShopOpen));
    ASSERT_TRUE(d.Locate());
    d.reader.ReadScreen();
    const platform::Bitmap go = d.reader.ElementSnapshots[5];
    const Rect goRect = d.reader.ElementRects[5];
    EXPECT_EQ(go.width, goRect.right - goRect.left + 1);
    EXPECT_EQ(go.height, goRect.bottom - goRect.top + 1);
    EXPECT_TRUE(d.reader.ElementSnapshots[0].IsEmpty());

    // GO looks different once a card is picked; its first picture stays.
    d.Show(game::SceneView(game::Scene::ShopPicked));
    d.reader.ReadScreen();
    EXPECT_EQ(d.reader.ElementSnapshots[5].pixels, go.pixels);
    platform::Bitmap now;
    d.capture.CaptureRegion(d.window, goRect.left, goRect.top, goRect.right, goRect.bottom, false,
                            now);
    EXPECT_NE(now.pixels, go.pixels);

    // The board is cut from every in-game reading.
    d.Show(game::SceneView(game::Scene::PlayingWithSymbols));
    ASSERT_TRUE(d.Locate());
    d.reader.ReadScreen();
    const Point a = ReaderDesktop::At(game::kPlayAnchor);
    EXPECT_EQ(d.reader.BoardRect, (Rect{a.x - 373, a.y - 435, a.x - 13, a.y - 82}));
    EXPECT_EQ(d.reader.BoardPicture.width, 361);
    EXPECT_EQ(d.reader.BoardPicture.height, 354);
    EXPECT_EQ(
        d.reader.BoardPicture.pixels[0],
        d.picture.pixels[static_cast<std::size_t>((a.y - 435) * d.picture.width + a.x - 373)]);
}

TEST(GameScreenRead, MovesThePointerOffTheWheelOnlyDuringAutoPlay) {
    for (const bool autoPlay : {false, true}) {
        ReaderDesktop d;
        d.loop.AutoPlayOn = autoPlay;
        d.Show(game::SceneView(game::Scene::WheelFreeSpin));
        ASSERT_TRUE(d.Locate());
        const Point a = ReaderDesktop::At(game::kWheelAnchor);
        const Point frame{ReaderDesktop::kFrame.left, ReaderDesktop::kFrame.top};
        // Corners of the area count; one pixel beyond does not.
        for (const auto& [point, inside] : {std::pair{Point{a.x + 22, a.y - 315}, true},
                                            std::pair{Point{a.x + 399, a.y - 56}, true},
                                            std::pair{Point{a.x + 400, a.y - 56}, false},
                                            std::pair{Point{a.x + 22, a.y - 316}, false}}) {
            const Point screenPoint{point.x + frame.x, point.y + frame.y};
            d.desktop.Input().UserMovePointer(screenPoint);
            d.reader.ReadScreen();
            Point cursor;
            d.desktop.Input().CursorPos(cursor);
            const Point expected =
                autoPlay && inside ? Point{a.x + 314 + frame.x, a.y - 40 + frame.y} : screenPoint;
            EXPECT_EQ(cursor, expected) << autoPlay << " " << point.x << ", " << point.y;
        }
    }
}
