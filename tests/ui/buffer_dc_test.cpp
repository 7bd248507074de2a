/*
 * Checks that a buffered paint draws into an off-screen picture and copies it to the window in one
 * go when the buffer object is destroyed. A fake window supplies the picture and counts the calls.
 * An inner block ends the buffer's life before a test looks at the result.
 */
#include "tests/ui/ui_test_helpers.h"
#include "ui/buffer_dc.h"

#include <gtest/gtest.h>
#include <memory>

namespace ui {
namespace {

using platform::MakeColour;
using testing::SamePixels;
using testing::SolidImage;

const platform::Colour kOnScreen = MakeColour(1, 2, 3);

// A window whose client picture a test can look at during and after a paint.
class FakeWindow : public WindowSurface {
public:
    FakeWindow(std::uint32_t width, std::uint32_t height, bool paintable)
        : picture(SolidImage(width, height, kOnScreen)), paintable_(paintable) {}

    // The count goes up even when null is returned, so a refused paint can be told from one that
    // was not asked for. The window keeps ownership of the context.
    PaintContext* BeginPaint() override {
        ++begun;
        context_ = std::make_unique<PaintContext>(picture, nullptr);
        return paintable_ ? context_.get() : nullptr;
    }
    void EndPaint() override { ++ended; }

    screen::CxImage picture;
    int begun = 0;
    int ended = 0;

private:
    bool paintable_;
    std::unique_ptr<PaintContext> context_;
};

TEST(BufferDcTest, APaintReachesTheWindowWholeAndOnlyAtItsEnd) {
    FakeWindow window(30, 20, true);
    const screen::CxImage before = window.picture;
    screen::CxImage drawn;
    {
        CBufferDC dc(window);
        ASSERT_EQ(dc.Image().Width(), 30u);
        ASSERT_EQ(dc.Image().Height(), 20u);
        dc.FillRect({0, 0, 30, 20}, MakeColour(200, 100, 0));
        dc.FillRect({5, 5, 12, 9}, MakeColour(0, 0, 255));
        dc.DrawLine({0, 19}, {29, 0}, MakeColour(0, 255, 0));

        EXPECT_TRUE(SamePixels(window.picture, before)); // nothing shows while drawing
        EXPECT_EQ(window.ended, 0);
        // Copied before the block ends, because the off-screen picture goes away with dc.
        drawn = dc.Image();
    }
    EXPECT_TRUE(SamePixels(window.picture, drawn));
    EXPECT_EQ(window.begun, 1);
    EXPECT_EQ(window.ended, 1);
}

TEST(BufferDcTest, TheWholeClientAreaIsCopiedEvenWhereNothingWasDrawn) {
    FakeWindow window(8, 6, true);
    { CBufferDC dc(window); }

    // The off-screen picture starts black; it replaces the window's picture entirely, as the
    // windows that paint this way never have their background erased separately.
    EXPECT_TRUE(SamePixels(window.picture, SolidImage(8, 6, MakeColour(0, 0, 0))));
}

TEST(BufferDcTest, WithoutAPaintContextNothingIsBufferedOrCopied) {
    FakeWindow window(8, 6, false);
    const screen::CxImage before = window.picture;
    {
        CBufferDC dc(window);
        EXPECT_FALSE(dc.Image().IsValid());
        dc.FillRect({0, 0, 8, 6}, MakeColour(9, 9, 9));
        dc.DrawText("Games: 12", {}, MakeColour(0, 0, 0), {0, 0, 8, 6}, {});
    }
    EXPECT_TRUE(SamePixels(window.picture, before));
    // A null context still has to be matched by one EndPaint, and the drawing calls in between
    // must have no effect.
    EXPECT_EQ(window.begun, 1);
    EXPECT_EQ(window.ended, 1);
}

} // namespace
} // namespace ui
