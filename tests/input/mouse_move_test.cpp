#include "input/mouse_automation.h"
#include "platform/input.h"
#include "tests/input/mouse_test_support.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using platform::kMouseAbsolute;
using platform::kMouseMove;
using platform::kVkLeftButton;
using platform::kVkMiddleButton;
using platform::kVkRightButton;
using platform::Point;

namespace {

struct ScreenSize {
    std::int32_t width;
    std::int32_t height;
};
constexpr ScreenSize kScreens[] = {{1280, 1024}, {1920, 1080}, {1366, 768}, {2560, 1440}};

} // namespace

TEST(MoveMouseAbsoluteTest, ReachesEveryPixelOfCommonScreens) {
    // Scaling by 65535 / (extent - 1) and truncating would miss 10 columns of 1280, 27 columns
    // and 9 rows of 1920 x 1080, 3 rows of 768 and 42 columns of 2560.
    for (const ScreenSize& screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height);
        MouseFixture fixture(screen.width, screen.height);
        for (std::int32_t x = 0; x < screen.width; ++x) {
            const Point pixel{x, screen.height - 1 - x % screen.height};
            fixture.mouse.MoveMouseAbsolute(pixel.x, pixel.y);
            ASSERT_EQ(fixture.PointerPosition(), pixel);
        }
        for (std::int32_t y = 0; y < screen.height; ++y) {
            const Point pixel{(y * 7) % screen.width, y};
            fixture.mouse.MoveMouseAbsolute(pixel.x, pixel.y);
            ASSERT_EQ(fixture.PointerPosition(), pixel);
        }
        // One event each, absolute, with 0 and 65535 at the screen's ends.
        const std::vector<SentEvent> sent = fixture.Sent();
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(screen.width + screen.height));
        EXPECT_EQ(sent.front().flags, kMouseMove | kMouseAbsolute);
        EXPECT_EQ(sent.front().dx, 0);
        fixture.mouse.MoveMouseAbsolute(screen.width + 5, -3); // off the screen: its edge
        EXPECT_EQ(fixture.PointerPosition(), (Point{screen.width - 1, 0}));
        EXPECT_EQ(fixture.Sent().back().dx, 65535);
        EXPECT_EQ(fixture.Sent().back().dy, 0);
    }
}

TEST(MoveMouseAbsoluteTest, APointerPutBackReturnsToEveryStartingPixel) {
    for (const ScreenSize& screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height);
        MouseFixture fixture(screen.width, screen.height);
        for (std::int32_t x = 0; x < screen.width; ++x) {
            const Point start{x, (x * 13) % screen.height};
            fixture.desktop.Input().UserMovePointer(start);
            ASSERT_TRUE(fixture.mouse.MoveMouseTo(fixture.window, 20, 30, true, 0));
            ASSERT_EQ(fixture.PointerPosition(), start);
        }
        for (std::int32_t y = 0; y < screen.height; ++y) {
            const Point start{(y * 11) % screen.width, y};
            fixture.desktop.Input().UserMovePointer(start);
            ASSERT_TRUE(fixture.mouse.MoveMouseTo(fixture.window, 20, 30, true, 0));
            ASSERT_EQ(fixture.PointerPosition(), start);
        }
    }
}

TEST(MoveMouseToTest, MovesToTheWindowPointAndBackAfterTheDelay) {
    const Point start{1000, 900};
    const Point target{MouseFixture::kWindowOrigin.x + 40, MouseFixture::kWindowOrigin.y + 70};
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restored" : "left there");
        MouseFixture fixture;
        fixture.desktop.Input().UserMovePointer(start);
        fixture.desktop.Input().ClearLog();
        EXPECT_TRUE(fixture.mouse.MoveMouseTo(fixture.window, 40, 70, restore, 250));
        const std::vector<SentEvent> sent = fixture.Sent();
        ASSERT_EQ(sent.size(), restore ? 2u : 1u);
        EXPECT_EQ(sent[0].flags, kMouseMove | kMouseAbsolute);
        EXPECT_EQ(sent[0].elapsed, 0u);
        EXPECT_EQ(sent[0].position, target);
        if (restore) {
            EXPECT_EQ(sent[1].flags, kMouseMove | kMouseAbsolute);
            EXPECT_EQ(sent[1].elapsed, 250u);
            EXPECT_EQ(sent[1].position, start);
        }
        EXPECT_EQ(fixture.clock.Elapsed(), restore ? 250u : 0u);
        EXPECT_EQ(fixture.random.Drawn(), 0u);
    }
}

TEST(MoveMouseToTest, AWindowThatIsGoneGetsNothing) {
    MouseFixture fixture;
    fixture.desktop.Windows().DestroyWindow(fixture.window);
    EXPECT_FALSE(fixture.mouse.MoveMouseTo(fixture.window, 40, 70, true, 250));
    EXPECT_FALSE(fixture.mouse.MoveMouseTo(platform::kNoWindow, 40, 70, false, 0));
    EXPECT_TRUE(fixture.Sent().empty());
    EXPECT_EQ(fixture.clock.Elapsed(), 0u);
}

TEST(IsMouseButtonDownTest, AsksThePhysicalButtonThatPlaysTheLogicalRole) {
    struct Case {
        int held; // physical button the user holds, 0 for none
        bool swapped;
        bool primaryDown;
        bool secondaryDown;
    };
    const Case cases[] = {
        {0, false, false, false},
        {kVkLeftButton, false, true, false},
        {kVkRightButton, false, false, true},
        {kVkLeftButton, true, false, true},
        {kVkRightButton, true, true, false},
        {kVkMiddleButton, false, false, false},
        {kVkMiddleButton, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << ", swapped " << c.swapped);
        MouseFixture fixture;
        fixture.desktop.Input().SetButtonsSwapped(c.swapped);
        if (c.held != 0) {
            fixture.desktop.Input().UserSetKey(c.held, true);
        }
        EXPECT_EQ(fixture.mouse.IsMouseButtonDown(false), c.primaryDown);
        EXPECT_EQ(fixture.mouse.IsMouseButtonDown(true), c.secondaryDown);
        EXPECT_TRUE(fixture.Sent().empty());
        EXPECT_EQ(fixture.clock.Elapsed(), 0u);
    }
}
