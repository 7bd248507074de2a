/*
 * Checks the panel that shows the game's state: a part of the skin, on it the captured board or
 * the snapshot of one element, and arrows where the player should click. Tests fill the reader,
 * the model and the settings directly, then call SetScreenState and SetHint, and OnPaint composes
 * the picture. Expected pictures are built separately from the same resources with Background and
 * Overlay and compared pixel by pixel. The board rectangle and move points must be in place before
 * SetHint, because the marker positions are read right after it. The board picture has to be set
 * after the panel is built, since construction empties it.
 */
#include "engine/action_list.h"
#include "engine/cell_point.h"
#include "engine/game_model.h"
#include "game/canvas.h"
#include "game/renderer.h"
#include "game/template_catalog.h"
#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/bitmap.h"
#include "platform/embedded_resources.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/types.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/game_screen_layout.h"
#include "screen/image/cx_image.h"
#include "screen/loop_state.h"
#include "settings/settings.h"
#include "tests/ui/ui_test_helpers.h"
#include "tolvin_ui_bitmaps.h"
#include "ui/panel_window.h"
#include "ui/tolvin_display.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#ifdef TOLVIN_UI_PNG_DIR
#include "tests/ui/picture_png.h"
#endif

namespace ui {
namespace {

using platform::MakeColour;
using platform::Point;
using testing::kWhite;
using testing::MakeImage;
using testing::SamePixels;
using testing::SolidImage;

const platform::Colour kBoardColour = MakeColour(10, 120, 200);

// A picture of element i: a colour of its own with a white, see-through hole.
screen::CxImage SnapshotPicture(int element) {
    // The red channel tells the elements apart. Element 13 would give 20 * 13 = 260, which wraps
    // to 4 and still equals no other element's value. The hole covers columns and rows 4 to 8.
    return MakeImage(30, 20, [element](int x, int y) {
        const bool hole = x >= 4 && x < 9 && y >= 4 && y < 9;
        return hole ? kWhite : MakeColour(static_cast<std::uint8_t>(20 * element), 90, 60);
    });
}

// A board of stripes and white, see-through squares.
screen::CxImage BoardPattern(std::uint32_t width, std::uint32_t height) {
    return MakeImage(width, height, [](int x, int y) {
        // Squares are 10 pixels wide and every third one along a row is white: (0, 0) is white,
        // (10, 0) and (20, 0) are coloured, (30, 0) is white again. Blue stays at 90, so no
        // coloured pixel can turn white by chance.
        if ((x / 10 + y / 10) % 3 == 0) {
            return kWhite;
        }
        return MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90);
    });
}

// Draws the non-white pixels of `picture` onto `target` at (x, y).
void Overlay(screen::CxImage& target, const screen::CxImage& picture, int x, int y) {
    // Nothing is clipped here, so callers place the picture wholly inside the target; a negative x
    // would wrap to a huge column when added to the unsigned px.
    for (std::uint32_t py = 0; py < picture.Height(); ++py) {
        for (std::uint32_t px = 0; px < picture.Width(); ++px) {
            const platform::Colour colour = picture.GetPixelColour(px, py);
            if (colour != kWhite) {
                target.SetPixelColour(x + px, y + py, colour);
            }
        }
    }
}

// Builds a screen state with one character for each of 14 elements: 'X' where the element is
// visible, '.' elsewhere. Indices must lie in 0 to 13, as they are not checked. StateWith({})
// means that a state is known but no element is visible, which is not the same as an empty string.
std::string StateWith(std::initializer_list<int> present) {
    std::string state(14, '.');
    for (const int i : present) {
        state[static_cast<std::size_t>(i)] = 'X';
    }
    return state;
}

class TolvinDisplayTest : public ::testing::Test {
protected:
    TolvinDisplayTest() {
        // The display member already exists when this body runs, so the snapshots it shows must be
        // looked up after its construction.
        for (std::size_t i = 0; i < reader.ElementSnapshots.size(); ++i) {
            reader.ElementSnapshots[i] = SnapshotPicture(static_cast<int>(i)).ToBitmap();
        }
        platform::Bitmap skinBitmap;
        // Skin and arrow are loaded under the display's own resource names, so expected pictures
        // are made from the same source as the painted ones. TheResourcePicturesHaveTheirSizes
        // checks what arrived.
        resources.LoadBitmapResource(TolvinDisplay::kSkinBitmap, skinBitmap);
        skin = screen::CxImage::FromBitmap(skinBitmap);
        platform::Bitmap arrowBitmap;
        resources.LoadBitmapResource(TolvinDisplay::kArrowBitmap, arrowBitmap);
        arrow = screen::CxImage::FromBitmap(arrowBitmap);
    }

    // The panel's part of the skin: what it shows before anything is drawn on it.
    screen::CxImage Background() const {
        // Panel pixel (0, 0) is skin pixel (8, 11). At 212 x 177 the panel therefore reads skin
        // columns 8 to 219 and rows 11 to 187.
        return MakeImage(TolvinDisplay::kWidth, TolvinDisplay::kHeight,
                         [this](int x, int y) { return skin.GetPixelColour(x + 8, y + 11); });
    }

    // Stands in for a capture by writing the reader's fields. The rectangle has inclusive edges:
    // {300, 200, 499, 349} is 200 x 150. Picture and rectangle are set separately and may differ
    // in size.
    void ShowBoard(const screen::CxImage& picture, platform::Rect rect) {
        reader.BoardPicture = picture.ToBitmap();
        reader.BoardRect = rect;
    }

    void SetMovePoints(std::initializer_list<engine::CellPoint> points) {
        // Without the reset, entries left by an earlier call with more points would still get
        // markers.
        engine::ResetMovePoints(model.MovePoints);
        int k = 0;
        for (const engine::CellPoint point : points) {
            model.MovePoints.Set(k++, point);
        }
    }

    // The result refers to the display's own picture and not to a copy, so a caller that needs it
    // beyond later changes to the display must copy it.
    const screen::CxImage& Paint() {
        display.OnPaint();
        return display.Picture();
    }

    // Whether the whole arrow shows centred on `point`, as far as it lies inside the panel.
    bool ArrowAt(const screen::CxImage& picture, Point point) const {
        for (std::uint32_t y = 0; y < arrow.Height(); ++y) {
            for (std::uint32_t x = 0; x < arrow.Width(); ++x) {
                // The sum is made in 64 bits because x is unsigned: for a point at column 1 the
                // first arrow column is 1 - 12 = -11, which 32-bit unsigned arithmetic would turn
                // into a huge number. The 23 pixel wide arrow reaches from 12 pixels before the
                // point to 10 after it.
                const std::int64_t px = point.x - 12 + std::int64_t{x};
                const std::int64_t py = point.y - 12 + std::int64_t{y};
                const bool inside =
                    px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height();
                const platform::Colour colour = arrow.GetPixelColour(x, y);
                // White arrow pixels are see-through and may show anything. Pixels off the panel
                // are skipped too, so a point whose arrow lies wholly outside gives true.
                if (inside && colour != kWhite && picture.GetPixelColour(px, py) != colour) {
                    return false;
                }
            }
        }
        return true;
    }

    // The members below are declared in order of need: each is built from ones above it, and they
    // are destroyed in reverse. The display comes after the resources, reader, model and settings
    // it refers to, so moving it up would hand it objects that do not exist yet.
    platform::sim::SimClock clock{1000};
    platform::sim::SimDesktop desktop{clock, 800, 600};
    screen::Capture capture{desktop.Windows(), desktop.Screen(), desktop.Resources()};
    LoopState loop;
    settings::Settings settings;
    engine::GameModel model;
    input::CrtRandomSource random{7};
    input::MouseAutomation mouse{desktop.Input(), desktop.Windows(), clock, random};
    screen::GameScreen reader{desktop.Windows(), desktop.Input(), clock, capture, loop,
                              settings,          model,           mouse};
    platform::EmbeddedResources resources{resources::UiBitmaps()};
    TolvinDisplay display{resources, reader, model, settings};
    screen::CxImage skin;
    screen::CxImage arrow;
};

TEST_F(TolvinDisplayTest, TheResourcePicturesHaveTheirSizes) {
    // The offsets used throughout rest on these sizes: 8 + 212 = 220 columns and 11 + 177 = 188
    // rows fit into the skin, and 12 is the middle of a 23 pixel arrow counted from one.
    ASSERT_EQ(skin.Width(), 227u);
    ASSERT_EQ(skin.Height(), 328u);
    ASSERT_EQ(arrow.Width(), 23u);
    ASSERT_EQ(arrow.Height(), 23u);
    EXPECT_EQ(display.ClientSize(), (PictureSize{212, 177}));
}

// Which picture replaces the board for a screen state and the hint's first code.
TEST_F(TolvinDisplayTest, AVisibleElementOrTheHintedOneReplacesTheBoard) {
    struct Case {
        std::string state;
        std::optional<std::int32_t> code;
        int shownElement; // -1: the board
        Point at;
    };
    // The cases show a precedence. A visible element such as 0, 2 or 9 wins, the lowest first,
    // even against a hint for 10. Elements 10 and 11 replace the board only when they are both
    // visible and hinted; 12 and 13 leave it in place.
    const Case cases[] = {
        {StateWith({2, 5}), std::nullopt, 2, {60, 80}},
        {StateWith({0, 3}), std::nullopt, 0, {60, 60}},
        {StateWith({9, 10, 11}), 10, 9, {60, 60}},
        {StateWith({10}), 10, 10, {60, 61}},
        {StateWith({10}), engine::PlayMovePoints, -1, {1, 6}},
        {StateWith({10}), 11, -1, {1, 6}},
        {StateWith({11}), 11, 11, {60, 62}},
        {StateWith({10, 11}), 11, 11, {60, 62}},
        {StateWith({12, 13}), std::nullopt, -1, {1, 6}},
        {StateWith({}), std::nullopt, -1, {1, 6}},
    };
    // Without AlwaysHint every hint shows on the next paint, whatever the blink phase.
    settings.AlwaysHint = false;
    // At 200 x 150 the board is below the 210 x 160 limit, so it is drawn unscaled and its
    // see-through squares can be compared exactly.
    const screen::CxImage board = BoardPattern(200, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state + " code " + (c.code ? std::to_string(*c.code) : "none"));
        ShowBoard(board, {300, 200, 499, 349});
        display.SetScreenState(c.state);
        // The empty list matters as well: it clears the markers of the previous case.
        display.SetHint(c.code ? engine::ActionList{*c.code} : engine::ActionList{});

        screen::CxImage expected = Background();
        Overlay(expected, c.shownElement < 0 ? board : SnapshotPicture(c.shownElement), c.at.x,
                c.at.y);
        // A hinted element gets its arrow even when its picture is not shown, as with code 11
        // while only 10 is visible. The arrow is laid on last, above board or snapshot.
        // PlayMovePoints adds none here because this test sets no move points.
        if (c.code && *c.code != engine::PlayMovePoints) {
            const Point marker = display.ElementPositions[static_cast<std::size_t>(*c.code)];
            Overlay(expected, arrow, marker.x - 12, marker.y - 12);
        }
        EXPECT_TRUE(SamePixels(Paint(), expected));
    }
}

TEST_F(TolvinDisplayTest, TheBoardIsDrawnAtMost210By160AtItsOrigin) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        std::int32_t drawnWidth;
        std::int32_t drawnHeight;
    };
    // Each side is limited on its own and the proportions are not kept: 361 x 100 becomes 210 x
    // 100, and 100 x 354 becomes 100 x 160.
    const Case cases[] = {
        {361, 354, 210, 160}, {200, 150, 200, 150}, {361, 100, 210, 100}, {100, 354, 100, 160}};
    display.SetScreenState(StateWith({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // With a single colour, scaling cannot change any pixel value, so only the drawn size is
        // tested. The rectangle's far edges carry a -1 because they are inclusive.
        ShowBoard(SolidImage(c.width, c.height, kBoardColour),
                  {40, 30, 40 + c.width - 1, 30 + c.height - 1});
        screen::CxImage expected = Background();
        Overlay(expected, SolidImage(c.drawnWidth, c.drawnHeight, kBoardColour), 1, 6);
        EXPECT_TRUE(SamePixels(Paint(), expected));
    }
}

TEST_F(TolvinDisplayTest, MovePointsAreScaledFromTheCaptureOntoTheDrawnBoard) {
    struct Case {
        platform::Rect board;
        engine::CellPoint point;
        Point expected;
    };
    const platform::Rect large{147, 65, 507, 418}; // 361 x 354
    const platform::Rect small{100, 50, 299, 199}; // 200 x 150
    // A marker is origin + distance * drawn size / captured size, cut to an integer at the end.
    // For the third case 1 + 180 * 210 / 361 = 105.7 gives 105, and 6 + 177 * 160 / 354 = 86. The
    // fifth shows that the origin is added before the cut: 6 - 1.36 = 4.64 gives 4, whereas
    // cutting -1.36 to -1 first would give 5. The small board is not scaled, so its points are
    // only shifted by (1, 6).
    const Case cases[] = {
        {large, {147, 65}, {1, 6}},
        {large, {147 + 361, 65}, {211, 6}},
        {large, {147 + 180, 65 + 177}, {105, 86}},
        {large, {507, 418}, {210, 165}},
        {large, {147 - 3, 65 - 3}, {0, 4}}, // -0.75 and 4.64 truncate toward zero
        {small, {100, 50}, {1, 6}},
        {small, {299, 199}, {200, 155}},
        {small, {150, 120}, {51, 76}},
    };
    settings.AlwaysHint = false;
    display.SetScreenState(StateWith({}));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        // Inclusive edges again: 507 - 147 + 1 = 361 columns.
        ShowBoard(SolidImage(c.board.right - c.board.left + 1, c.board.bottom - c.board.top + 1,
                             kBoardColour),
                  c.board);
        // Each case in another entry; the empty entries get no marker.
        const std::size_t entry = i % TolvinDisplay::kHintCount;
        // Clearing comes first so that the previous case's entry is gone, and both steps come
        // before SetHint, which works out the markers.
        engine::ResetMovePoints(model.MovePoints);
        model.MovePoints.Set(static_cast<int>(entry), c.point);
        display.SetHint({engine::PlayMovePoints});

        for (std::size_t k = 0; k < TolvinDisplay::kHintCount; ++k) {
            // Marker k belongs to move point k. Empty entries keep their place as kNoMarker and
            // are not closed up.
            EXPECT_EQ(display.HintPoints[k], k == entry ? c.expected : TolvinDisplay::kNoMarker)
                << "entry " << k;
        }
        EXPECT_TRUE(ArrowAt(Paint(), c.expected));
    }
}

TEST_F(TolvinDisplayTest, AllFiveMovePointsGetAMarker) {
    ShowBoard(SolidImage(361, 354, kBoardColour), {147, 65, 507, 418});
    // The third point lies one column past the board's last, 507, and is still placed: 1 + 361 *
    // 210 / 361 = 211.
    SetMovePoints({{147, 65}, {327, 242}, {508, 65}, {147, 418}, {400, 300}});
    display.SetScreenState(StateWith({10, 11}));
    // A further code after PlayMovePoints must not take the place of any move point marker.
    display.SetHint({engine::PlayMovePoints, 10});

    const screen::CxImage& picture = Paint();
    // The expected points are more than an arrow's width apart in at least one direction, so no
    // arrow covers part of another and each can be checked whole.
    for (const Point point :
         {Point{1, 6}, Point{105, 86}, Point{211, 6}, Point{1, 165}, Point{148, 112}}) {
        EXPECT_TRUE(ArrowAt(picture, point)) << point.x << ", " << point.y;
    }
}

// Codes that name no element, and move points on a board with no size, place no marker; points
// far outside the board stop at the ends of the coordinate range.
TEST_F(TolvinDisplayTest, HintsThatCannotBePlacedGiveNoMarker) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t code;
        platform::Rect board;
        engine::CellPoint point;
        Point expected;
    };
    // Codes -1 and 14 lie just outside the elements 0 to 13. The board {100, 50, 99, 149} is 99 -
    // 100 + 1 = 0 columns wide and the next one -49, so there is nothing to divide by. In the last
    // two cases the distance from board to point, up to 4294967295, exceeds 32 bits; it has to be
    // computed wider and then limited.
    const Case cases[] = {
        {-1, {0, 0, 99, 99}, {10, 10}, TolvinDisplay::kNoMarker},
        {14, {0, 0, 99, 99}, {10, 10}, TolvinDisplay::kNoMarker},
        {12, {0, 0, 99, 99}, {10, 10}, {60, 80}},
        {engine::PlayMovePoints, {100, 50, 99, 149}, {100, 60}, TolvinDisplay::kNoMarker},
        {engine::PlayMovePoints, {100, 50, 50, 149}, {100, 60}, TolvinDisplay::kNoMarker},
        {engine::PlayMovePoints, {kMin, kMin, kMin + 199, kMin + 149}, {kMax, kMax}, {kMax, kMax}},
        {engine::PlayMovePoints, {kMax - 199, kMax - 149, kMax, kMax}, {kMin, kMin}, {kMin, kMin}},
    };
    display.SetScreenState(StateWith({}));
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        // The picture stays 100 x 100 while the rectangle changes: marker positions depend on the
        // rectangle, so a board without width gives no marker although its picture has pixels.
        ShowBoard(SolidImage(100, 100, kBoardColour), c.board);
        SetMovePoints({c.point});
        display.SetHint({c.code});
        // A single hint uses the first entry, for an element code as well as for the one move
        // point set here.
        EXPECT_EQ(display.HintPoints[0], c.expected);
        display.OnPaint(); // a marker far off the panel is left out
    }
}

// A script of steps: 'A' and 'B' hint a click on elements 0 and 2 (markers at (60, 60) and
// (60, 80)), 'E' hints nothing, 'P' paints and expects the marker of the last hint, 'p' paints
// and expects no marker.
TEST_F(TolvinDisplayTest, MarkersBlinkAndExpire) {
    struct Case {
        bool alwaysHint;
        std::string script;
    };
    // In the third script the paint after the second 'A' is hidden, just as it would be without
    // that hint. In the fourth, 'B' brings other points, so its first paint shows them although
    // the phase was due to hide. The fifth repeats 'A' too, but there the repeated hint is shown
    // again.
    const Case cases[] = {
        {true, "APpPpPpPppp"},    // shown on paints 1, 3, 5 and 7 after the hint, then gone
        {false, "APpppp"},        // shown on the next paint only
        {true, "APApPpPpPppp"},   // the same points again keep the phase, restart the count
        {true, "APBPpPpPpPppp"},  // new points are shown at once
        {false, "APpAPpBPpAPpp"}, // without AlwaysHint every hint shows once
        {true, "APEpppBPpPEpp"},  // an empty list clears the markers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        settings.AlwaysHint = c.alwaysHint;
        // Each script gets a panel of its own, so that neither blink phase nor paint count carries
        // over from the script before.
        TolvinDisplay panel{resources, reader, model, settings};
        panel.SetScreenState(StateWith({}));
        Point marker = TolvinDisplay::kNoMarker;
        int step = 0;
        for (const char op : c.script) {
            SCOPED_TRACE("step " + std::to_string(step++));
            switch (op) {
            case 'A':
                panel.SetHint({0});
                marker = Point{60, 60};
                break;
            case 'B':
                panel.SetHint({2});
                marker = Point{60, 80};
                break;
            case 'E':
                panel.SetHint({});
                marker = TolvinDisplay::kNoMarker;
                break;
            // Both 'P' and 'p' come here; only the expectation differs.
            default: {
                panel.OnPaint();
                const screen::CxImage& picture = panel.Picture();
                // Both places are checked on every paint, so an arrow left over from the previous
                // hint fails the test as surely as a missing one.
                EXPECT_EQ(ArrowAt(picture, {60, 60}), (op == 'P' && marker == Point{60, 60}));
                EXPECT_EQ(ArrowAt(picture, {60, 80}), (op == 'P' && marker == Point{60, 80}));
            }
            }
        }
    }
}

TEST_F(TolvinDisplayTest, WithoutAScreenStateOnlyTheBackgroundIsShown) {
    ShowBoard(SolidImage(361, 354, kBoardColour), {147, 65, 507, 418});
    SetMovePoints({{200, 100}});
    // A hint given before any screen state is kept: its marker is computed but not painted. The
    // point (200, 100) becomes 1 + 53 * 210 / 361 = 31 and 6 + 35 * 160 / 354 = 21.
    display.SetHint({engine::PlayMovePoints});
    EXPECT_TRUE(SamePixels(Paint(), Background()));

    // That paint did not flip the phase: the marker shows on the first paint with a state.
    display.SetScreenState(StateWith({}));
    EXPECT_TRUE(ArrowAt(Paint(), display.HintPoints[0]));
    // Going back to the empty state removes the board and the markers again, not just before the
    // first state.
    display.SetScreenState("");
    EXPECT_TRUE(SamePixels(Paint(), Background()));
}

TEST_F(TolvinDisplayTest, TheReadersBoardPictureIsEmptiedAndAnEmptyOneDrawsNothing) {
    ShowBoard(SolidImage(361, 354, kBoardColour), {147, 65, 507, 418});
    // Construction is what empties the reader's picture. The fixture's own display was built
    // before ShowBoard, so it did not touch this one.
    TolvinDisplay second{resources, reader, model, settings};
    EXPECT_TRUE(reader.BoardPicture.IsEmpty());

    // Elements 10 and 11 without a hint call for the board, so the background alone shows that an
    // empty board picture is skipped.
    second.SetScreenState(StateWith({10, 11}));
    second.OnPaint();
    EXPECT_TRUE(SamePixels(second.Picture(), Background()));
}

TEST_F(TolvinDisplayTest, ChangesAskForARepaintThatDoesNotEraseTheBackground) {
    // Painting once first clears any request left from construction; the checks below then see
    // only the requests of the changes.
    display.OnPaint();
    EXPECT_FALSE(display.NeedsPaint());

    // Runs one change and the paint it leads to. The request asks for an erase, yet the paint must
    // not report one: the panel declines it when painting, not when the request is made. The
    // helper leaves nothing pending, so the next change starts from a painted panel.
    const auto paintAfter = [&](const auto& change) {
        change();
        EXPECT_TRUE(display.NeedsPaint());
        EXPECT_TRUE(display.NeedsErase());
        display.OnPaint();
        EXPECT_FALSE(display.NeedsPaint());
        EXPECT_EQ(display.LastPaintErased(), false);
    };
    paintAfter([&] { display.SetScreenState(StateWith({2})); });
    paintAfter([&] { display.SetHint({2}); });
    paintAfter([&] { display.SetHint({}); });

    // A window that keeps the usual erase shows the face colour first.
    PanelWindow plain(20, 10);
    plain.BeginPaint();
    plain.EndPaint();
    EXPECT_EQ(plain.LastPaintErased(), true);
    EXPECT_TRUE(SamePixels(plain.Picture(), SolidImage(20, 10, PanelWindow::kFaceColour)));
}

TEST_F(TolvinDisplayTest, ALargerPanelTakesMoreOfTheSkin) {
    display.SetClientSize(220, 180);
    // With an empty state just the background is painted, so each pixel can be traced to the skin.
    display.SetScreenState("");
    const screen::CxImage& picture = Paint();
    ASSERT_EQ(picture.Width(), 220u);
    ASSERT_EQ(picture.Height(), 180u);
    // The skin ends at column 219 of the panel; beyond it the off-screen picture stays black.
    for (const Point p : {Point{0, 0}, Point{218, 179}, Point{100, 170}}) {
        EXPECT_EQ(picture.GetPixelColour(p.x, p.y), skin.GetPixelColour(p.x + 8, p.y + 11));
    }
    // Column 219 would need skin column 227, one past the last of 227 columns. Column 218, checked
    // above, reads the last one, 226.
    EXPECT_EQ(picture.GetPixelColour(219, 50), 0u);
}

// The practice game's card as the reader captures it, with two cells hinted: the picture a
// player sees. Saved as a PNG beside the tests where libpng is at hand.
TEST_F(TolvinDisplayTest, ThePracticeGamesBoardWithMarkers) {
    game::Canvas canvas(848, 600);
    game::RenderView(game::SceneView(game::Scene::PlayingWithSymbols), canvas);
    const Point anchor{520, 500}; // the in-game screen's anchor in the game's content
    const platform::Rect rect = screen::layout::Around(anchor, screen::layout::kBoardArea);
    // The rectangle's edges are inclusive, hence the + 1 on both sides; the picture is copied
    // pixel by pixel from that part of the canvas.
    const screen::CxImage board =
        MakeImage(static_cast<std::uint32_t>(rect.right - rect.left + 1),
                  static_cast<std::uint32_t>(rect.bottom - rect.top + 1),
                  [&](int x, int y) { return canvas.At(rect.left + x, rect.top + y); });
    ShowBoard(board, rect);
    const platform::Rect firstCell = screen::layout::CellBox(anchor, 1);
    const platform::Rect lastCell = screen::layout::CellBox(anchor, 18);
    // The empty point in the middle keeps the second entry free, so the markers to check are
    // numbers 0 and 2.
    SetMovePoints({{firstCell.left + 15, firstCell.top + 15},
                   engine::EmptyPoint,
                   {lastCell.left + 15, lastCell.top + 15}});
    display.SetScreenState(StateWith({10, 11}));
    display.SetHint({engine::PlayMovePoints});
    const screen::CxImage& picture = Paint();

    // The board fills its 210 x 160 pixels at (1, 6); the skin shows around it and the arrows.
    EXPECT_FALSE(SamePixels(picture, Background()));
    EXPECT_TRUE(ArrowAt(picture, display.HintPoints[0]));
    EXPECT_TRUE(ArrowAt(picture, display.HintPoints[2]));
    const screen::CxImage background = Background();
    for (std::uint32_t y = 0; y < picture.Height(); ++y) {
        for (std::uint32_t x = 0; x < picture.Width(); ++x) {
            const bool onBoard = x >= 1 && x < 211 && y >= 6 && y < 166;
            const bool nearArrow = [&] {
                for (const std::size_t k : {0u, 2u}) {
                    const Point p = display.HintPoints[k];
                    // The arrow reaches 12 pixels before its point and 10 after it, so a distance
                    // of 12 each way takes in all of it.
                    if (std::abs(static_cast<int>(x) - p.x) <= 12 &&
                        std::abs(static_cast<int>(y) - p.y) <= 12) {
                        return true;
                    }
                }
                return false;
            }();
            if (!onBoard && !nearArrow) {
                ASSERT_EQ(picture.GetPixelColour(x, y), background.GetPixelColour(x, y))
                    << x << ", " << y;
            }
        }
    }

#ifdef TOLVIN_UI_PNG_DIR
    // The panel in its place on the skin.
    screen::CxImage window = skin;
    // Puts the panel back at (8, 11), the reverse of the shift in Background.
    for (std::uint32_t y = 0; y < picture.Height(); ++y) {
        for (std::uint32_t x = 0; x < picture.Width(); ++x) {
            window.SetPixelColour(x + 8, y + 11, picture.GetPixelColour(x, y));
        }
    }
    EXPECT_TRUE(uitest::SavePicturePng(window, std::string(TOLVIN_UI_PNG_DIR) +
                                                   "/tolvin_display_board.png"));
#endif
}

} // namespace
} // namespace ui
