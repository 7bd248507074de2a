/*
 * Checks how a platform text service measures and draws text, and how that text lands in an
 * in-memory picture. The fixture owns the service. Its helper draws black text on a white picture
 * through a PaintContext, and the tests then look at the pixels: where the ink lies, whether two
 * pictures agree, how colours blend. MeasureText supplies the extents that drawn positions are
 * compared with. One test goes through CBufferDC to a window, and one compares with a stored
 * reference picture on systems other than Windows.
 */
#include "platform/text_service.h"
#include "platform/whole_file.h"
#include "screen/image/bmp_file.h"
#include "tests/ui/ui_test_helpers.h"
#include "ui/buffer_dc.h"
#include "ui/paint_context.h"

#include <gtest/gtest.h>
#include <string>

namespace ui {
namespace {

using platform::Font;
using platform::HorizontalAlignment;
using platform::MakeColour;
using platform::Rect;
using platform::TextAlignment;
using platform::VerticalAlignment;
using testing::kWhite;
using testing::SamePixels;
using testing::SolidImage;

const Font kArial10{"Arial", 10, false};
const platform::Colour kBlack = MakeColour(0, 0, 0);

// The smallest rectangle holding every pixel that is not `background`; empty when none is.
Rect InkBounds(const screen::CxImage& image, platform::Colour background) {
    // The bounds start inside out, so the first ink pixel sets all four sides through min and max.
    Rect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (std::uint32_t y = 0; y < image.Height(); ++y) {
        for (std::uint32_t x = 0; x < image.Width(); ++x) {
            if (image.GetPixelColour(x, y) != background) {
                bounds.left = std::min<std::int32_t>(bounds.left, x);
                bounds.top = std::min<std::int32_t>(bounds.top, y);
                // Right and bottom are exclusive: a single ink pixel at (3, 4) gives {3, 4, 4, 5},
                // one wide and one high.
                bounds.right = std::max<std::int32_t>(bounds.right, x + 1);
                bounds.bottom = std::max<std::int32_t>(bounds.bottom, y + 1);
            }
        }
    }
    // Left is still INT32_MAX and right INT32_MIN when no pixel differed from the background; that
    // inverted rectangle must not reach callers, whose width checks would overflow on it.
    return bounds.left > bounds.right ? Rect{} : bounds;
}

// Shared edges count as inside, which fits the exclusive right and bottom edges that InkBounds
// returns.
bool Contains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class TextDrawingTest : public ::testing::Test {
protected:
    // A white picture with `text` drawn in black into `rect`.
    screen::CxImage Drawn(std::string_view text, const Rect& rect, TextAlignment alignment = {},
                          const Font& font = kArial10, std::uint32_t width = 80,
                          std::uint32_t height = 30) {
        // The context draws into this local picture, so the picture has to exist first and is
        // returned once the text is in it.
        screen::CxImage image = SolidImage(width, height, kWhite);
        PaintContext dc(image, text_.get());
        dc.DrawText(text, font, kBlack, rect, alignment);
        return image;
    }

    // Contexts receive only the raw pointer; the fixture keeps ownership, so the service outlives
    // every context a test creates.
    std::unique_ptr<platform::TextService> text_ = platform::CreateSystemTextService();
};

TEST_F(TextDrawingTest, InkStaysInsideTheRectangle) {
    const Rect rects[] = {
        {10, 5, 70, 25},   // room to spare
        {10, 5, 30, 12},   // narrower and lower than the line: cut off
        {-20, -6, 30, 12}, // reaching past the picture's corner
    };
    for (const Rect& rect : rects) {
        SCOPED_TRACE(::testing::Message() << rect.left << ", " << rect.top);
        const Rect ink = InkBounds(Drawn("Games: 12", rect), kWhite);

        // Ink has to be present before containment means anything: an empty rectangle at the
        // origin would also lie inside the third case, {-20, -6, 30, 12}.
        EXPECT_GT(ink.Width(), 0);
        EXPECT_TRUE(Contains(rect, ink));
    }
}

TEST_F(TextDrawingTest, MeasuredWidthGrowsWithTheTextAndTheLineHoldsTheCharacterHeight) {
    // Each text begins with the one before it, so a longer text must come out strictly wider.
    const platform::TextExtent g = text_->MeasureText(kArial10, "G");
    const platform::TextExtent games = text_->MeasureText(kArial10, "Games");
    const platform::TextExtent gamesCount = text_->MeasureText(kArial10, "Games: 12");

    EXPECT_GT(g.width, 0);
    EXPECT_GT(games.width, g.width);
    EXPECT_GT(gamesCount.width, games.width);
    // Empty text is valid input and takes no width.
    EXPECT_EQ(text_->MeasureText(kArial10, "").width, 0);
    // The height is that of a line, so it may exceed the character height but not fall below it.
    EXPECT_GE(g.height, platform::CharacterHeightPixels(10));
    // Height comes from the font and not from the letters: one capital measures as high as a whole
    // word.
    EXPECT_EQ(games.height, g.height);
    EXPECT_GT(text_->MeasureText({"Arial", 10, true}, "Games: 12").width, gamesCount.width);
    EXPECT_GT(text_->MeasureText({"Arial", 20, false}, "Games: 12").height, gamesCount.height);
}

TEST_F(TextDrawingTest, TheSameTextTwiceGivesTheSamePixels) {
    const screen::CxImage first = Drawn("HiScore: 4711", {3, 4, 80, 24});
    const screen::CxImage second = Drawn("HiScore: 4711", {3, 4, 80, 24});

    EXPECT_TRUE(SamePixels(first, second));
    // Changing just the last digit must change the picture; otherwise two blank pictures would
    // satisfy the comparison above.
    EXPECT_FALSE(SamePixels(first, Drawn("HiScore: 4712", {3, 4, 80, 24})));
}

TEST_F(TextDrawingTest, CentringShiftsTheLineByHalfTheRoomLeftInTheRectangle) {
    const Rect rect{0, 0, 80, 30};
    const platform::TextExtent extent = text_->MeasureText(kArial10, "Tokens");
    // The default alignment serves as the baseline at the rectangle's left and top.
    const Rect leftTop = InkBounds(Drawn("Tokens", rect), kWhite);
    const Rect centred = InkBounds(
        Drawn("Tokens", rect, {HorizontalAlignment::Centre, VerticalAlignment::Centre}), kWhite);

    ASSERT_GT(leftTop.Width(), 0);
    // Equal ink width shows that the line was moved and neither cut off nor drawn at another size.
    EXPECT_EQ(centred.Width(), leftTop.Width());
    // The systems may round the half pixel either way.
    EXPECT_NEAR(centred.left - leftTop.left, (rect.Width() - extent.width) / 2, 1);
    EXPECT_NEAR(centred.top - leftTop.top, (rect.Height() - extent.height) / 2, 1);
}

TEST_F(TextDrawingTest, ColouredTextBlendsIntoWhatIsBelow) {
    screen::CxImage image = SolidImage(60, 20, MakeColour(30, 30, 30));
    PaintContext dc(image, text_.get());
    dc.DrawText("Games: 0", kArial10, kWhite, {2, 2, 60, 18}, {});

    // Set once some pixel is pure white, that is, fully covered by the ink; blending alone could
    // leave the text too faint everywhere.
    bool fullInk = false;
    for (std::uint32_t y = 0; y < 20; ++y) {
        for (std::uint32_t x = 0; x < 60; ++x) {
            const platform::Colour c = image.GetPixelColour(x, y);
            // Every pixel lies between the background and the ink, grey on grey.
            ASSERT_EQ(platform::RedOf(c), platform::GreenOf(c));
            ASSERT_EQ(platform::RedOf(c), platform::BlueOf(c));
            // The background is 30 in each channel and the ink is 255, the most a channel holds,
            // so only the lower bound needs a check.
            ASSERT_GE(platform::RedOf(c), 30);
            fullInk = fullInk || c == kWhite;
        }
    }
    EXPECT_TRUE(fullInk);
}

TEST_F(TextDrawingTest, UnusableRectanglesAndFontsDrawNothing) {
    struct Case {
        const char* name;
        Rect rect;
        Font font;
    };
    // The width of the third rectangle, INT32_MAX - INT32_MIN, is 4294967295 and does not fit 32
    // signed bits. The last three cases use a good rectangle, so the point size alone has to stop
    // the drawing.
    const Case cases[] = {
        {"empty rectangle", {10, 10, 10, 20}, kArial10},
        {"reversed rectangle", {30, 10, 10, 20}, kArial10},
        {"rectangle too large", {INT32_MIN, 0, INT32_MAX, 10}, kArial10},
        {"zero points", {0, 0, 80, 30}, {"Arial", 0, false}},
        {"negative points", {0, 0, 80, 30}, {"Arial", -10, false}},
        {"absurd points", {0, 0, 80, 30}, {"Arial", INT32_MAX, false}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SamePixels(Drawn("Games: 12", c.rect, {}, c.font), SolidImage(80, 30, kWhite)))
            << c.name;
    }
    // Asked directly, without a PaintContext in between, the service reports failure from
    // RenderText and a default extent for a font of zero points.
    platform::TextCoverage coverage;
    EXPECT_FALSE(text_->RenderText(kArial10, "x", 0, 10, {}, coverage));
    EXPECT_EQ(text_->MeasureText({"Arial", 0, false}, "Games"), (platform::TextExtent{}));
}

TEST_F(TextDrawingTest, TextDrawnThroughTheBufferReachesTheWindow) {
    class Window : public WindowSurface {
    public:
        explicit Window(platform::TextService* text)
            : picture(SolidImage(80, 30, kWhite)), context(picture, text) {}
        PaintContext* BeginPaint() override { return &context; }
        void EndPaint() override {}
        // The picture must stay declared before the context: members are initialised in this
        // order, and the context is built on the picture.
        screen::CxImage picture;
        PaintContext context;
    } window(text_.get());
    {
        // The block ends the life of the buffer before the comparison, so whatever its destructor
        // hands to the window is already there.
        CBufferDC dc(window);
        // The buffer's own starting content is not relied on; filling it with white gives the same
        // ground that Drawn uses.
        dc.FillRect({0, 0, 80, 30}, kWhite);
        dc.DrawText("Games: 12", kArial10, kBlack, {10, 5, 70, 25}, {});
    }
    EXPECT_TRUE(SamePixels(window.picture, Drawn("Games: 12", {10, 5, 70, 25})));
}

// "Games: 12" in Arial 10 points, black on white, as the statistics bar draws it. GDI under
// wine rasterises differently from FreeType, so the picture is compared on FreeType only.
TEST_F(TextDrawingTest, ArialTenPointsMatchesTheReferencePicture) {
#ifdef _WIN32
    GTEST_SKIP() << "the reference picture is FreeType's";
#else
    // Picture and rectangle are both 64 x 16, so the text starts in the corner and the result can
    // be compared pixel by pixel with the stored file.
    const screen::CxImage drawn = Drawn("Games: 12", {0, 0, 64, 16}, {}, kArial10, 64, 16);
    std::string bytes;
    ASSERT_EQ(
        platform::ReadWholeFile(TOLVIN_UI_TEST_DATA_DIR "/games_12_arial_10.bmp", bytes, 1 << 20),
        platform::FileReadStatus::Ok);
    // The decoder is given a view of the string's bytes, not a copy, so the string has to stay
    // alive during the call.
    const screen::CxImage reference =
        screen::DecodeBmp({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});

    // Decoding can fail without an exception, so the picture is checked before its pixels are
    // used.
    ASSERT_TRUE(reference.IsValid());
    EXPECT_TRUE(SamePixels(drawn, reference));
#endif
}

} // namespace
} // namespace ui
