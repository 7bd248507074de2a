// The Windows program's game-screen reader on the real desktop (wine in CI), reading the practice
// game's Windows host: it takes the host's window, resets the host's zoom, recognises its
// screens, reads card and reel exactly as the game run here holds them, and its clicks play the
// game. The host's clock is the real one, so the game run here is moved on by the game's own
// times and the host is compared with it only while its reel is idle.
#include "engine/action_list.h"
#include "engine/card.h"
#include "engine/game_model.h"
#include "engine/move_points.h"
#include "game/game_view.h"
#include "game/layout.h"
#include "game/practice_game.h"
#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/clock.h"
#include "platform/system_clock.h"
#include "platform/types.h"
#include "platform/win32/resources.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/loop_state.h"
#include "settings/settings.h"
#include "tests/screen/expected_board.h"
#include "tests/win32/practice_host_fixture.h"
#include "tests/win32/test_window_process.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using game::PracticeGame;
using platform::Point;
using platform::Rect;
using win32test::WaitUntil;

using screen::testing::ExpectedCard;
using screen::testing::ExpectedReel;

namespace {

constexpr int kVkOemPlus = 0xBB;
// The reader resets the zoom of a window this long after taking it.
constexpr std::uint32_t kZoomResetDelayMs = 3000;
// Reading cycles go on this long at most for a change that the host shows at once; wine on a
// busy machine is slow.
constexpr std::chrono::seconds kReadTimeout{30};
// After the host has taken a spin, the time it may still need to show the stopped reel.
constexpr std::uint32_t kPaintAllowanceMs = 400;
// A move is clicked only while the host's symbols still have this long to live.
constexpr std::uint32_t kClickAllowanceMs = 1500;
constexpr int kMostSpins = 8;

// The reader as the Windows program puts it together, on the real desktop with the real clock
// and the template pictures from the executable's BITMAP resources.
struct WindowsReader {
    WindowsReader(platform::WindowSystem& windows, platform::ScreenCapture& screenCapture,
                  platform::Input& keysAndMouse)
        : capture(windows, screenCapture, resources), mouse(keysAndMouse, windows, clock, random),
          screen(windows, keysAndMouse, clock, capture, loop, settings, model, mouse) {}

    platform::win32::Win32Resources resources;
    platform::SystemClock clock;
    input::CrtRandomSource random{7};
    LoopState loop;
    settings::Settings settings;
    engine::GameModel model;
    screen::Capture capture;
    input::MouseAutomation mouse;
    screen::GameScreen screen;
};

std::vector<std::int32_t> CardNumbers(const engine::CardList& card) {
    std::vector<std::int32_t> numbers;
    for (const engine::mainType& cell : card) {
        numbers.push_back(cell.number);
    }
    return numbers;
}

template <typename T> std::string Listed(const std::vector<T>& values) {
    std::string text;
    for (const T value : values) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(value);
    }
    return text;
}

class ReaderOnPracticeHostTest : public win32test::PracticeHostFixture {
protected:
    // Reading cycles, a short real pause between them as the play loop's timer makes them,
    // until `done` holds after one.
    bool ReadUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = kReadTimeout) {
        return WaitUntil(
            [&] {
                reader.screen.ReadScreen();
                return done();
            },
            timeout);
    }

    bool TitleSaysZoom(int zoom) const {
        return host.Title().find(" - zoom " + std::to_string(zoom) + " - ") != std::string::npos;
    }

    // A point of the game's content in the coordinates of the host's window.
    Point InWindow(game::Spot spot) {
        const Point origin = ContentOrigin();
        return {origin.x + spot.x, origin.y + spot.y};
    }
    static game::Spot Centre(game::Box box) {
        return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    // Whether the window rectangle lies wholly on the box of the game's content.
    bool OnBox(const Rect& rect, game::Box box) {
        const Point origin = ContentOrigin();
        return box.Contains(rect.left - origin.x, rect.top - origin.y) &&
               box.Contains(rect.right - origin.x, rect.bottom - origin.y);
    }

    WindowsReader reader{windows, capture, input};
};

} // namespace

TEST_F(ReaderOnPracticeHostTest, TakesTheHostResetsItsZoomAfterThreeSecondsAndKnowsTheWelcome) {
    ASSERT_TRUE(ShowsTheNativeGame());
    ControlAnd(kVkOemPlus);
    ASSERT_TRUE(ShowsTheNativeGame(110));
    const platform::Bitmap zoomed = CapturePage();
    EXPECT_TRUE(zoomed.pixels != Expected().pixels) << "the page still shows 100 %";

    // Named as the program's own window, the host is never taken for the game, even in front.
    WindowsReader ownWindow{windows, capture, input};
    ownWindow.loop.MainWindowHandle = host.Window();
    for (int cycle = 0; cycle < 6; ++cycle) {
        ownWindow.screen.ReadScreen();
        EXPECT_NE(ownWindow.screen.GameWindow, host.Window()) << "cycle " << cycle;
    }

    // The reader takes the host and leaves its zoom alone for three seconds, then sends Ctrl+0
    // while the host is in front; the page comes back to 100 % and shows the welcome screen.
    bool tookAnother = false;
    bool resetEarly = false;
    const bool reset = ReadUntil([&] {
        const std::uint32_t now = reader.clock.TickCount();
        tookAnother = tookAnother || reader.screen.GameWindow != host.Window();
        const bool early =
            platform::TicksSince(now, reader.screen.WindowChangeTime) < kZoomResetDelayMs;
        const bool atDefault = TitleSaysZoom(100);
        resetEarly = resetEarly || (early && (atDefault || !reader.screen.ZoomResetPending));
        return atDefault;
    });
    ASSERT_TRUE(reset) << host.Title();
    EXPECT_FALSE(tookAnother);
    EXPECT_FALSE(resetEarly);
    EXPECT_FALSE(reader.screen.ZoomResetPending);
    ASSERT_TRUE(ShowsTheNativeGame());

    ASSERT_TRUE(ReadUntil([&] { return reader.screen.ScreenType == 1; }));
    EXPECT_EQ(reader.screen.ScreenStatus, ".X............");
    EXPECT_EQ(reader.screen.GameWindow, host.Window());
    EXPECT_EQ(reader.screen.GameOrigin, InWindow(game::kWelcomeAnchor));
    EXPECT_TRUE(reader.screen.IsGameForeground());
    EXPECT_TRUE(reader.model.Card.empty());
    SaveScreenshot("reader_host_welcome");
}

TEST_F(ReaderOnPracticeHostTest, ReadsCardAndReelAsTheGameHoldsThemAndItsClicksPlayIt) {
    ASSERT_TRUE(ShowsTheNativeGame());
    reader.loop.AutoPlayOn = true;
    // Welcome screen recognised and the zoom reset done, so that no keys come later.
    ASSERT_TRUE(ReadUntil(
        [&] { return reader.screen.ScreenType == 1 && !reader.screen.ZoomResetPending; }));
    ASSERT_EQ(reader.screen.ScreenStatus[1], 'X');

    Click(game::kPlayNowButton);
    ASSERT_EQ(native.CurrentScreen(), game::Screen::Room);
    ASSERT_TRUE(ShowsTheNativeGame());

    // The reader presses ENTER (element 2) itself; its rectangle lies on the button, so the
    // game run here takes the same click at the button's centre.
    ASSERT_TRUE(ReadUntil([&] { return reader.screen.ScreenType == 2; }));
    EXPECT_EQ(reader.screen.ScreenStatus, "..X...........");
    ASSERT_TRUE(OnBox(reader.screen.ElementRects[2], game::kEnterButton));
    reader.screen.ExecuteActions({2});
    ASSERT_TRUE(host.Sync());
    native.Click(Centre(game::kEnterButton).x, Centre(game::kEnterButton).y);
    ASSERT_EQ(native.CurrentScreen(), game::Screen::CardShop);
    ASSERT_TRUE(ShowsTheNativeGame());

    Click(game::ShopTile(1));
    Click(game::kGoButton);
    ASSERT_EQ(native.CurrentScreen(), game::Screen::Playing);
    ASSERT_TRUE(ShowsTheNativeGame());

    // The in-game screen: the card as dealt, an empty reel, the spin control.
    ASSERT_TRUE(ReadUntil([&] { return reader.screen.ScreenType == 4; }));
    EXPECT_EQ(reader.screen.ScreenStatus, "..........X...");
    EXPECT_EQ(reader.screen.GameOrigin, InWindow(game::kPlayAnchor));
    EXPECT_EQ(CardNumbers(reader.model.Card), ExpectedCard(native.View()));
    EXPECT_EQ(reader.model.Reel, ExpectedReel(native.View()));
    ASSERT_EQ(reader.model.Card.size(), static_cast<std::size_t>(engine::CardCellCount));
    for (int cell = 0; cell < engine::CardCellCount; ++cell) {
        const engine::CellPoint point = reader.model.Card[static_cast<std::size_t>(cell)].Point();
        EXPECT_TRUE(OnBox({point.x, point.y, point.x, point.y}, game::CellBox(cell))) << cell;
    }

    // Spin until a symbol allows a mark. The host's reel stops kRollMs after it took the spin
    // and its symbols vanish kSymbolLifetimeMs later, by its own clock; a reading counts when it
    // was made wholly in that time. Wine on a busy machine may miss it: then spin again.
    std::optional<int> marked;
    bool readOnce = false;
    for (int spin = 0; spin < kMostSpins && !marked; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin + 1));
        const std::string before = host.Title();
        const std::uint32_t spunAt = reader.clock.TickCount();
        Click(game::kSpinButton);
        native.Advance(PracticeGame::kRollMs);
        ASSERT_TRUE(WaitUntil([&] { return host.Title() != before; }, kReadTimeout))
            << "the spin was not taken";
        const std::uint32_t takenBy = reader.clock.TickCount();
        const auto since = [&](std::uint32_t start) {
            return platform::TicksSince(reader.clock.TickCount(), start);
        };
        const std::vector<std::int32_t> card = ExpectedCard(native.View());
        const engine::ReelList reel = ExpectedReel(native.View());

        bool counted = false;
        bool same = false;
        int readings = 0;
        while (!same && since(spunAt) < PracticeGame::kRollMs + PracticeGame::kSymbolLifetimeMs) {
            const bool stopped = since(takenBy) >= PracticeGame::kRollMs + kPaintAllowanceMs;
            reader.screen.ReadScreen();
            ++readings;
            if (stopped &&
                since(spunAt) < PracticeGame::kRollMs + PracticeGame::kSymbolLifetimeMs) {
                // A reading that did not find the in-game screen leaves card and reel as they
                // were: it counts as wrong.
                counted = true;
                same = reader.screen.ScreenType == 4 && reader.model.Reel == reel &&
                       CardNumbers(reader.model.Card) == card;
            }
            reader.clock.Sleep(20);
        }
        // For a person looking at a slow run.
        std::cout << "spin " << spin + 1 << ": " << readings << " readings, the last done "
                  << since(spunAt) << " ms after the click\n";
        if (!counted) {
            continue;
        }
        readOnce = true;
        ASSERT_TRUE(same) << "screen " << reader.screen.ScreenType << ", reel "
                          << Listed(reader.model.Reel) << ", expected " << Listed(reel) << "; card "
                          << Listed(CardNumbers(reader.model.Card)) << ", expected "
                          << Listed(card);
        EXPECT_EQ(reader.screen.ScreenStatus[10], 'X');
        if (spin == 0) {
            SaveScreenshot("reader_host_reel");
        }

        const int cell = game::FirstMarkableCell(native.View());
        if (cell < 0 || since(spunAt) + kClickAllowanceMs >=
                            PracticeGame::kRollMs + PracticeGame::kSymbolLifetimeMs) {
            continue;
        }
        // The engine's move: the cell's centre; the reader clicks within 3 pixels of it.
        const game::Spot centre = Centre(game::CellBox(cell));
        const Point point = InWindow(centre);
        engine::ResetMovePoints(reader.model.MovePoints);
        reader.model.MovePoints.Set(0, {point.x, point.y});
        reader.screen.ExecuteActions({engine::PlayMovePoints});
        EXPECT_FALSE(reader.model.MovePoints.HasFirstPoint());
        ASSERT_TRUE(host.Sync());
        native.Click(centre.x, centre.y);
        ASSERT_TRUE(native.View().card.marked[static_cast<std::size_t>(cell)]);
        marked = cell;
    }
    ASSERT_TRUE(readOnce) << "no reading was made while the host showed its symbols";
    ASSERT_TRUE(marked) << "no spin left a cell to mark in time";

    // Once the symbols have vanished on both, the host shows the game run here exactly, and
    // the next reading has the cell marked.
    native.Advance(PracticeGame::kSymbolLifetimeMs);
    ASSERT_TRUE(WaitUntil([&] { return host.Title() == ExpectedTitle(); }, kReadTimeout))
        << host.Title() << ", expected " << ExpectedTitle();
    ASSERT_TRUE(ShowsTheNativeGame());
    reader.screen.ReadScreen();
    ASSERT_EQ(reader.screen.ScreenType, 4);
    EXPECT_EQ(reader.model.Card[static_cast<std::size_t>(*marked)].number, 0);
    EXPECT_EQ(CardNumbers(reader.model.Card), ExpectedCard(native.View()));
    EXPECT_EQ(reader.model.Reel, ExpectedReel(native.View()));
    SaveScreenshot("reader_host_marked");
}
