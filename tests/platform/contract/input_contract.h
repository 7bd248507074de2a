#pragma once

// The input's contract: the pointer goes where it is sent and reads back there, and clicks
// reach the window under it at the right client point with the right button.

#include "platform/input.h"
#include "platform/normalised_coordinates.h"
#include "tests/platform/contract/contract_desktop.h"

#include <cstdint>
#include <vector>

namespace contract {

template <typename Desktop> class InputContract : public OnContractDesktop<Desktop> {
protected:
    platform::Input& Input() { return this->desktop->Input(); }

    platform::Point Cursor() {
        platform::Point position{-1, -1};
        EXPECT_TRUE(Input().CursorPos(position));
        return position;
    }

    // One absolute move to a screen pixel, with the smallest normalised value that lands on it;
    // returns once the pointer reads back there and the window has heard of it.
    void MoveTo(const ContractWindow& window, platform::Point screen) {
        const platform::MouseInput move{
            platform::NormalisedFromPixel(screen.x, Input().ScreenWidth()),
            platform::NormalisedFromPixel(screen.y, Input().ScreenHeight()), 0,
            platform::kMouseMove | platform::kMouseAbsolute};
        ASSERT_TRUE(Input().SendMouseInput(move));
        ASSERT_TRUE(this->desktop->WaitUntil([&] { return Cursor() == screen; }))
            << Cursor().x << "," << Cursor().y << " instead of " << screen.x << "," << screen.y;
        this->desktop->Sync(window);
        ASSERT_EQ(Cursor(), screen);
    }

    bool ButtonDown(int virtualKey) {
        return (Input().AsyncKeyState(virtualKey) & platform::kKeyStateDown) != 0;
    }

    // Waits until the window has received `expected` after its first `skip` button messages.
    ::testing::AssertionResult Received(const ContractWindow& window, std::size_t skip,
                                        const std::vector<ContractClick>& expected) {
        std::vector<ContractClick> seen;
        this->desktop->WaitUntil([&] {
            const std::vector<ContractClick> all = this->desktop->Clicks(window);
            seen.assign(all.begin() + static_cast<std::ptrdiff_t>(std::min(skip, all.size())),
                        all.end());
            return seen.size() >= expected.size();
        });
        if (seen == expected) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "received " << ::testing::PrintToString(seen);
    }
};

TYPED_TEST_SUITE_P(InputContract);

// Each button pressed and released over the window: the window receives both at the client
// point, the button reads down in between and up afterwards, and the pointer stays put.
TYPED_TEST_P(InputContract, ClicksReachTheWindowAtTheirPointWithTheirButton) {
    const ContractWindow window = this->Open();
    struct Click {
        int button;
        int virtualKey;
        std::uint32_t down;
        std::uint32_t up;
        platform::Point client;
    };
    const Click clicks[] = {
        {0, platform::kVkLeftButton, platform::kMouseLeftDown, platform::kMouseLeftUp, {37, 45}},
        {1,
         platform::kVkRightButton,
         platform::kMouseRightDown,
         platform::kMouseRightUp,
         {250, 121}},
        {2,
         platform::kVkMiddleButton,
         platform::kMouseMiddleDown,
         platform::kMouseMiddleUp,
         {kClientWidth - 1, kClientHeight - 1}},
        {0, platform::kVkLeftButton, platform::kMouseLeftDown, platform::kMouseLeftUp, {0, 0}},
    };
    const platform::Point origin = this->desktop->ClientOrigin(window);
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.client.x);
        const platform::Point target{origin.x + click.client.x, origin.y + click.client.y};
        const std::size_t before = this->desktop->Clicks(window).size();
        this->MoveTo(window, target);
        EXPECT_EQ(this->desktop->Windows().WindowFromPoint(target), window.handle);

        ASSERT_TRUE(this->Input().SendMouseInput(platform::MouseInput{0, 0, 0, click.down}));
        EXPECT_TRUE(this->desktop->WaitUntil([&] { return this->ButtonDown(click.virtualKey); }));
        ASSERT_TRUE(this->Input().SendMouseInput(platform::MouseInput{0, 0, 0, click.up}));
        EXPECT_TRUE(this->desktop->WaitUntil([&] { return !this->ButtonDown(click.virtualKey); }));

        EXPECT_TRUE(this->Received(window, before,
                                   {ContractClick{true, click.button, click.client},
                                    ContractClick{false, click.button, click.client}}));
        EXPECT_EQ(this->Cursor(), target); // a button event does not move the pointer
    }

    // One record that moves, presses and releases: the press happens at the new place.
    const std::size_t before = this->desktop->Clicks(window).size();
    platform::MouseInput click{
        platform::NormalisedFromPixel(origin.x + 300, this->Input().ScreenWidth()),
        platform::NormalisedFromPixel(origin.y + 5, this->Input().ScreenHeight()), 0,
        platform::kMouseMove | platform::kMouseAbsolute | platform::kMouseLeftDown |
            platform::kMouseLeftUp};
    ASSERT_TRUE(this->Input().SendMouseInput(click));
    EXPECT_TRUE(this->Received(
        window, before, {ContractClick{true, 0, {300, 5}}, ContractClick{false, 0, {300, 5}}}));

    // SetCursorPos takes the pointer anywhere too.
    ASSERT_TRUE(this->Input().SetCursorPos(platform::Point{origin.x + 5, origin.y + 6}));
    EXPECT_TRUE(this->desktop->WaitUntil([&] {
        return this->Cursor() == platform::Point{origin.x + 5, origin.y + 6};
    }));
}

REGISTER_TYPED_TEST_SUITE_P(InputContract, ClicksReachTheWindowAtTheirPointWithTheirButton);

} // namespace contract
