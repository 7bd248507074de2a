#pragma once

#include "game/layout.h"
#include "game/practice_game.h"
#include "tests/web/chromium_game_window.h"
#include "tests/web/chromium_process.h"
#include "tests/x11/x11_test_display.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The display helpers bring in Xlib, whose None macro would hide StripeKind::None; nothing here
// uses Xlib itself.
#undef None

namespace webtest {

inline game::Spot Centre(const game::Box& box) {
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// The practice game's page in a real Chromium on a private Xvfb display with openbox, and the
// same game run natively with the same seed: every click goes to both, and the page's title
// tells whether they agree. Each screen as Chromium drew it can be saved as a PNG file.
class ChromiumPageTest : public ::testing::Test {
protected:
    // A fresh profile's first start is slow on a loaded machine.
    static constexpr std::chrono::seconds kStartTimeout{60};
    static constexpr std::chrono::seconds kStateTimeout{15};
    static constexpr std::chrono::seconds kFrameTimeout{5};

    // A page area of pageSize.x x pageSize.y pixels; the canvas sits at its top-left corner.
    ChromiumPageTest(std::uint64_t seed, std::string scratchName,
                     game::Spot pageSize = {game::kContentWidth, game::kContentHeight});

    void SetUp() override;
    void TearDown() override;

    // The same click on the page, through XTest, and on the native game.
    void Click(game::Spot spot);
    void Hover(game::Spot spot);
    // Waits until the page's title tells the state that the native game is in.
    void ExpectSameState();
    // Waits until the canvas on the screen equals the native frame and saves what Chromium
    // drew as <number>-<name>.png; on a difference also <number>-<name>-expected.png. When the
    // frames agree, the probe must read the window's picture too.
    void ExpectSameFrame(const std::string& name);
    // Saves the window as the reader copies it, <number>-<name>.bmp, and checks that
    // `tolvin-probe screen` reads from that picture what the native game holds.
    void ExpectProbeReadsTheGame(const std::string& name);
    void ClickAndExpect(game::Spot spot, const std::string& frameName);
    // Saves what the screen shows of the canvas, without comparing it.
    void SaveOnly(const std::string& name);
    // The path, without extension, of the next screenshot: numbered in the order taken.
    std::string NextShot(const std::string& name);

    const std::filesystem::path scratch_;
    const std::filesystem::path shots_;
    std::unique_ptr<x11test::PrivateDisplay> display_;
    std::unique_ptr<ChromiumProcess> chromium_;
    std::unique_ptr<ChromiumGameWindow> window_;
    game::PracticeGame game_;

private:
    void ExpectProbeReads(const std::string& name, const std::string& path);

    const std::uint64_t seed_;
    const game::Spot pageSize_;
    int shotCount_ = 0;
};

} // namespace webtest
