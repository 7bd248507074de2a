#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "tests/screen/image_helpers.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using platform::Bitmap;
using platform::Colour;
using platform::MakeColour;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;
using platform::sim::SimClock;
using platform::sim::SimDesktop;
using platform::sim::SimFrame;
using platform::sim::SimWindowOptions;
using screen::Capture;
using screen::CxImage;

namespace {

constexpr std::uint32_t kTemplateId = 131;
constexpr Colour kGrey = MakeColour(90, 90, 90);

Colour At(const Bitmap& bitmap, std::int32_t x, std::int32_t y) {
    return bitmap.pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                            static_cast<std::size_t>(x));
}

Bitmap MakeBitmap(std::int32_t width, std::int32_t height, Colour colour) {
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                         colour);
    return bitmap;
}

// Pixel (x, y) tells where it is.
Bitmap Coordinates(std::int32_t width, std::int32_t height) {
    Bitmap bitmap = MakeBitmap(width, height, 0);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            bitmap.pixels[static_cast<std::size_t>(y * width + x)] =
                MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7);
        }
    }
    return bitmap;
}

// A 5 x 3 picture that appears nowhere else on the test screens.
Bitmap TemplatePicture() {
    Bitmap templ = MakeBitmap(5, 3, 0);
    for (std::size_t i = 0; i < templ.pixels.size(); ++i) {
        templ.pixels[i] =
            MakeColour(static_cast<std::uint8_t>(200 + i), 40, static_cast<std::uint8_t>(i * 9));
    }
    return templ;
}

void PastePicture(Bitmap& target, const Bitmap& part, std::int32_t left, std::int32_t top) {
    for (std::int32_t y = 0; y < part.height; ++y) {
        for (std::int32_t x = 0; x < part.width; ++x) {
            target.pixels[static_cast<std::size_t>((top + y) * target.width + left + x)] =
                At(part, x, y);
        }
    }
}

struct CaptureTest : ::testing::Test {
    SimClock clock;
    SimDesktop desktop{clock, 320, 200};
    Capture capture{desktop.Windows(), desktop.Screen(), desktop.Resources()};

    CaptureTest() { desktop.Resources().AddBitmap(kTemplateId, TemplatePicture()); }

    // The game window at (40, 30)-(140, 90) showing `picture`, with the grey desktop beyond it.
    WindowHandle AddGame(Bitmap picture) {
        SimWindowOptions back;
        back.className = "Backdrop";
        back.rect = {0, 0, 320, 200};
        back.background = kGrey;
        desktop.Windows().AddWindow(back);
        SimWindowOptions options;
        options.className = "Game";
        options.rect = {40, 30, 140, 90};
        options.painter = platform::sim::ShowPicture(std::move(picture));
        return desktop.Windows().AddWindow(options);
    }

    // The game showing the template with its top-left corner at (left, top).
    WindowHandle AddGameWithTemplate(std::int32_t left, std::int32_t top) {
        Bitmap picture = MakeBitmap(100, 60, MakeColour(10, 20, 30));
        PastePicture(picture, TemplatePicture(), left, top);
        return AddGame(picture);
    }

    WindowHandle Desktop() { return desktop.Windows().DesktopWindow(); }
};

TEST_F(CaptureTest, SnapshotCoversTheWindowAndOneMoreColumnAndRow) {
    const WindowHandle game = AddGame(Coordinates(100, 60));
    ASSERT_TRUE(capture.TakeSnapshot(game));
    const Bitmap& snapshot = capture.Snapshot();
    ASSERT_EQ(Capture::GetBitmapSize(snapshot), (Point{101, 61}));
    EXPECT_EQ(At(snapshot, 0, 0), MakeColour(0, 0, 7));
    EXPECT_EQ(At(snapshot, 99, 59), MakeColour(99, 59, 7));
    // The extra column and row show what lies beyond the window.
    EXPECT_EQ(At(snapshot, 100, 10), kGrey);
    EXPECT_EQ(At(snapshot, 10, 60), kGrey);
    EXPECT_EQ(desktop.Screen().CaptureCount(), 1);
}

TEST_F(CaptureTest, SnapshotIsDroppedWhenTheWindowIsGoneOrTheCopyFails) {
    const WindowHandle game = AddGame(Coordinates(100, 60));
    ASSERT_TRUE(capture.TakeSnapshot(game));

    desktop.Screen().FailNextCaptures(1);
    EXPECT_FALSE(capture.TakeSnapshot(game));
    EXPECT_TRUE(capture.Snapshot().IsEmpty());

    ASSERT_TRUE(capture.TakeSnapshot(game));
    desktop.Windows().VanishOnNextQuery(game);
    EXPECT_FALSE(capture.TakeSnapshot(game));
    EXPECT_TRUE(capture.Snapshot().IsEmpty());

    // Nothing can be read from a missing snapshot.
    Bitmap region;
    EXPECT_FALSE(capture.CaptureRegion(game, 0, 0, 9, 9, false, region));
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(capture.FindTemplate(game, kTemplateId, 0, 0, 99, 59, 0, false, false), std::nullopt);
    EXPECT_EQ(capture.CountColourInRegion(game, kGrey, 0, 0, 99, 59, 255), 0u);
}

TEST_F(CaptureTest, RegionsOfAWindowAreCutFromTheSnapshot) {
    const WindowHandle game = AddGame(Coordinates(100, 60));
    ASSERT_TRUE(capture.TakeSnapshot(game));
    // Later changes on the screen do not reach the regions of this cycle.
    desktop.Windows().SetPainter(game, {});

    Bitmap region;
    ASSERT_TRUE(capture.CaptureRegion(game, 20, 10, 29, 14, false, region));
    EXPECT_EQ(Capture::GetBitmapSize(region), (Point{10, 5}));
    EXPECT_EQ(At(region, 0, 0), MakeColour(20, 10, 7));
    EXPECT_EQ(At(region, 9, 4), MakeColour(29, 14, 7));

    ASSERT_TRUE(capture.CaptureRegion(game, 10, 10, 10, 10, true, region));
    EXPECT_EQ(Capture::GetBitmapSize(region), (Point{1, 1}));
    EXPECT_EQ(At(region, 0, 0), MakeColour(10, 10, 7));

    EXPECT_EQ(desktop.Screen().CaptureCount(), 1);
    EXPECT_TRUE(desktop.Screen().Frames().empty());
}

TEST_F(CaptureTest, RegionsOfTheDesktopComeFromTheScreen) {
    AddGame(Coordinates(100, 60));
    Bitmap region;
    ASSERT_TRUE(capture.CaptureRegion(Desktop(), 45, 32, 47, 33, true, region));
    EXPECT_EQ(Capture::GetBitmapSize(region), (Point{3, 2}));
    EXPECT_EQ(At(region, 0, 0), MakeColour(5, 2, 7));
    ASSERT_EQ(desktop.Screen().Frames().size(), 1u);
    const SimFrame& frame = desktop.Screen().Frames()[0];
    EXPECT_EQ(frame.topLeft, (Point{45, 32}));
    EXPECT_EQ(frame.bottomRight, (Point{47, 33}));
    EXPECT_EQ(frame.colour, MakeColour(0, 255, 0));

    desktop.Screen().FailNextCaptures(1);
    EXPECT_FALSE(capture.CaptureRegion(Desktop(), 45, 32, 47, 33, false, region));
    EXPECT_TRUE(region.IsEmpty());
}

TEST(CropBitmapTest, CutsTheRegionAndLeavesWhatLiesOutsideBlack) {
    const Bitmap source = Coordinates(8, 6);
    Bitmap out;
    ASSERT_TRUE(Capture::CropBitmap(source, 6, 4, 9, 7, out));
    EXPECT_EQ(Capture::GetBitmapSize(out), (Point{4, 4}));
    EXPECT_EQ(At(out, 0, 0), MakeColour(6, 4, 7));
    EXPECT_EQ(At(out, 1, 1), MakeColour(7, 5, 7));
    EXPECT_EQ(At(out, 2, 0), 0u);
    EXPECT_EQ(At(out, 0, 2), 0u);

    ASSERT_TRUE(Capture::CropBitmap(source, -2, -1, 0, 0, out));
    EXPECT_EQ(At(out, 2, 1), MakeColour(0, 0, 7));
    EXPECT_EQ(At(out, 0, 0), 0u);

    ASSERT_TRUE(Capture::CropBitmap(source, 20, 20, 21, 21, out)); // wholly outside
    EXPECT_EQ(out.pixels, std::vector<Colour>(4, 0));
}

TEST(CropBitmapTest, KeepsDepthAndPalette) {
    Bitmap source = MakeBitmap(4, 4, 1);
    source.bitsPerPixel = 8;
    source.palette = {0, MakeColour(255, 0, 0)};
    Bitmap out;
    ASSERT_TRUE(Capture::CropBitmap(source, 1, 1, 2, 2, out));
    EXPECT_EQ(out.bitsPerPixel, 8);
    EXPECT_EQ(out.palette, source.palette);
    EXPECT_EQ(out.pixels, std::vector<Colour>(4, 1));
}

TEST(CropBitmapTest, RefusesEmptyRegionsAndUnreadableBitmaps) {
    Bitmap malformed = MakeBitmap(4, 4, 0);
    malformed.pixels.pop_back();
    struct Case {
        const char* what;
        Bitmap source;
        std::int32_t x1, y1, x2, y2;
    };
    const Case cases[] = {
        {"x2 before x1", MakeBitmap(4, 4, 0), 3, 0, 2, 3},
        {"y2 before y1", MakeBitmap(4, 4, 0), 0, 3, 3, 2},
        {"empty bitmap", Bitmap{}, 0, 0, 1, 1},
        {"pixels missing", malformed, 0, 0, 1, 1},
        {"huge region", MakeBitmap(4, 4, 0), INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        Bitmap out = MakeBitmap(1, 1, 5);
        EXPECT_FALSE(Capture::CropBitmap(c.source, c.x1, c.y1, c.x2, c.y2, out)) << c.what;
        EXPECT_TRUE(out.IsEmpty()) << c.what;
    }
}

TEST_F(CaptureTest, FindTemplateAnswersInWindowCoordinates) {
    const WindowHandle game = AddGameWithTemplate(30, 12);
    ASSERT_TRUE(capture.TakeSnapshot(game));
    // Centre: (30 + 5 / 2, 12 + 3 / 2).
    EXPECT_EQ(capture.FindTemplate(game, kTemplateId, 0, 0, 99, 59, 0, false, false),
              (Point{32, 13}));
    EXPECT_EQ(capture.FindTemplate(game, kTemplateId, 25, 10, 40, 20, 0, false, false),
              (Point{32, 13}));
    // The region must hold the whole template.
    EXPECT_EQ(capture.FindTemplate(game, kTemplateId, 31, 10, 40, 20, 0, false, false),
              std::nullopt);
    EXPECT_EQ(capture.FindTemplate(game, kTemplateId, 30, 12, 34, 14, 0, false, false),
              (Point{32, 13}));
    EXPECT_EQ(capture.FindTemplate(game, kTemplateId + 1, 0, 0, 99, 59, 0, false, false),
              std::nullopt);
    EXPECT_TRUE(desktop.Screen().Frames().empty());
    // Through the desktop window the same search reads the screen and answers in its
    // coordinates.
    EXPECT_EQ(capture.FindTemplate(Desktop(), kTemplateId, 40, 30, 139, 89, 0, false, false),
              (Point{72, 43}));
    // The template was loaded once and kept; the missing one was asked for once.
    EXPECT_EQ(desktop.Resources().LoadCount(), 2);
}

TEST_F(CaptureTest, KeepsLoadedTemplatesAndAsksForMissingOnesEachTime) {
    const WindowHandle game = AddGameWithTemplate(30, 12);
    ASSERT_TRUE(capture.TakeSnapshot(game));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(capture.FindTemplate(game, kTemplateId, 0, 0, 99, 59, 0, false, false),
                  (Point{32, 13}));
        EXPECT_EQ(capture.FindTemplateInBitmap(capture.Snapshot(), kTemplateId + 1, 0),
                  std::nullopt);
    }
    Bitmap kept = MakeBitmap(1, 1, 5);
    ASSERT_TRUE(capture.LoadTemplate(kTemplateId, kept));
    const Bitmap loaded = TemplatePicture();
    EXPECT_EQ(Capture::GetBitmapSize(kept), Capture::GetBitmapSize(loaded));
    EXPECT_EQ(kept.bitsPerPixel, loaded.bitsPerPixel);
    EXPECT_EQ(kept.pixels, loaded.pixels);
    Bitmap missing = MakeBitmap(1, 1, 5);
    EXPECT_FALSE(capture.LoadTemplate(kTemplateId + 1, missing));
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_TRUE(missing.pixels.empty());
    // One load of the kept template, four of the missing one.
    EXPECT_EQ(desktop.Resources().LoadCount(), 5);
}

TEST_F(CaptureTest, RegionsReachingBeyondTheSnapshotReadBlack) {
    constexpr std::uint32_t kBlackId = 7;
    desktop.Resources().AddBitmap(kBlackId, MakeBitmap(2, 2, 0));
    const WindowHandle game = AddGameWithTemplate(30, 12);
    ASSERT_TRUE(capture.TakeSnapshot(game));
    // The snapshot is 101 x 61 and holds no black: the only black lies outside it.
    EXPECT_EQ(capture.FindTemplate(game, kBlackId, -5, -5, 10, 10, 0, false, false),
              (Point{-4, -4}));
    EXPECT_EQ(capture.FindTemplate(game, kBlackId, 90, 50, 110, 70, 0, false, false),
              (Point{102, 51}));
    EXPECT_EQ(capture.FindTemplate(game, kBlackId, 10, 10, 90, 50, 0, false, false), std::nullopt);
}

TEST_F(CaptureTest, FindTemplateCountingAllowsAShareOfDifferingPixels) {
    Bitmap picture = MakeBitmap(100, 60, MakeColour(10, 20, 30));
    Bitmap spoilt = TemplatePicture();
    spoilt.pixels[0] = spoilt.pixels[7] = MakeColour(1, 1, 1); // 2 of 15 pixels differ
    PastePicture(picture, spoilt, 50, 40);
    const WindowHandle game = AddGame(picture);
    ASSERT_TRUE(capture.TakeSnapshot(game));

    EXPECT_EQ(capture.FindTemplate(game, kTemplateId, 0, 0, 99, 59, 0, false, false), std::nullopt);
    // 13.4 % of 15 allows 2 pixels, 13.3 % only 1.
    EXPECT_EQ(capture.FindTemplateCounting(game, kTemplateId, 0, 0, 99, 59, 0, false, false, 13.4),
              (Point{52, 41}));
    EXPECT_EQ(capture.FindTemplateCounting(game, kTemplateId, 0, 0, 99, 59, 0, false, false, 13.3),
              std::nullopt);
}

TEST_F(CaptureTest, DebugOverlayOutlinesTheRegionAndTheMatch) {
    const WindowHandle game = AddGameWithTemplate(30, 12);
    ASSERT_TRUE(capture.TakeSnapshot(game));
    ASSERT_TRUE(capture.FindTemplate(game, kTemplateId, 20, 5, 60, 40, 0, true, true));
    const auto& frames = desktop.Screen().Frames();
    ASSERT_EQ(frames.size(), 2u);
    // Recorded in screen coordinates: the window's corner is (40, 30).
    EXPECT_EQ(frames[0].topLeft, (Point{60, 35}));
    EXPECT_EQ(frames[0].bottomRight, (Point{100, 70}));
    EXPECT_EQ(frames[0].colour, MakeColour(0, 255, 0));
    // The centre (32, 13) less and plus the halves (2, 1) of the 5 x 3 template.
    EXPECT_EQ(frames[1].topLeft, (Point{70, 42}));
    EXPECT_EQ(frames[1].bottomRight, (Point{74, 44}));
    EXPECT_EQ(frames[1].colour, MakeColour(255, 0, 0));

    // No match: only the region is outlined.
    desktop.Screen().ClearFrames();
    EXPECT_FALSE(capture.FindTemplate(game, kTemplateId, 50, 5, 60, 40, 0, true, true));
    ASSERT_EQ(desktop.Screen().Frames().size(), 1u);
    EXPECT_EQ(desktop.Screen().Frames()[0].colour, MakeColour(0, 255, 0));
}

TEST_F(CaptureTest, FindTemplateInBitmapSearchesThePictureGiven) {
    Bitmap picture = MakeBitmap(20, 10, kGrey);
    PastePicture(picture, TemplatePicture(), 15, 7);
    EXPECT_EQ(capture.FindTemplateInBitmap(picture, kTemplateId, 0), (Point{17, 8}));
    EXPECT_EQ(capture.FindTemplateInBitmap(picture, kTemplateId + 1, 0), std::nullopt);
    Bitmap unreadable = picture;
    unreadable.pixels.resize(3);
    EXPECT_EQ(capture.FindTemplateInBitmap(unreadable, kTemplateId, 0), std::nullopt);
}

TEST_F(CaptureTest, PalettisedScreensAreSearchedExactly) {
    SimDesktop paletted{clock, 64, 48, 8, {0, MakeColour(255, 0, 0), MakeColour(0, 0, 255)}};
    Bitmap picture = MakeBitmap(40, 30, 0);
    Bitmap templ = MakeBitmap(3, 2, MakeColour(250, 0, 0));
    templ.pixels[4] = MakeColour(0, 0, 255);
    PastePicture(picture, templ, 11, 9);
    SimWindowOptions options;
    options.rect = {4, 4, 44, 34};
    options.painter = platform::sim::ShowPicture(picture);
    const WindowHandle game = paletted.Windows().AddWindow(options);
    // The template's red is not quite the palette's; on the palettised path no tolerance helps.
    paletted.Resources().AddBitmap(5, templ);
    templ.pixels.assign(templ.pixels.size(), MakeColour(255, 0, 0));
    templ.pixels[4] = MakeColour(0, 0, 255);
    paletted.Resources().AddBitmap(6, templ);

    Capture palettedCapture{paletted.Windows(), paletted.Screen(), paletted.Resources()};
    ASSERT_TRUE(palettedCapture.TakeSnapshot(game));
    EXPECT_EQ(palettedCapture.Snapshot().bitsPerPixel, 8);
    EXPECT_EQ(palettedCapture.FindTemplate(game, 5, 0, 0, 39, 29, 10, false, false), std::nullopt);
    EXPECT_EQ(palettedCapture.FindTemplate(game, 6, 0, 0, 39, 29, 0, false, false),
              (Point{12, 10}));
}

TEST_F(CaptureTest, CountColourInRegionCountsWithinTolerance) {
    Bitmap picture = MakeBitmap(100, 60, MakeColour(10, 20, 30));
    for (std::int32_t x = 0; x < 7; ++x) {
        picture.pixels[static_cast<std::size_t>(5 * 100 + x)] = MakeColour(200, 100, 50);
    }
    picture.pixels[6 * 100] = MakeColour(225, 75, 25); // 25 away in every channel
    picture.pixels[6 * 100 + 1] = MakeColour(226, 100, 50);
    const WindowHandle game = AddGame(picture);
    ASSERT_TRUE(capture.TakeSnapshot(game));
    EXPECT_EQ(capture.CountColourInRegion(game, MakeColour(200, 100, 50), 0, 0, 99, 59, 0), 7u);
    EXPECT_EQ(capture.CountColourInRegion(game, MakeColour(200, 100, 50), 0, 0, 99, 59, 25), 8u);
    EXPECT_EQ(capture.CountColourInRegion(game, MakeColour(200, 100, 50), 2, 5, 3, 5, 0), 2u);
    EXPECT_EQ(capture.CountColourInRegion(game, MakeColour(200, 100, 50), 5, 5, 4, 5, 0), 0u);
    // Through the desktop window the region is in screen coordinates.
    EXPECT_EQ(capture.CountColourInRegion(Desktop(), kGrey, 0, 0, 319, 199, 0),
              320u * 200u - 100u * 60u);
}

TEST(DrawFrameOnBitmapTest, OutlinesInTheRegionPenWithinTheBitmap) {
    const Colour green = MakeColour(0, 255, 0);
    Bitmap bitmap = MakeBitmap(6, 5, 0);
    Capture::DrawFrameOnBitmap(bitmap, 1, 1, 3, 3);
    const char* expected[] = {"......", //
                              ".###..", //
                              ".#.#..", //
                              ".###..", //
                              "......"};
    for (std::int32_t y = 0; y < 5; ++y) {
        for (std::int32_t x = 0; x < 6; ++x) {
            EXPECT_EQ(At(bitmap, x, y), expected[y][x] == '#' ? green : 0u) << x << "," << y;
        }
    }

    // Partly outside: only the visible edges; the rest of the bitmap is untouched.
    bitmap = MakeBitmap(6, 5, 0);
    Capture::DrawFrameOnBitmap(bitmap, -2, 2, 4, 9);
    EXPECT_EQ(At(bitmap, 0, 2), green);
    EXPECT_EQ(At(bitmap, 4, 2), green);
    EXPECT_EQ(At(bitmap, 4, 4), green);
    EXPECT_EQ(At(bitmap, 0, 3), 0u);
    EXPECT_EQ(At(bitmap, 5, 2), 0u);

    Capture::DrawFrameOnBitmap(bitmap, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(At(bitmap, 0, 3), 0u);

    Bitmap malformed = MakeBitmap(3, 3, 0);
    malformed.pixels.resize(2);
    Capture::DrawFrameOnBitmap(malformed, 0, 0, 2, 2); // no crash, nothing drawn
    EXPECT_EQ(malformed.pixels, std::vector<Colour>(2, 0));
}

// The outline drawn into a picture as the searches read it is the one drawn into the bitmap.
TEST(DrawFrameOnBitmapTest, APictureGetsTheSameOutlineAsItsBitmap) {
    const std::int32_t frames[][4] = {
        {1, 1, 3, 3}, {3, 3, 1, 1}, {-2, 2, 4, 9}, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}};
    for (const auto& f : frames) {
        Bitmap bitmap = MakeBitmap(6, 5, MakeColour(7, 8, 9));
        CxImage image = CxImage::FromBitmap(bitmap);
        Capture::DrawFrameOnBitmap(bitmap, f[0], f[1], f[2], f[3]);
        Capture::DrawFrameOnImage(image, f[0], f[1], f[2], f[3]);
        for (std::int32_t y = 0; y < 5; ++y) {
            for (std::int32_t x = 0; x < 6; ++x) {
                EXPECT_EQ(image.GetPixelColour(x, y), At(bitmap, x, y))
                    << x << "," << y << " in " << f[0] << "," << f[1] << "-" << f[2] << "," << f[3];
            }
        }
    }
}

TEST(DrawFrameOnBitmapTest, APalettisedBitmapGetsTheNearestEntry) {
    Bitmap bitmap = MakeBitmap(3, 3, 0);
    bitmap.bitsPerPixel = 4;
    bitmap.palette = {0, MakeColour(255, 0, 0), MakeColour(10, 240, 10), MakeColour(0, 250, 0)};
    Capture::DrawFrameOnBitmap(bitmap, 0, 0, 2, 2);
    EXPECT_EQ(At(bitmap, 0, 0), 3u);
    EXPECT_EQ(At(bitmap, 1, 1), 0u);
}

TEST(CaptureRoundTripTest, AFoundMatchBlottedOutLetsTheNextSearchFindTheNextOne) {
    SimClock clock;
    SimDesktop desktop{clock, 64, 64};
    desktop.Resources().AddBitmap(kTemplateId, TemplatePicture());
    Capture capture{desktop.Windows(), desktop.Screen(), desktop.Resources()};
    Bitmap picture = MakeBitmap(40, 20, kGrey);
    PastePicture(picture, TemplatePicture(), 3, 2);
    PastePicture(picture, TemplatePicture(), 20, 2);
    std::optional<Point> first = capture.FindTemplateInBitmap(picture, kTemplateId, 0);
    ASSERT_EQ(first, (Point{5, 3}));
    Capture::DrawFrameOnBitmap(picture, first->x - 2, first->y - 1, first->x + 2, first->y + 1);
    EXPECT_EQ(capture.FindTemplateInBitmap(picture, kTemplateId, 0), (Point{22, 3}));
}

} // namespace
