// `tolvin-probe screen` on pictures of the simulated browser window, taken the way the reader
// takes them, on every screen of two whole games of the practice game: what the probe prints is
// what the game holds at that moment.

#include "game/layout.h"
#include "game/practice_game.h"
#include "hosts/sim_browser/sim_browser.h"
#include "platform/input.h"
#include "platform/sim/clock.h"
#include "platform/sim/resources.h"
#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "screen/image/bmp_file.h"
#include "screen/image/cx_image.h"
#include "tests/probe/probe_reading.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using game::Screen;
using game::SimBrowser;

constexpr std::uint64_t kSeed = 20261213;

game::Spot Centre(const game::Box& box) {
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

int FirstStripe(const game::GameView& view) {
    for (int slot = 0; slot < 5; ++slot) {
        if (view.stripes[static_cast<std::size_t>(slot)] != game::StripeKind::None) {
            return slot;
        }
    }
    return -1;
}

class ProbeOnBrowserPictures : public ::testing::Test {
protected:
    void SetUp() override {
        desktop.Windows().SetForegroundWindow(browser.Window());
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        std::filesystem::create_directories(folder_, error);
        ASSERT_FALSE(error) << "cannot make " << folder_;
    }

    void Click(game::Spot spot) {
        platform::Rect page;
        ASSERT_TRUE(desktop.Windows().WindowRect(browser.Content(), page));
        desktop.Input().SetCursorPos({page.left + spot.x, page.top + spot.y});
        desktop.Input().SendMouseInput({0, 0, 0, platform::kMouseLeftDown});
        desktop.Input().SendMouseInput({0, 0, 0, platform::kMouseLeftUp});
    }

    // The window's picture as the reader copies it, saved as a BMP file, read by the probe.
    void ExpectProbeReadsTheGame(const std::string& name) {
        ASSERT_TRUE(capture.TakeSnapshot(browser.Window()));
        const std::vector<std::uint8_t> bytes =
            screen::EncodeBmp(screen::CxImage::FromBitmap(capture.Snapshot()));
        const std::string path = (folder_ / (name + ".bmp")).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        probetest::ProbeReading read;
        std::string why;
        ASSERT_TRUE(probetest::RunProbeScreen(TOLVIN_PROBE, path, read, why))
            << name << ": " << why;
        EXPECT_TRUE(probetest::SameReading(read, probetest::ExpectedReading(browser.Game().View())))
            << name << " (" << path << ")";
        ++readings;
    }

    platform::sim::SimClock clock{1000};
    platform::sim::SimDesktop desktop{clock, 1400, 1000};
    SimBrowser browser{desktop, kSeed, SimBrowser::FittedFrame({120, 70})};
    platform::sim::SimResources noTemplates;
    screen::Capture capture{desktop.Windows(), desktop.Screen(), noTemplates};
    int readings = 0;

private:
    const std::filesystem::path folder_ = TOLVIN_PROBE_PICTURES;
};

TEST_F(ProbeOnBrowserPictures, PrintsWhatTheGameHoldsOnEveryScreen) {
    std::set<Screen> seen;
    int gameNumber = 0;
    int spins = 0;
    for (int step = 0; step < 400; ++step) {
        const game::GameView view = browser.Game().View();
        if (view.screen == Screen::Welcome && seen.count(Screen::LevelUp) > 0) {
            break; // round the whole flow once
        }
        seen.insert(view.screen);
        const std::string name =
            std::to_string(step) + "-screen-" + std::to_string(static_cast<int>(view.screen));
        switch (view.screen) {
        case Screen::Welcome:
            ASSERT_NO_FATAL_FAILURE(ExpectProbeReadsTheGame(name));
            Click(Centre(game::kPlayNowButton));
            break;
        case Screen::Room:
            ASSERT_NO_FATAL_FAILURE(ExpectProbeReadsTheGame(name));
            Click(Centre(game::kEnterButton));
            break;
        case Screen::CardShop:
            ASSERT_NO_FATAL_FAILURE(ExpectProbeReadsTheGame(name));
            if (gameNumber == 0 && view.pickedTile < 0) {
                Click(Centre(game::ShopTile(2)));
            } else if (gameNumber == 1 && view.boosterShown && !view.boosterBought) {
                Click(Centre(game::kBoosterTile));
            } else {
                Click(Centre(game::kGoButton));
                ++gameNumber;
                spins = 0;
            }
            break;
        case Screen::Playing: {
            if (view.rolling) {
                clock.Advance(game::PracticeGame::kRollMs);
                break;
            }
            // Every board of the first game; the second game only until its first spin.
            if (gameNumber == 1 || spins == 0) {
                ASSERT_NO_FATAL_FAILURE(ExpectProbeReadsTheGame(name));
            }
            const int cell = game::FirstMarkableCell(view);
            const int stripe = FirstStripe(view);
            if (cell >= 0) {
                Click(Centre(game::CellBox(cell)));
            } else if (stripe >= 0) {
                Click(Centre(game::StripeMarkClickArea(stripe)));
            } else if (view.spinEnabled) {
                Click(Centre(game::kSpinButton));
                ++spins;
            } else {
                clock.Advance(game::PracticeGame::kSymbolLifetimeMs +
                              game::PracticeGame::kEndDelayMs);
            }
            break;
        }
        case Screen::GameOver:
            ASSERT_NO_FATAL_FAILURE(ExpectProbeReadsTheGame(name));
            Click(Centre(game::kNextGameButton));
            break;
        case Screen::BonusWheel:
            if (view.wheelSpinning) {
                clock.Advance(game::PracticeGame::kWheelSpinMs);
                break;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectProbeReadsTheGame(name));
            if (game::WheelButtonShown(view) && !view.wheelDone) {
                Click(Centre(game::kWheelButton));
            } else {
                Click(Centre(game::kWheelPlayButton));
            }
            break;
        case Screen::LevelUp:
            ASSERT_NO_FATAL_FAILURE(ExpectProbeReadsTheGame(name));
            Click(Centre(game::kContinueButton));
            break;
        }
    }
    EXPECT_EQ(seen.size(), 7u) << "the flow did not reach every screen";
    EXPECT_EQ(browser.Game().View().screen, Screen::Welcome);
    EXPECT_GE(gameNumber, 2);
    EXPECT_GT(readings, 20);
}

} // namespace
