// The practice game's web page in a real Chromium on a private Xvfb display with openbox: the
// canvas that Chromium draws equals, pixel for pixel, the frame that the game renders natively
// for the same seed and the same clicks, on every screen of two whole games played with XTest
// clicks. Each screen as Chromium drew it is saved as a PNG file for a person to look at.

#include "game/layout.h"
#include "game/practice_game.h"
#include "tests/web/chromium_game_window.h"
#include "tests/web/chromium_process.h"
#include "tests/web/png_file.h"
#include "tests/x11/x11_test_display.h"
#include "web/page_title.h"

#include <algorithm>
#include <filesystem>
#include <thread>
#include <unistd.h>

// The display helpers bring in Xlib, whose None macro would hide StripeKind::None; nothing here
// uses Xlib itself.
#undef None

namespace {

constexpr std::uint64_t kSeed = 20261213;
// A fresh profile's first start is slow on a loaded machine.
constexpr std::chrono::seconds kStartTimeout{60};
constexpr std::chrono::seconds kStateTimeout{15};
constexpr std::chrono::seconds kFrameTimeout{5};
constexpr std::size_t kFramePixels =
    static_cast<std::size_t>(game::kContentWidth) * static_cast<std::size_t>(game::kContentHeight);

game::Spot Centre(const game::Box& box) {
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// An unmarked cell that a symbol on the reel may mark, or -1.
int MarkableCell(const game::GameView& view) {
    if (view.rolling) {
        return -1;
    }
    for (int index = 0; index < 25; ++index) {
        if (view.card.marked[static_cast<std::size_t>(index)]) {
            continue;
        }
        const game::ReelSymbol& own = view.reel[static_cast<std::size_t>(index % 5)];
        const bool byOwnSlot = (own.kind == game::SymbolKind::Number &&
                                own.number == view.card.numbers[static_cast<std::size_t>(index)]) ||
                               own.kind == game::SymbolKind::Joker;
        const bool bySuperJoker =
            std::any_of(view.reel.begin(), view.reel.end(), [](const game::ReelSymbol& symbol) {
                return symbol.kind == game::SymbolKind::SuperJoker;
            });
        if (byOwnSlot || bySuperJoker) {
            return index;
        }
    }
    return -1;
}

class PracticePageInChromium : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path page = TOLVIN_WEB_PAGE;
        if (page.empty() || !std::filesystem::exists(page)) {
            GTEST_SKIP() << "the web page is not built (it needs clang-14 and the wasm32 "
                            "libraries)";
        }
        if (access(webtest::ChromiumBinary().c_str(), X_OK) != 0) {
            GTEST_SKIP() << webtest::ChromiumBinary() << " is not installed";
        }
        std::string why;
        display_ = x11test::PrivateDisplay::Start(true, why);
        if (display_ == nullptr) {
            GTEST_SKIP() << why;
        }
        std::error_code error;
        std::filesystem::remove_all(shots_, error);
        std::filesystem::create_directories(shots_, error);
        ASSERT_FALSE(error) << "cannot make " << shots_;

        const std::string url = "file://" + page.string() + "?seed=" + std::to_string(kSeed);
        chromium_ = webtest::ChromiumProcess::Start(url, display_->Name(), scratch_, why);
        ASSERT_NE(chromium_, nullptr) << why;
        window_ = webtest::ChromiumGameWindow::Find(
            display_->Name(), kStartTimeout, [this] { return chromium_->Running(); }, why);
        ASSERT_NE(window_, nullptr) << why << " (see " << (scratch_ / "chromium.log") << ")";
    }

    void TearDown() override {
        window_.reset();
        chromium_.reset();
        display_.reset();
    }

    // The same click on the page, through XTest, and on the native game.
    void Click(game::Spot spot) {
        ASSERT_TRUE(window_->Click(spot.x, spot.y)) << "XTest click failed";
        game_.MovePointer(spot.x, spot.y);
        game_.Click(spot.x, spot.y);
    }

    void Hover(game::Spot spot) {
        ASSERT_TRUE(window_->MovePointer(spot.x, spot.y)) << "XTest motion failed";
        game_.MovePointer(spot.x, spot.y);
    }

    // Waits until the page's title tells the state that the native game is in.
    void ExpectSameState() {
        const std::string expected = web::PageTitle(game_.View());
        std::string shown;
        ASSERT_TRUE(window_->WaitForTitle(expected, kStateTimeout, shown))
            << "expected the page in \"" << expected << "\", its title is \"" << shown << "\"";
    }

    // Waits until the canvas on the screen equals the native frame and saves what Chromium
    // drew as <number>-<name>.png; on a difference also <number>-<name>-expected.png.
    void ExpectSameFrame(const std::string& name) {
        std::vector<std::uint32_t> expected(kFramePixels);
        game_.Render(expected.data());
        std::vector<std::uint32_t> shown;
        const auto deadline = std::chrono::steady_clock::now() + kFrameTimeout;
        bool same = false;
        while (!same && std::chrono::steady_clock::now() < deadline) {
            ASSERT_TRUE(window_->CaptureContent(shown)) << "capture failed";
            same = shown == expected;
            if (!same) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        const std::string stem = NextShot(name);
        EXPECT_TRUE(
            webtest::WritePng(stem + ".png", game::kContentWidth, game::kContentHeight, shown));
        if (same) {
            return;
        }
        webtest::WritePng(stem + "-expected.png", game::kContentWidth, game::kContentHeight,
                          expected);
        std::size_t differing = 0;
        std::size_t first = kFramePixels;
        for (std::size_t i = 0; i < kFramePixels; ++i) {
            if (shown[i] != expected[i]) {
                ++differing;
                first = std::min(first, i);
            }
        }
        const int columns = game::kContentWidth;
        FAIL() << name << ": " << differing
               << " pixels differ from the native frame, the first at (" << first % columns << ", "
               << first / columns << "): shown " << std::hex << shown[first] << ", expected "
               << expected[first] << "; see " << stem << ".png";
    }

    void ClickAndExpect(game::Spot spot, const std::string& frameName) {
        ASSERT_NO_FATAL_FAILURE(Click(spot));
        ASSERT_NO_FATAL_FAILURE(ExpectSameState());
        ASSERT_NO_FATAL_FAILURE(ExpectSameFrame(frameName));
    }

    // Plays the game on screen 4 to its end: marks every cell a symbol allows, turns the first
    // stripe mark into a spin, spins while spins are left, then lets the last symbols vanish.
    // Frames are compared only while the reel is idle, as the countdown bar under the symbols
    // moves with the clock: the card after the third spin, the first stripe mark. The reel's
    // first symbols are saved as a picture only.
    void PlayOutGame(const std::string& label) {
        int spins = 0;
        bool cardShown = false;
        bool stripeUsed = false;
        while (game_.CurrentScreen() == game::Screen::Playing) {
            const game::GameView& view = game_.View();
            const int cell = MarkableCell(view);
            if (cell >= 0) {
                ASSERT_NO_FATAL_FAILURE(Click(Centre(game::CellBox(cell))));
                ASSERT_NO_FATAL_FAILURE(ExpectSameState());
                continue;
            }
            const bool stripeOffered = !stripeUsed && view.stripes[0] != game::StripeKind::None;
            if ((spins == 3 && !cardShown) || stripeOffered) {
                ASSERT_NO_FATAL_FAILURE(LetSymbolsVanish());
                if (spins == 3 && !cardShown) {
                    cardShown = true;
                    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame(label + "-card-marked"));
                }
                if (stripeOffered) {
                    stripeUsed = true;
                    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame(label + "-stripe-mark"));
                    ASSERT_NO_FATAL_FAILURE(Click(Centre(game::StripeMarkClickArea(0))));
                    ASSERT_NO_FATAL_FAILURE(ExpectSameState());
                }
                continue;
            }
            if (view.spinEnabled) {
                ASSERT_NO_FATAL_FAILURE(Click(Centre(game::kSpinButton)));
                game_.Advance(game::PracticeGame::kRollMs);
                ASSERT_NO_FATAL_FAILURE(ExpectSameState());
                if (++spins == 1) {
                    SaveOnly(label + "-reel");
                }
                continue;
            }
            game_.Advance(game::PracticeGame::kSymbolLifetimeMs + game::PracticeGame::kEndDelayMs);
            ASSERT_NO_FATAL_FAILURE(ExpectSameState());
        }
    }

    // Waits for the symbols left on the reel to vanish. The native game's clock stands where
    // the reel stopped: the last spin's roll is the last time it was moved on.
    void LetSymbolsVanish() {
        if (!game::ReelEmpty(game_.View())) {
            game_.Advance(game::PracticeGame::kSymbolLifetimeMs);
            ASSERT_NO_FATAL_FAILURE(ExpectSameState());
        }
    }

    void SaveOnly(const std::string& name) {
        std::vector<std::uint32_t> shown;
        ASSERT_TRUE(window_->CaptureContent(shown));
        EXPECT_TRUE(webtest::WritePng(NextShot(name) + ".png", game::kContentWidth,
                                      game::kContentHeight, shown));
    }

    // The path, without extension, of the next screenshot: numbered in the order taken.
    std::string NextShot(const std::string& name) {
        const std::string number = std::to_string(++shotCount_);
        return (shots_ / (std::string(number.size() < 2 ? 1 : 0, '0') + number + "-" + name))
            .string();
    }

    const std::filesystem::path scratch_ = TOLVIN_WEB_CHECK_DIR;
    const std::filesystem::path shots_ = scratch_ / "screenshots";
    std::unique_ptr<x11test::PrivateDisplay> display_;
    std::unique_ptr<webtest::ChromiumProcess> chromium_;
    std::unique_ptr<webtest::ChromiumGameWindow> window_;
    game::PracticeGame game_{kSeed};
    int shotCount_ = 0;
};

TEST_F(PracticePageInChromium, CanvasEqualsTheNativeFrameOnEveryScreen) {
    // The whole window once, with openbox's frame, as a user sees it.
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_NO_FATAL_FAILURE(ExpectSameState());
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("welcome"));
    ASSERT_TRUE(window_->CaptureWindow(width, height, pixels));
    EXPECT_TRUE(webtest::WritePng((shots_ / "window.png").string(), width, height, pixels));

    // Game 1: welcome, room, shop with a card picked, the game, game over, the bonus wheel.
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kPlayNowButton), "room"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kEnterButton), "card-shop"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::ShopTile(2)), "card-picked"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kGoButton), "game-1"));
    ASSERT_NO_FATAL_FAILURE(PlayOutGame("game-1"));
    ASSERT_EQ(game_.CurrentScreen(), game::Screen::GameOver);
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("game-1-over"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kNextGameButton), "bonus-wheel"));
    ASSERT_EQ(game_.CurrentScreen(), game::Screen::BonusWheel);
    ASSERT_NO_FATAL_FAILURE(Hover(Centre(game::kWheelHoverArea)));
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("bonus-wheel-tooltip"));
    ASSERT_TRUE(game::WheelButtonShown(game_.View()));
    ASSERT_NO_FATAL_FAILURE(Click(Centre(game::kWheelButton)));
    game_.Advance(game::PracticeGame::kWheelSpinMs);
    ASSERT_NO_FATAL_FAILURE(ExpectSameState());
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("bonus-wheel-paid"));

    // Game 2: the shop again with the booster bought, the game, game over, level up, and round
    // to the welcome screen and the other room.
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kWheelPlayButton), "card-shop-again"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kBoosterTile), "booster-bought"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kGoButton), "game-2"));
    ASSERT_NO_FATAL_FAILURE(PlayOutGame("game-2"));
    ASSERT_EQ(game_.CurrentScreen(), game::Screen::GameOver);
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("game-2-over"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kNextGameButton), "level-up"));
    ASSERT_EQ(game_.CurrentScreen(), game::Screen::LevelUp);
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kContinueButton), "welcome-again"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kPlayNowButton), "room-lagoon"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kEnterButton), "card-shop-lagoon"));
    EXPECT_TRUE(chromium_->Running()) << "Chromium ended during the games";
}

} // namespace
