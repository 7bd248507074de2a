#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/input.h"
#include "tests/input/mouse_test_support.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

using input::kMiddleButton;
using input::kPrimaryButton;
using input::kSecondaryButton;
using platform::kMouseAbsolute;
using platform::kMouseLeftDown;
using platform::kMouseLeftUp;
using platform::kMouseMiddleDown;
using platform::kMouseMiddleUp;
using platform::kMouseMove;
using platform::kMouseRightDown;
using platform::kMouseRightUp;
using platform::Point;

namespace {

constexpr std::uint32_t kAbsoluteMove = kMouseMove | kMouseAbsolute;

struct ExpectedEvent {
    std::uint64_t elapsed;
    std::uint32_t flags;
    Point position;
};

// The events' times, flags and pointer positions; button events carry no movement.
void ExpectEvents(const std::vector<SentEvent>& sent, const std::vector<ExpectedEvent>& expected) {
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].elapsed, expected[i].elapsed) << "event " << i;
        EXPECT_EQ(sent[i].flags, expected[i].flags) << "event " << i;
        EXPECT_EQ(sent[i].position, expected[i].position) << "event " << i;
        if ((sent[i].flags & kMouseMove) == 0) {
            EXPECT_EQ(sent[i].dx, 0) << "event " << i;
            EXPECT_EQ(sent[i].dy, 0) << "event " << i;
        }
    }
}

// The window point the click's first press landed on.
Point PressedPoint(MouseFixture& fixture) {
    for (const SentEvent& event : fixture.Sent()) {
        if ((event.flags & kMouseMove) == 0) {
            return Point{event.position.x - MouseFixture::kWindowOrigin.x,
                         event.position.y - MouseFixture::kWindowOrigin.y};
        }
    }
    return Point{-1, -1};
}

} // namespace

TEST(MouseClickTest, SendsTheEventsInOrderWithTheirWaits) {
    // Rectangle (100, 50)-(106, 56) with random values 3 and 4: window point (103, 54), on the
    // screen (303, 154). Presses held 8 + 3 and 8 + 7 ms; settle 5 ms, restore 20 ms.
    const Point start{40, 900};
    const Point target{303, 154};
    struct Case {
        const char* name;
        bool restore;
        bool doubleClick;
        std::vector<ExpectedEvent> events;
    };
    const Case cases[] = {
        {"single, restored",
         true,
         false,
         {{0, kAbsoluteMove, target},
          {5, kMouseLeftDown, target},
          {16, kMouseLeftUp, target},
          {36, kAbsoluteMove, start}}},
        {"single, left there",
         false,
         false,
         {{0, kAbsoluteMove, target}, {5, kMouseLeftDown, target}, {16, kMouseLeftUp, target}}},
        {"double, restored",
         true,
         true,
         {{0, kAbsoluteMove, target},
          {5, kMouseLeftDown, target},
          {16, kMouseLeftUp, target},
          {26, kMouseLeftDown, target},
          {41, kMouseLeftUp, target},
          {61, kAbsoluteMove, start}}},
        {"double, left there",
         false,
         true,
         {{0, kAbsoluteMove, target},
          {5, kMouseLeftDown, target},
          {16, kMouseLeftUp, target},
          {26, kMouseLeftDown, target},
          {41, kMouseLeftUp, target}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseFixture fixture;
        fixture.desktop.Input().UserMovePointer(start);
        fixture.desktop.Input().ClearLog();
        fixture.random.Script({3, 4, 3, 7});
        EXPECT_TRUE(fixture.mouse.MouseClick(fixture.window, 100, 50, 106, 56, kPrimaryButton,
                                             c.restore, c.doubleClick, 20, 5));
        ExpectEvents(fixture.Sent(), c.events);
        EXPECT_EQ(fixture.clock.Elapsed(), c.events.back().elapsed);
        EXPECT_EQ(fixture.PointerPosition(), c.restore ? start : target);
        EXPECT_EQ(fixture.random.Drawn(), c.doubleClick ? 4u : 3u);
    }
}

TEST(MouseClickTest, TheExecutorsClickTakesTwentyEightToThirtyFiveMilliseconds) {
    // ClickInRect as the executor calls it: primary button, restored after 20 ms, no settling.
    for (const auto& [pressRandom, total] :
         std::vector<std::pair<std::int32_t, std::uint64_t>>{{0, 28}, {7, 35}}) {
        MouseFixture fixture;
        fixture.random.Script({0, 0, pressRandom});
        EXPECT_TRUE(
            fixture.mouse.ClickInRect(fixture.window, 10, 10, 16, 16, kPrimaryButton, true, 20, 0));
        const std::vector<SentEvent> sent = fixture.Sent();
        ASSERT_EQ(sent.size(), 4u);
        EXPECT_EQ(sent[1].flags, kMouseLeftDown);
        EXPECT_EQ(sent[1].elapsed, 0u);
        EXPECT_EQ(sent[3].elapsed, total);
        EXPECT_EQ(fixture.clock.Elapsed(), total);
    }
}

TEST(MouseClickTest, PressesTheButtonThatKeepsTheClicksLogicalMeaning) {
    struct Case {
        int button;
        bool swapped;
        std::uint32_t down;
        std::uint32_t up;
        int logicalButton; // what the window under the pointer is told
    };
    const Case cases[] = {
        {kPrimaryButton, false, kMouseLeftDown, kMouseLeftUp, 0},
        {kSecondaryButton, false, kMouseRightDown, kMouseRightUp, 1},
        {kMiddleButton, false, kMouseMiddleDown, kMouseMiddleUp, 2},
        {kPrimaryButton, true, kMouseRightDown, kMouseRightUp, 0},
        {kSecondaryButton, true, kMouseLeftDown, kMouseLeftUp, 1},
        {kMiddleButton, true, kMouseMiddleDown, kMouseMiddleUp, 2},
        // Values that name no button act as the secondary one, swapped or not.
        {7, false, kMouseRightDown, kMouseRightUp, 1},
        {-1, true, kMouseLeftDown, kMouseLeftUp, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << ", swapped " << c.swapped);
        MouseFixture fixture;
        fixture.desktop.Input().SetButtonsSwapped(c.swapped);
        std::vector<platform::sim::SimMouseMessage> received;
        fixture.desktop.Windows().SetMouseHandler(
            fixture.window,
            [&received](const platform::sim::SimMouseMessage& m) { received.push_back(m); });
        fixture.random.Script({1, 1, 0, 0});
        ASSERT_TRUE(
            fixture.mouse.MouseClick(fixture.window, 10, 10, 20, 20, c.button, false, true, 0, 0));
        const std::vector<SentEvent> sent = fixture.Sent();
        ASSERT_EQ(sent.size(), 5u);
        EXPECT_EQ(sent[1].flags, c.down);
        EXPECT_EQ(sent[2].flags, c.up);
        EXPECT_EQ(sent[3].flags, c.down);
        EXPECT_EQ(sent[4].flags, c.up);
        int presses = 0;
        for (const auto& message : received) {
            if (message.action == platform::sim::SimMouseAction::ButtonDown) {
                ++presses;
                EXPECT_EQ(message.button, c.logicalButton);
                EXPECT_EQ(message.window, (Point{11, 11}));
            }
        }
        EXPECT_EQ(presses, 2);
    }
}

TEST(MouseClickTest, TargetAndPressTimeCoverTheirRangesToBothEnds) {
    // Rectangle (100, 50)-(106, 56): x = 100 + r1 mod 6, y = 50 + r2 mod 6; held 8 + r3 mod 8.
    struct Case {
        std::int32_t r1, r2, r3;
        Point landed;
        std::uint64_t held;
    };
    const Case cases[] = {
        {0, 0, 0, {100, 50}, 8},
        {5, 5, 7, {105, 55}, 15},
        {6, 12, 8, {100, 50}, 8},
        {11, 1, 15, {105, 51}, 15},
        {32767, 32766, 32767, {101, 50}, 15}, // the C runtime's largest values
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r1 << ", " << c.r2 << ", " << c.r3);
        MouseFixture fixture;
        fixture.random.Script({c.r1, c.r2, c.r3});
        ASSERT_TRUE(fixture.mouse.ClickInRect(fixture.window, 100, 50, 106, 56, kPrimaryButton,
                                              false, 0, 0));
        EXPECT_EQ(PressedPoint(fixture), c.landed);
        const std::vector<SentEvent> sent = fixture.Sent();
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[2].elapsed - sent[1].elapsed, c.held);
    }
}

TEST(MouseClickTest, TheRuntimeGeneratorReachesEveryPointOfTheRectangleAndNoOther) {
    MouseFixture fixture;
    std::set<std::pair<std::int32_t, std::int32_t>> landed;
    std::set<std::uint64_t> holds;
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        input::CrtRandomSource random(seed);
        input::MouseAutomation mouse(fixture.desktop.Input(), fixture.desktop.Windows(),
                                     fixture.clock, random);
        fixture.desktop.Input().ClearLog();
        ASSERT_TRUE(
            mouse.ClickInRect(fixture.window, 100, 50, 106, 56, kPrimaryButton, true, 20, 0));
        const Point point = PressedPoint(fixture);
        ASSERT_GE(point.x, 100);
        ASSERT_LE(point.x, 105);
        ASSERT_GE(point.y, 50);
        ASSERT_LE(point.y, 55);
        landed.emplace(point.x, point.y);
        const std::vector<SentEvent> sent = fixture.Sent();
        holds.insert(sent[2].elapsed - sent[1].elapsed);
    }
    EXPECT_EQ(landed.size(), 36u); // all 6 x 6 points, the four corners among them
    EXPECT_EQ(holds, (std::set<std::uint64_t>{8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(MouseClickTest, FollowsTheWindowWhereItIsNow) {
    MouseFixture fixture;
    fixture.desktop.Windows().MoveWindow(fixture.window, platform::Rect{500, 300, 1348, 900});
    fixture.random.Script({2, 3});
    ASSERT_TRUE(
        fixture.mouse.ClickInRect(fixture.window, 10, 20, 30, 40, kPrimaryButton, false, 0, 0));
    EXPECT_EQ(fixture.Sent()[1].position, (Point{512, 323}));
}

TEST(MouseClickTest, RectanglesWithoutAreaClickTheirFirstCorner) {
    constexpr std::int32_t kMin = -2147483647 - 1;
    constexpr std::int32_t kMax = 2147483647;
    struct Case {
        std::int32_t left, top, right, bottom;
        Point screen; // where the press lands, the window being at (200, 100)
    };
    const Case cases[] = {
        {100, 50, 100, 50, {300, 150}}, // a single point
        {100, 50, 100, 60, {300, 153}}, // no width
        {106, 56, 100, 50, {306, 156}}, // reversed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ", " << c.top);
        MouseFixture fixture;
        fixture.random.Script({3, 3});
        EXPECT_TRUE(fixture.mouse.ClickInRect(fixture.window, c.left, c.top, c.right, c.bottom,
                                              kPrimaryButton, false, 0, 0));
        const std::vector<SentEvent> sent = fixture.Sent();
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[1].position, c.screen);
    }

    // The widest possible lands far off the screen's left edge: the pointer stops at the edge,
    // outside the window, and nothing is pressed there (the click says it was not made).
    MouseFixture fixture;
    fixture.random.Script({3, 3});
    EXPECT_FALSE(
        fixture.mouse.ClickInRect(fixture.window, kMin, 0, kMax, 0, kPrimaryButton, false, 0, 0));
    const std::vector<SentEvent> sent = fixture.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].position, (Point{0, 100}));
}

TEST(MouseClickTest, AWindowThatIsGoneGetsNothing) {
    for (const bool onNextQuery : {false, true}) {
        SCOPED_TRACE(onNextQuery ? "vanishes when asked" : "destroyed before");
        MouseFixture fixture;
        if (onNextQuery) {
            fixture.desktop.Windows().VanishOnNextQuery(fixture.window);
        } else {
            fixture.desktop.Windows().DestroyWindow(fixture.window);
        }
        const Point before = fixture.PointerPosition();
        fixture.random.Script({1, 2, 3});
        EXPECT_FALSE(fixture.mouse.MouseClick(fixture.window, 10, 10, 20, 20, kPrimaryButton, true,
                                              true, 20, 5));
        EXPECT_TRUE(fixture.Sent().empty());
        EXPECT_EQ(fixture.clock.Elapsed(), 0u);
        EXPECT_EQ(fixture.PointerPosition(), before);
        EXPECT_EQ(fixture.random.Drawn(), 2u); // the target is drawn before the window is asked
    }
}
