/*
 * Holds the simulated screen to exact pixels: which window shows where, what lies beyond the
 * edges, how the display's depth alters colours, and what a failed capture or resource load leaves
 * behind. The tests add windows to a small desktop, capture a rectangle and compare single pixels
 * or the whole list. Windows painted with Pattern make a captured pixel tell its window and its
 * position there, so a wrong offset shows as well as a wrong window. The depth tests build their
 * own desktops, because depth and palette are constructor arguments.
 */
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using platform::Bitmap;
using platform::Colour;
using platform::kNoWindow;
using platform::MakeColour;
using platform::Rect;
using platform::WindowHandle;
using platform::sim::SimClock;
using platform::sim::SimDesktop;
using platform::sim::SimFrame;
using platform::sim::SimWindowOptions;

namespace {

constexpr Colour kBlack = 0;

// Every pixel of the window tells where in the window it is, and which window it is.
Colour Pattern(std::int32_t x, std::int32_t y, std::uint8_t tag) {
    // The casts keep the low 8 bits, so positions are distinct only within 256 by 256 pixels; the
    // patterned windows here are smaller.
    return MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tag);
}

// Pixels lie row by row. at() throws past the end of the list, but an x beyond the width would
// land in the next row, so callers keep x below it.
Colour At(const Bitmap& bitmap, std::int32_t x, std::int32_t y) {
    return bitmap.pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                            static_cast<std::size_t>(x));
}

// Each test gets a fresh fixture, so Z-order, recorded frames and capture counts start anew. The
// clock comes first because the desktop is built on it.
struct SimCaptureTest : ::testing::Test {
    SimClock clock;
    SimDesktop desktop{clock, 200, 100};

    // With a parent, `rect` is relative to the parent's corner: a child at (20, 5) in a window at
    // (10, 10) shows from (30, 15).
    WindowHandle AddPatterned(Rect rect, std::uint8_t tag, WindowHandle parent = kNoWindow) {
        SimWindowOptions options;
        options.className = "Window" + std::to_string(tag);
        options.rect = rect;
        options.parent = parent;
        // The tag is captured by value because the painter is kept in the options and outlives
        // this call's parameters.
        options.painter = [tag](Bitmap& canvas) {
            for (std::int32_t y = 0; y < canvas.height; ++y) {
                for (std::int32_t x = 0; x < canvas.width; ++x) {
                    canvas.pixels[static_cast<std::size_t>(y * canvas.width + x)] =
                        Pattern(x, y, tag);
                }
            }
        };
        return desktop.Windows().AddWindow(options);
    }

    WindowHandle AddSolid(Rect rect, Colour colour, WindowHandle parent = kNoWindow) {
        SimWindowOptions options;
        options.className = "Solid";
        options.rect = rect;
        options.parent = parent;
        options.background = colour; // no painter: the background shows
        return desktop.Windows().AddWindow(options);
    }

    // Both corners belong to the capture: (0, 0) to (199, 99) gives 200 by 100 pixels, and equal
    // corners give one.
    Bitmap Capture(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        Bitmap out;
        EXPECT_TRUE(desktop.Screen().CaptureScreenRect(x1, y1, x2, y2, out));
        return out;
    }
};

} // namespace

TEST_F(SimCaptureTest, TheScreenIsComposedBackToFrontWithChildrenClippedToTheirParents) {
    const WindowHandle back = AddPatterned({10, 10, 110, 60}, 1);
    AddSolid({60, 30, 160, 90}, MakeColour(9, 9, 9));                   // covers part of `back`
    const WindowHandle child = AddPatterned({20, 5, 140, 25}, 2, back); // reaches past `back`
    // This window and the minimised one below cover the whole screen and are added last, so either
    // would spoil the cases if it were drawn.
    const WindowHandle hidden = AddSolid({0, 0, 200, 100}, MakeColour(1, 2, 3));
    desktop.Windows().SetVisible(hidden, false);
    const WindowHandle minimised = AddSolid({0, 0, 200, 100}, MakeColour(4, 5, 6));
    desktop.Windows().SetMinimised(minimised, true);

    const Bitmap screen = Capture(0, 0, 199, 99);
    ASSERT_EQ(screen.width, 200);
    ASSERT_EQ(screen.height, 100);
    EXPECT_EQ(screen.bitsPerPixel, 24);
    // Expected positions are the screen point less the window's origin. The child's origin is (10
    // + 20, 10 + 5) = (30, 15), so (70, 20) is its (40, 5). It would reach column 149, but its
    // parent ends at 109.
    const struct {
        std::int32_t x, y;
        Colour expected;
    } cases[] = {
        {10, 10, Pattern(0, 0, 1)},    // back's corner
        {59, 59, Pattern(49, 49, 1)},  // back's last pixel left of the cover
        {60, 30, MakeColour(9, 9, 9)}, // the cover's corner
        {30, 15, Pattern(0, 0, 2)},    // the child's corner, on top of its parent
        {59, 29, Pattern(29, 14, 2)},  // the child, left of the cover
        {70, 20, Pattern(40, 5, 2)},   // the child above the cover's top edge
        {109, 20, Pattern(79, 5, 2)},  // the child's last column inside its parent
        {110, 20, kBlack},             // the child beyond its parent: clipped
        {9, 10, kBlack},               // left of everything
        {199, 99, kBlack},             // the last pixel of the screen
    };
    for (const auto& c : cases) {
        EXPECT_EQ(At(screen, c.x, c.y), c.expected) << "at " << c.x << ", " << c.y;
    }

    // Raised above the cover, `back` shows its own (50, 30) at (60, 40); the child ends at row 34
    // and does not interfere.
    desktop.Windows().BringWindowToTop(back); // the Z-order decides what shows
    EXPECT_EQ(At(Capture(60, 40, 60, 40), 0, 0), Pattern(50, 30, 1));
    // With the child hidden its parent shows through: (30, 15) less (10, 10) is (20, 5).
    desktop.Windows().SetVisible(child, false);
    EXPECT_EQ(At(Capture(30, 15, 30, 15), 0, 0), Pattern(20, 5, 1));
}

TEST_F(SimCaptureTest, CornersAreIncludedAndBeyondTheScreenIsBlack) {
    AddPatterned({-20, -10, 30, 40}, 3); // hangs off the top-left corner of the screen
    const Bitmap one = Capture(10, 10, 10, 10);
    EXPECT_EQ(one.width, 1);
    EXPECT_EQ(one.height, 1);
    EXPECT_EQ(At(one, 0, 0), Pattern(30, 20, 3));

    // From -5 to 4 is 10 pixels each way, the first 5 of them off the screen. Capture pixel (5, 5)
    // is the screen's (0, 0), which is the window's (20, 10).
    const Bitmap corner = Capture(-5, -5, 4, 4);
    ASSERT_EQ(corner.width, 10);
    ASSERT_EQ(corner.height, 10);
    for (std::int32_t y = 0; y < 10; ++y) {
        for (std::int32_t x = 0; x < 10; ++x) {
            const bool onScreen = x >= 5 && y >= 5;
            EXPECT_EQ(At(corner, x, y), onScreen ? Pattern(x - 5 + 20, y - 5 + 10, 3) : kBlack)
                << x << ", " << y;
        }
    }

    // Only 5 by 5 of these pixels are on the screen, and no window reaches them, so empty desktop
    // and the area beyond both read black.
    const Bitmap right = Capture(195, 95, 204, 104); // past the other corner
    EXPECT_EQ(right.pixels, std::vector<Colour>(100, kBlack));
}

TEST_F(SimCaptureTest, CapturesFailOnDemand) {
    AddSolid({0, 0, 200, 100}, MakeColour(7, 7, 7));
    // The two failures are used up one per call, so the third capture succeeds; the count of 3 at
    // the end includes the failed ones.
    desktop.Screen().FailNextCaptures(2);
    Bitmap out;
    out.width = 5; // stale content must not survive a failure
    EXPECT_FALSE(desktop.Screen().CaptureScreenRect(0, 0, 9, 9, out));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_TRUE(out.pixels.empty());
    EXPECT_FALSE(desktop.Screen().CaptureScreenRect(0, 0, 9, 9, out));
    EXPECT_TRUE(desktop.Screen().CaptureScreenRect(0, 0, 9, 9, out));
    EXPECT_EQ(At(out, 9, 9), MakeColour(7, 7, 7));
    EXPECT_EQ(desktop.Screen().CaptureCount(), 3);
}

TEST_F(SimCaptureTest, AHeldPictureShowsAtTheWindowsCornerAndIsCutToIt) {
    Bitmap picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels = {1, 2, 3, 4, 5, 6};
    SimWindowOptions options;
    // The window is 2 by 3 pixels and the picture 3 by 2. The picture's third column is cut off,
    // the window's third row keeps the background, and the capture's third column lies outside the
    // window and is black.
    options.rect = {10, 10, 12, 13}; // narrower and taller than the picture
    options.background = MakeColour(9, 9, 9);
    options.painter = platform::sim::ShowPicture(picture);
    desktop.Windows().AddWindow(options);
    EXPECT_EQ(Capture(10, 10, 12, 12).pixels,
              (std::vector<Colour>{1, 2, kBlack, 4, 5, kBlack, MakeColour(9, 9, 9),
                                   MakeColour(9, 9, 9), kBlack}));
}

TEST_F(SimCaptureTest, AWindowTooLargeToPaintShowsItsBackground) {
    SimWindowOptions options;
    // 30000 by 30000 is 900 million pixels. The painter must not be called at all, yet the window
    // still covers the whole screen with its background.
    options.rect = {-10000, -10000, 20000, 20000};
    options.background = MakeColour(5, 6, 7);
    bool painted = false;
    options.painter = [&painted](Bitmap&) { painted = true; };
    desktop.Windows().AddWindow(options);
    EXPECT_EQ(Capture(0, 0, 199, 99).pixels, std::vector<Colour>(200 * 100, MakeColour(5, 6, 7)));
    EXPECT_FALSE(painted);
}

TEST_F(SimCaptureTest, APainterThatReshapesItsCanvasShowsTheBackground) {
    SimWindowOptions options;
    options.rect = {0, 0, 10, 10};
    options.background = MakeColour(5, 6, 7);
    // The canvas starts at 10 by 10 but comes back with 3 pixels. Reading the window's last pixel,
    // index 99, from it would run past the end, so the background has to stand in.
    options.painter = [](Bitmap& canvas) {
        canvas.width = 3;
        canvas.pixels.assign(3, 0xFFFFFF);
    };
    desktop.Windows().AddWindow(options);
    EXPECT_EQ(At(Capture(0, 0, 19, 19), 9, 9), MakeColour(5, 6, 7));
}

TEST_F(SimCaptureTest, ResourcesHandOverTheirBitmapsByNumber) {
    Bitmap picture;
    picture.width = 1;
    picture.height = 1;
    picture.pixels = {MakeColour(1, 2, 3)};
    desktop.Resources().AddBitmap(988, picture);
    Bitmap out;
    ASSERT_TRUE(desktop.Resources().LoadBitmapResource(988, out));
    EXPECT_EQ(out.pixels, picture.pixels);
    // An unknown number must clear `out`, which still holds picture 988 from the call before; the
    // failed load is counted too.
    EXPECT_FALSE(desktop.Resources().LoadBitmapResource(989, out));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_TRUE(out.pixels.empty());
    EXPECT_EQ(desktop.Resources().LoadCount(), 2);
}

TEST(SimCaptureDepthTest, APalettisedDisplayHandsOverNearestPaletteIndexes) {
    SimClock clock;
    // Entries 1 and 4 are the same red, which sets up the tie between equally near colours.
    const std::vector<Colour> palette = {0, MakeColour(255, 0, 0), MakeColour(0, 255, 0),
                                         MakeColour(0, 0, 255), MakeColour(255, 0, 0)};
    SimDesktop desktop{clock, 16, 4, 8, palette};
    const Colour colours[] = {MakeColour(250, 5, 5), MakeColour(10, 200, 30), MakeColour(0, 0, 0),
                              MakeColour(255, 0, 0)};
    // Window i covers columns 4i to 4i + 3, so columns 1, 5, 9 and 13 each sample a different one.
    for (std::int32_t i = 0; i < 4; ++i) {
        SimWindowOptions options;
        options.rect = {i * 4, 0, i * 4 + 4, 4};
        options.background = colours[i];
        desktop.Windows().AddWindow(options);
    }
    Bitmap out;
    ASSERT_TRUE(desktop.Screen().CaptureScreenRect(0, 0, 15, 3, out));
    EXPECT_EQ(out.bitsPerPixel, 8);
    EXPECT_EQ(out.palette, palette);
    // Nearest by squared distance; of two equal entries the lower index.
    EXPECT_EQ(At(out, 1, 1), 1u);
    // (10, 200, 30) is 100 + 3025 + 900 = 4025 from green, but 41000 from black. The pixel holds
    // the index, not the colour.
    EXPECT_EQ(At(out, 5, 1), 2u);
    EXPECT_EQ(At(out, 9, 1), 0u);
    // This red matches entries 1 and 4 exactly, and the lower index is given.
    EXPECT_EQ(At(out, 13, 1), 1u);
    // The full colours remain available for screenshots.
    EXPECT_EQ(At(desktop.Screen().Compose(0, 0, 15, 3), 1, 1), MakeColour(250, 5, 5));
}

TEST(SimCaptureDepthTest, AHighColourDisplayDropsTheLowBits) {
    SimClock clock;
    SimDesktop desktop{clock, 4, 4, 16};
    SimWindowOptions options;
    options.rect = {0, 0, 4, 4};
    options.background = MakeColour(0xFF, 0x07, 0x0C);
    desktop.Windows().AddWindow(options);
    Bitmap out;
    ASSERT_TRUE(desktop.Screen().CaptureScreenRect(0, 0, 3, 3, out));
    EXPECT_EQ(out.bitsPerPixel, 16);
    // Red and blue keep their top 5 bits and green its top 6: 0xFF becomes 0xF8, 0x0C becomes 0x08
    // and 0x07 becomes 0x04. The pixel is still a full colour value, not a packed 16-bit one.
    EXPECT_EQ(At(out, 0, 0), MakeColour(0xF8, 0x04, 0x08));
}

TEST_F(SimCaptureTest, DrawnFramesAreRecordedInScreenCoordinatesAndCanShow) {
    const WindowHandle window = AddSolid({50, 20, 150, 80}, MakeColour(3, 3, 3));
    const Colour green = MakeColour(0, 255, 0);
    // Frame coordinates count from the window's corner: (2, 3) and (6, 5) in a window at (50, 20)
    // are recorded as (52, 23) and (56, 25).
    desktop.Screen().DrawFrame(window, 2, 3, 6, 5, green);
    desktop.Screen().DrawFrame(desktop.Windows().DesktopWindow(), 0, 0, 2, 2, green);
    desktop.Screen().DrawFrame(0xBAD, 0, 0, 2, 2, green); // no such window: nothing drawn

    ASSERT_EQ(desktop.Screen().Frames().size(), 2u);
    const SimFrame& frame = desktop.Screen().Frames()[0];
    EXPECT_EQ(frame.window, window);
    EXPECT_EQ(frame.topLeft, (platform::Point{52, 23}));
    EXPECT_EQ(frame.bottomRight, (platform::Point{56, 25}));

    EXPECT_EQ(At(Capture(52, 23, 52, 23), 0, 0), MakeColour(3, 3, 3)); // recorded only
    desktop.Screen().SetFramesShown(true);
    // Takes one pixel more than the frame on every side, so the frame's corners fall on (1, 1) and
    // (5, 3). The outline is one pixel thick, includes both corners and leaves the inside
    // untouched.
    const Bitmap shown = Capture(51, 22, 57, 26);
    for (std::int32_t y = 0; y < shown.height; ++y) {
        for (std::int32_t x = 0; x < shown.width; ++x) {
            const bool inside = x >= 1 && x <= 5 && y >= 1 && y <= 3;
            const bool edge = inside && (x == 1 || x == 5 || y == 1 || y == 3);
            EXPECT_EQ(At(shown, x, y), edge ? green : MakeColour(3, 3, 3)) << x << ", " << y;
        }
    }
    EXPECT_EQ(At(Capture(0, 0, 2, 2), 1, 1), kBlack); // the screen frame's inside
    // Column 2 is the right edge of the frame from (0, 0) to (2, 2), so the second corner belongs
    // to the outline.
    EXPECT_EQ(At(Capture(0, 0, 2, 2), 2, 1), green);
    // Showing frames stays switched on, so the window's own colour returns only because the
    // recorded frames are gone.
    desktop.Screen().ClearFrames();
    EXPECT_EQ(At(Capture(52, 23, 52, 23), 0, 0), MakeColour(3, 3, 3));
}
