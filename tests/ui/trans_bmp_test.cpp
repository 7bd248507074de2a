/*
 * Checks a bitmap class that treats pure white as see-through. Each test builds a small picture,
 * draws it onto a one-coloured target through a PaintContext and compares the target's pixels with
 * values worked out in the test. Drawing at the picture's own size must copy or skip whole pixels,
 * while stretching averages the source area under each target pixel. Other tests cover the one-bit
 * mask, positions and sizes at the ends of the integer range, and pictures or sizes that draw
 * nothing.
 */
#include "tests/ui/ui_test_helpers.h"
#include "ui/trans_bmp.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using platform::Colour;
using platform::MakeColour;
using testing::kWhite;
using testing::MakeImage;
using testing::SamePixels;
using testing::SolidImage;

const Colour kBackground = MakeColour(40, 200, 90);

// A varied picture without pure white: no two neighbours alike, every channel below 250.
screen::CxImage Pattern(std::uint32_t width, std::uint32_t height) {
    return MakeImage(width, height, [](int x, int y) {
        // The remainders reach at most 199, 229 and 239, so the casts lose nothing and no pixel
        // can become see-through by accident.
        return MakeColour(static_cast<std::uint8_t>((x * 7 + y * 3) % 200),
                          static_cast<std::uint8_t>((x * 5 + y * 11) % 230),
                          static_cast<std::uint8_t>((x + y * 13) % 240));
    });
}

// A target picture of one colour and a context drawing on it.
struct Target {
    // No text service is passed, so this context is for pictures only.
    explicit Target(std::uint32_t width, std::uint32_t height, Colour colour = kBackground)
        : image(SolidImage(width, height, colour)), dc(image, nullptr) {}

    // The image has to be declared before the context, which is built on it; members are
    // initialised in declaration order.
    screen::CxImage image;
    PaintContext dc;
};

TEST(TransBmpTest, AnEmptyPictureHasNoSizeNoMaskAndDrawsNothing) {
    const CTransBmp empty;
    Target target(20, 20);
    // A copy taken before drawing, so that any changed pixel shows up in the comparison.
    const screen::CxImage before = target.image;

    empty.DrawTransparent(target.dc, 2, 3);
    empty.DrawTransparentStretched(target.dc, 0, 0, 20, 20);

    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetSize(), (PictureSize{0, 0}));
    EXPECT_FALSE(empty.CreateMask().IsValid());
    EXPECT_TRUE(SamePixels(target.image, before));
}

TEST(TransBmpTest, TheMaskMarksPureWhiteOnlyAtOneBitPerPixel) {
    screen::CxImage picture = Pattern(5, 3);
    picture.SetPixelColour(0, 0, kWhite);
    picture.SetPixelColour(4, 2, kWhite);
    // One channel short of 255 is enough to make a pixel solid. The two near misses lower the
    // first and the last channel.
    picture.SetPixelColour(1, 0, MakeColour(254, 255, 255));
    picture.SetPixelColour(2, 0, MakeColour(255, 255, 254));
    const CTransBmp bitmap(picture);

    const screen::CxImage mask = bitmap.CreateMask();

    ASSERT_TRUE(mask.IsValid());
    EXPECT_EQ(mask.BitsPerPixel(), 1u);
    EXPECT_EQ(bitmap.GetSize(), (PictureSize{5, 3}));
    for (std::uint32_t y = 0; y < 3; ++y) {
        for (std::uint32_t x = 0; x < 5; ++x) {
            const bool white = (x == 0 && y == 0) || (x == 4 && y == 2);
            // Index 1 stands for white and so for see-through, index 0 for black and solid.
            EXPECT_EQ(mask.GetPixelIndex(x, y), white ? 1u : 0u) << x << ", " << y;
            EXPECT_EQ(mask.GetPixelColour(x, y), white ? kWhite : 0u) << x << ", " << y;
        }
    }
}

TEST(TransBmpTest, APalettisedPictureIsSeeThroughWhereItsPaletteSaysWhite) {
    screen::CxImage picture;
    ASSERT_TRUE(picture.Create(2, 1, 8));
    // White sits at index 1 and not at 0, so the test fails if transparency follows an index and
    // not the palette's colour.
    picture.SetPaletteColour(1, kWhite);
    picture.SetPaletteColour(2, MakeColour(10, 20, 30));
    picture.SetPixelIndex(0, 0, 1);
    picture.SetPixelIndex(1, 0, 2);
    Target target(2, 1);

    CTransBmp(picture).DrawTransparent(target.dc, 0, 0);

    EXPECT_EQ(target.image.GetPixelColour(0, 0), kBackground);
    EXPECT_EQ(target.image.GetPixelColour(1, 0), MakeColour(10, 20, 30));
}

// Drawing at its own size: white pixels keep the target, all others replace it; nothing
// outside the picture's rectangle changes.
TEST(TransBmpTest, DrawTransparentReplacesEveryPixelButPureWhite) {
    struct Case {
        const char* name;
        std::function<Colour(int, int)> colourAt;
    };
    const screen::CxImage pattern = Pattern(9, 6);
    // The second case captures the pattern by reference, so the pattern must outlive this array.
    const Case cases[] = {
        {"all white", [](int, int) { return kWhite; }},
        {"no white", [&](int x, int y) { return pattern.GetPixelColour(x, y); }},
        {"near white", [](int, int) { return MakeColour(254, 255, 255); }},
        {"white checks",
         [](int x, int y) { return (x + y) % 2 == 0 ? kWhite : MakeColour(0, 0, 255); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const screen::CxImage picture = MakeImage(9, 6, c.colourAt);
        Target target(20, 15);

        CTransBmp(picture).DrawTransparent(target.dc, 4, 3);

        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= 4 && x < 13 && y >= 3 && y < 9;
                // Points outside the 9 x 6 picture at (4, 3) count as white, so a single rule
                // gives the expected colour everywhere: white keeps the background. Inside means
                // columns 4 to 12 and rows 3 to 8.
                const Colour source = inside ? picture.GetPixelColour(x - 4, y - 3) : kWhite;
                const Colour expected = source == kWhite ? kBackground : source;
                ASSERT_EQ(target.image.GetPixelColour(x, y), expected) << x << ", " << y;
            }
        }
    }
}

TEST(TransBmpTest, APictureReachingPastTheTargetIsCutAtItsEdges) {
    const screen::CxImage picture = Pattern(6, 6);
    // At (-3, -2) target pixel (0, 0) shows picture pixel (3, 2); at (7, 8) only 3 x 2 pixels are
    // visible. The other positions show nothing, and at INT32_MAX adding the width of 6 would
    // overflow 32 bits.
    for (const auto& [x, y] : {std::pair{-3, -2}, std::pair{7, 8}, std::pair{-100, 4},
                               std::pair{INT32_MAX, INT32_MAX}, std::pair{INT32_MIN, 0}}) {
        SCOPED_TRACE(::testing::Message() << x << ", " << y);
        Target target(10, 10);

        CTransBmp(picture).DrawTransparent(target.dc, x, y);
        // Both draws go to the same target. Since the pattern has no white and the stretch keeps
        // the size, the second must leave the result of the first as it is.
        CTransBmp(picture).DrawTransparentStretched(target.dc, x, y, 6, 6);

        for (int ty = 0; ty < 10; ++ty) {
            for (int tx = 0; tx < 10; ++tx) {
                // Subtracting INT32_MIN from a column does not fit 32 bits, hence the wider type.
                const std::int64_t px = std::int64_t{tx} - x;
                const std::int64_t py = std::int64_t{ty} - y;
                const bool covered = px >= 0 && px < 6 && py >= 0 && py < 6;
                ASSERT_EQ(target.image.GetPixelColour(tx, ty),
                          covered ? picture.GetPixelColour(px, py) : kBackground)
                    << tx << ", " << ty;
            }
        }
    }
}

TEST(TransBmpTest, StretchingAtItsOwnSizeDrawsLikeTheUnstretchedDraw) {
    screen::CxImage picture = Pattern(23, 17);
    // Every third pixel in reading order turns white. A row of 23 is not a multiple of 3, so the
    // white columns move from row to row: 0, 3, 6 in the first, 1, 4, 7 in the second. White
    // pixels therefore have solid neighbours in both directions.
    for (int i = 0; i < 23 * 17; i += 3) {
        picture.SetPixelColour(i % 23, i / 23, kWhite);
    }
    Target plain(40, 30);
    Target stretched(40, 30);

    CTransBmp(picture).DrawTransparent(plain.dc, 5, 4);
    CTransBmp(picture).DrawTransparentStretched(stretched.dc, 5, 4, 23, 17);

    EXPECT_TRUE(SamePixels(plain.image, stretched.image));
}

TEST(TransBmpTest, AStretchedCaptureCoversExactlyItsTargetRectangle) {
    const Colour outsideColour = MakeColour(250, 251, 252); // above every channel of Pattern
    Target target(230, 180, outsideColour);

    CTransBmp(Pattern(361, 354)).DrawTransparentStretched(target.dc, 1, 6, 210, 160);

    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 230; ++x) {
            const bool inside = x >= 1 && x < 211 && y >= 6 && y < 166;
            // An average cannot exceed the largest channel that went into it, at most 239 here, so
            // a covered pixel never equals the outside colour. One row or column too many or too
            // few fails.
            ASSERT_EQ(target.image.GetPixelColour(x, y) != outsideColour, inside) << x << ", " << y;
        }
    }
}

TEST(TransBmpTest, StretchingAveragesThePictureOverTheAreaEachPixelCovers) {
    // Three pixels squeezed into two: each target pixel takes two thirds of its outer source
    // pixel and one third of the middle one.
    const screen::CxImage picture = MakeImage(3, 1, [](int x, int) {
        const auto v = static_cast<std::uint8_t>(90 * x);
        return MakeColour(v, static_cast<std::uint8_t>(v / 2), 7);
    });
    Target target(2, 1);

    CTransBmp(picture).DrawTransparentStretched(target.dc, 0, 0, 2, 1);

    // The red values are 0, 90 and 180. The left pixel is (2 * 0 + 90) / 3 = 30 and the right one
    // (90 + 2 * 180) / 3 = 150. Green is half of that, and the constant blue stays 7.
    EXPECT_EQ(target.image.GetPixelColour(0, 0), MakeColour(30, 15, 7));
    EXPECT_EQ(target.image.GetPixelColour(1, 0), MakeColour(150, 75, 7));
}

TEST(TransBmpTest, StretchedEdgesOfWhiteAreasMixTargetAndPicture) {
    // Left half white, right half black, squeezed from 4 to 3 columns: the middle column
    // covers as much white as black.
    const screen::CxImage picture =
        MakeImage(4, 2, [](int x, int) { return x < 2 ? kWhite : MakeColour(0, 0, 0); });
    Target target(3, 2);

    // Each target column covers 4 / 3 source columns. The first spans 0 to 1.33, all white, and
    // the last 2.67 to 4, all black. The middle one takes two thirds of a column from each side.
    CTransBmp(picture).DrawTransparentStretched(target.dc, 0, 0, 3, 2);

    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(target.image.GetPixelColour(0, y), kBackground);
        EXPECT_EQ(target.image.GetPixelColour(2, y), MakeColour(0, 0, 0));
        const Colour edge = target.image.GetPixelColour(1, y);
        // The exact mix is left open; the edge must only differ from both the untouched background
        // and the full black.
        EXPECT_NE(edge, kBackground);
        EXPECT_NE(edge, MakeColour(0, 0, 0));
    }
}

TEST(TransBmpTest, AHugeStretchWorksOnlyOnTheVisiblePart) {
    const screen::CxImage picture = MakeImage(2, 2, [](int x, int y) {
        return MakeColour(static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(20 + y), 0);
    });
    Target target(8, 8);

    // Each source pixel covers about 2^30 target pixels a side, so the visible columns 1000 to
    // 1007 and rows 0 to 7 of the stretched picture all fall into source pixel (0, 0). Working
    // through the full size would mean some 4.6 * 10^18 pixels.
    CTransBmp(picture).DrawTransparentStretched(target.dc, -1000, 0, INT32_MAX, INT32_MAX);

    EXPECT_EQ(target.image.GetPixelColour(0, 0), MakeColour(10, 20, 0));
    EXPECT_EQ(target.image.GetPixelColour(7, 7), MakeColour(10, 20, 0));
}

TEST(TransBmpTest, ANonPositiveStretchDrawsNothing) {
    const CTransBmp bitmap(Pattern(4, 4));
    // One side that is zero or negative is enough to draw nothing, even if the other is good. A
    // negative size does not mirror the picture, and INT32_MIN is included because its negation
    // does not fit 32 bits.
    for (const auto& [width, height] :
         {std::pair{0, 4}, std::pair{4, 0}, std::pair{-4, 4}, std::pair{4, INT32_MIN}}) {
        Target target(6, 6);
        const screen::CxImage before = target.image;

        bitmap.DrawTransparentStretched(target.dc, 1, 1, width, height);

        EXPECT_TRUE(SamePixels(target.image, before)) << width << " x " << height;
    }
}

} // namespace
} // namespace ui
