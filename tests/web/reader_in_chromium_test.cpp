// The reader of the Linux program against the practice game's page in a real Chromium on a
// private Xvfb display: with the page zoomed to 110 % and 8 pixels too wide and 10 too high, the
// reader takes the window, resets the zoom with Ctrl+0 once the window has been its game window
// for three seconds, recognises the screen, fits the page to the game's size, and its own clicks
// advance the game; on the in-game screen it reads the card and the
// reel exactly as the game holds them, and a move it plays marks the cell.

#include "engine/action_list.h"
#include "engine/card.h"
#include "engine/game_model.h"
#include "hosts/web/page_title.h"
#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/embedded_resources.h"
#include "platform/system_clock.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/loop_state.h"
#include "settings/settings.h"
#include "tests/probe/probe_reading.h"
#include "tests/web/chromium_page_fixture.h"
#include "tolvin_template_bitmaps.h"

#include <chrono>
#include <thread>

namespace {

using webtest::Centre;

constexpr std::uint64_t kSeed = 31337;
constexpr std::uint16_t kVkOemPlus = 0xBB;
// The page zooms a moment after the keys; the reader's cycles run twice a second.
constexpr std::chrono::seconds kZoomTimeout{10};
constexpr std::chrono::seconds kResetTimeout{30};
constexpr std::chrono::milliseconds kCyclePeriod{500};

// The reader with the program's own templates and digits, on the window's X11 services.
struct Reader {
    explicit Reader(webtest::ChromiumGameWindow& window)
        : capture(window.Windows(), window.Screen(), templates),
          mouse(window.Input(), window.Windows(), clock, random),
          screen(window.Windows(), window.Input(), clock, capture, loop, settings, model, mouse) {}

    platform::EmbeddedResources templates{resources::TemplateBitmaps()};
    platform::SystemClock clock;
    screen::Capture capture;
    LoopState loop;
    settings::Settings settings;
    engine::GameModel model;
    input::CrtRandomSource random{5};
    input::MouseAutomation mouse;
    screen::GameScreen screen;
};

std::vector<int> CardNumbers(const engine::CardList& card) {
    std::vector<int> numbers;
    for (const engine::mainType& cell : card) {
        numbers.push_back(cell.number);
    }
    return numbers;
}

class ReaderInChromium : public webtest::ChromiumPageTest {
protected:
    ReaderInChromium()
        : ChromiumPageTest(kSeed, "reader", {game::kContentWidth + 8, game::kContentHeight + 10}) {}

    void SetUp() override {
        ChromiumPageTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            reader_ = std::make_unique<Reader>(*window_);
        }
    }
    void TearDown() override {
        reader_.reset();
        ChromiumPageTest::TearDown();
    }

    // The canvas differs from the native frame: the page is zoomed.
    bool WaitUntilZoomed() {
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(game::kContentWidth) *
                                            game::kContentHeight);
        game_.Render(expected.data());
        const auto deadline = std::chrono::steady_clock::now() + kZoomTimeout;
        std::vector<std::uint32_t> shown;
        while (std::chrono::steady_clock::now() < deadline) {
            if (window_->CaptureContent(shown) && shown != expected) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The title still names the native game's state: what was read was on the screen.
    bool StillSameState() { return window_->Title() == web::PageTitle(game_.View()); }

    // Reads until the reader recognises screen `type`: after a change of screen the search
    // starts around the last anchor and then goes round the regions of the window.
    bool ReadUntilScreen(int type) {
        for (int cycle = 0; cycle < 8; ++cycle) {
            reader_->screen.ReadScreen();
            if (reader_->screen.ScreenType == type) {
                return true;
            }
        }
        return false;
    }

    // The page's size as the window's content child has it.
    platform::Rect PageRect() {
        platform::Rect page;
        for (const platform::WindowHandle child :
             window_->Windows().DescendantWindows(window_->Handle())) {
            if (window_->Windows().ClassName(child) == "Chrome_RenderWidgetHostHWND") {
                window_->Windows().WindowRect(child, page);
                break;
            }
        }
        return page;
    }

    // The native game gets the click that the reader made somewhere in `box`.
    void MirrorClick(const game::Box& box) {
        const game::Spot spot = Centre(box);
        game_.MovePointer(spot.x, spot.y);
        game_.Click(spot.x, spot.y);
    }

    std::unique_ptr<Reader> reader_;
};

TEST_F(ReaderInChromium, ResetsTheZoomReadsTheBoardAndItsClicksPlay) {
    ASSERT_NO_FATAL_FAILURE(ExpectSameState());
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("welcome"));
    ASSERT_TRUE(window_->PressControlAnd(kVkOemPlus));
    ASSERT_TRUE(WaitUntilZoomed()) << "Ctrl+plus did not zoom the page";
    ASSERT_NO_FATAL_FAILURE(SaveOnly("zoomed"));
    ASSERT_EQ(PageRect().Width(), game::kContentWidth + 8);
    ASSERT_EQ(PageRect().Height(), game::kContentHeight + 10);

    // Reader cycles as the play loop runs them, until the zoom is reset and the screen found.
    screen::GameScreen& reader = reader_->screen;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point resetSeen{};
    bool located = false;
    while (!located && std::chrono::steady_clock::now() - start < kResetTimeout) {
        reader.ReadScreen();
        if (!reader.ZoomResetPending && resetSeen == std::chrono::steady_clock::time_point{}) {
            resetSeen = std::chrono::steady_clock::now();
        }
        located = !reader.ZoomResetPending && reader.ScreenType == 1;
        std::this_thread::sleep_for(kCyclePeriod);
    }
    ASSERT_TRUE(located) << "zoom reset pending " << reader.ZoomResetPending << ", screen "
                         << reader.ScreenType;
    EXPECT_EQ(reader.GameWindow, window_->Handle());
    EXPECT_GE(resetSeen - start, std::chrono::milliseconds(3000));
    EXPECT_EQ(reader.ScreenStatus[1], 'X') << std::string(reader.ScreenStatus.data(), 14);
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("welcome-zoom-reset"));

    // The cycles after the reset, having seen the home icon at the window's edge, fit the page
    // to the game: the height first, then the width.
    for (int cycle = 0; cycle < 10 && (PageRect().Height() != game::kContentHeight ||
                                       PageRect().Width() != game::kContentWidth);
         ++cycle) {
        reader.ReadScreen();
        std::this_thread::sleep_for(kCyclePeriod);
    }
    EXPECT_TRUE(reader.HomeIconSeen);
    EXPECT_EQ(PageRect().Width(), game::kContentWidth);
    EXPECT_EQ(PageRect().Height(), game::kContentHeight);
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("welcome-fitted"));

    // The reader's click on ENTER takes the page to the card shop. (PLAY NOW is clicked here;
    // that the reader's rectangle for it lies on the button is shown on the simulated desktop.)
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kPlayNowButton), "room"));
    ASSERT_TRUE(ReadUntilScreen(2)) << "the room was not recognised";
    reader_->loop.AutoPlayOn = true;
    reader.ExecuteActions({2});
    MirrorClick(game::kEnterButton);
    ASSERT_EQ(game_.CurrentScreen(), game::Screen::CardShop);
    ASSERT_NO_FATAL_FAILURE(ExpectSameState());
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("card-shop"));

    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::ShopTile(1)), "card-picked"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kGoButton), "game"));
    ASSERT_TRUE(ReadUntilScreen(4)) << "the in-game screen was not recognised";
    EXPECT_EQ(CardNumbers(reader_->model.Card), probetest::ExpectedReading(game_.View()).card);

    // Spins until a symbol can mark a cell, read while the symbols are still on the reel.
    bool marked = false;
    while (!marked && game_.View().spinEnabled) {
        ASSERT_NO_FATAL_FAILURE(Click(Centre(game::kSpinButton)));
        game_.Advance(game::PracticeGame::kRollMs);
        ASSERT_NO_FATAL_FAILURE(ExpectSameState());
        reader.ReadScreen();
        const probetest::ProbeReading expected = probetest::ExpectedReading(game_.View());
        const int cell = game::FirstMarkableCell(game_.View());
        if (!StillSameState() || cell < 0) {
            // The symbols vanished before the reading, or none of them marks a cell.
            game_.Advance(game::PracticeGame::kSymbolLifetimeMs);
            ASSERT_NO_FATAL_FAILURE(ExpectSameState());
            continue;
        }
        ASSERT_EQ(reader.ScreenStatus[10], 'X');
        EXPECT_EQ(CardNumbers(reader_->model.Card), expected.card);
        EXPECT_EQ(reader_->model.Reel, expected.reel);
        ASSERT_EQ(reader_->model.Card.size(), 25u);

        // The reader plays the move on the cell's click point.
        reader_->model.MovePoints.Set(0,
                                      reader_->model.Card[static_cast<std::size_t>(cell)].Point());
        reader.ExecuteActions({engine::PlayMovePoints});
        MirrorClick(game::CellBox(cell));
        ASSERT_NO_FATAL_FAILURE(ExpectSameState());
        reader.ReadScreen();
        EXPECT_EQ(reader_->model.Card[static_cast<std::size_t>(cell)].number, 0);
        EXPECT_EQ(CardNumbers(reader_->model.Card), probetest::ExpectedReading(game_.View()).card);
        marked = true;
    }
    EXPECT_TRUE(marked) << "no spin of the game offered a cell to mark";
    ASSERT_NO_FATAL_FAILURE(SaveOnly("after-the-readers-move"));
    EXPECT_TRUE(chromium_->Running()) << "Chromium ended during the game";
}

} // namespace
