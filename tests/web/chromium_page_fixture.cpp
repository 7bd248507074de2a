/*
 * Runs one game twice, in Chromium and natively from the same seed, and checks that both stay in
 * step. SetUp starts the display, the browser and the window lookup in that order, each needing
 * the one before. Click and Hover act on the page first and then on the native game;
 * ExpectSameState compares through the page's title, ExpectSameFrame through the canvas pixels.
 * The probe checks pass a picture of the window to a separate program and compare its reading with
 * the native game.
 */
#include "tests/web/chromium_page_fixture.h"

#include "hosts/web/page_title.h"
#include "platform/sim/resources.h"
#include "screen/capture.h"
#include "screen/image/bmp_file.h"
#include "screen/image/cx_image.h"
#include "tests/probe/probe_reading.h"
#include "tests/web/png_file.h"

#include <algorithm>
#include <fstream>
#include <thread>
#include <unistd.h>

#undef None

namespace webtest {

namespace {

constexpr std::size_t kFramePixels =
    static_cast<std::size_t>(game::kContentWidth) * static_cast<std::size_t>(game::kContentHeight);

} // namespace

// The native game and the page's URL must get the same seed, or the two would differ from the
// start. shots_ is built from scratch_, which the class declares first.
ChromiumPageTest::ChromiumPageTest(std::uint64_t seed, std::string scratchName, game::Spot pageSize)
    : scratch_(std::filesystem::path(TOLVIN_WEB_CHECK_DIR) / scratchName),
      shots_(scratch_ / "screenshots"), game_(seed), seed_(seed), pageSize_(pageSize) {}

void ChromiumPageTest::SetUp() {
    const std::filesystem::path page = TOLVIN_WEB_PAGE;
    // A missing page, browser or display skips the test; once these are there, a failure to start
    // counts as a test failure.
    if (page.empty() || !std::filesystem::exists(page)) {
        GTEST_SKIP() << "the web page is not built (it needs clang-14 and the wasm32 libraries)";
    }
    if (access(ChromiumBinary().c_str(), X_OK) != 0) {
        GTEST_SKIP() << ChromiumBinary() << " is not installed";
    }
    std::string why;
    display_ = x11test::PrivateDisplay::Start(true, why);
    if (display_ == nullptr) {
        GTEST_SKIP() << why;
    }
    std::error_code error;
    // Screenshots of an earlier run go first, since the numbering starts again at 1 for each test.
    std::filesystem::remove_all(shots_, error);
    std::filesystem::create_directories(shots_, error);
    ASSERT_FALSE(error) << "cannot make " << shots_;

    const std::string url = "file://" + page.string() + "?seed=" + std::to_string(seed_);
    chromium_ =
        ChromiumProcess::Start(url, display_->Name(), scratch_, why, pageSize_.x, pageSize_.y);
    ASSERT_NE(chromium_, nullptr) << why;
    // Passing Running() ends the wait as soon as Chromium exits, instead of after the full 60
    // seconds.
    window_ = ChromiumGameWindow::Find(
        display_->Name(), kStartTimeout, [this] { return chromium_->Running(); }, why);
    ASSERT_NE(window_, nullptr) << why << " (see " << (scratch_ / "chromium.log") << ")";
}

void ChromiumPageTest::TearDown() {
    // The reverse of the start order: the window's X11 connection closes while its display still
    // runs, and the browser ends before the display it draws on. After a skipped SetUp some
    // pointers are null, which reset() accepts.
    window_.reset();
    chromium_.reset();
    display_.reset();
}

void ChromiumPageTest::Click(game::Spot spot) {
    // A failed assertion returns here, so the native game does not advance when the page got no
    // click. The native move mirrors the motion that the window's Click sends before the button.
    ASSERT_TRUE(window_->Click(spot.x, spot.y)) << "XTest click failed";
    game_.MovePointer(spot.x, spot.y);
    game_.Click(spot.x, spot.y);
}

void ChromiumPageTest::Hover(game::Spot spot) {
    ASSERT_TRUE(window_->MovePointer(spot.x, spot.y)) << "XTest motion failed";
    game_.MovePointer(spot.x, spot.y);
}

void ChromiumPageTest::ExpectSameState() {
    const std::string expected = web::PageTitle(game_.View());
    std::string shown;
    ASSERT_TRUE(window_->WaitForTitle(expected, kStateTimeout, shown))
        << "expected the page in \"" << expected << "\", its title is \"" << shown << "\"";
}

void ChromiumPageTest::ExpectSameFrame(const std::string& name) {
    std::vector<std::uint32_t> expected(kFramePixels);
    // The native frame is rendered once, as the native game stands still during the wait; only the
    // screen is read again.
    game_.Render(expected.data());
    std::vector<std::uint32_t> shown;
    const auto deadline = std::chrono::steady_clock::now() + kFrameTimeout;
    bool same = false;
    // The browser may paint later than it changes the title, so a differing capture is retried
    // until the deadline.
    while (!same && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(window_->CaptureContent(shown)) << "capture failed";
        same = shown == expected;
        if (!same) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Taken once, so that all pictures of this check share one number. `shown` holds the last
    // capture, matching or not.
    const std::string stem = NextShot(name);
    EXPECT_TRUE(WritePng(stem + ".png", game::kContentWidth, game::kContentHeight, shown));
    if (same) {
        ExpectProbeReads(name, stem + ".bmp");
        return;
    }
    WritePng(stem + "-expected.png", game::kContentWidth, game::kContentHeight, expected);
    std::size_t differing = 0;
    // Starts above every index, so that std::min takes the first difference found.
    std::size_t first = kFramePixels;
    for (std::size_t i = 0; i < kFramePixels; ++i) {
        if (shown[i] != expected[i]) {
            ++differing;
            first = std::min(first, i);
        }
    }
    const int columns = game::kContentWidth;
    // Turns the index into a point: with 848 columns, index 1700 is column 4 of row 2.
    FAIL() << name << ": " << differing << " pixels differ from the native frame, the first at ("
           << first % columns << ", " << first / columns << "): shown " << std::hex << shown[first]
           << ", expected " << expected[first] << "; see " << stem << ".png";
}

void ChromiumPageTest::ExpectProbeReadsTheGame(const std::string& name) {
    ExpectProbeReads(name, NextShot(name) + ".bmp");
}

void ChromiumPageTest::ExpectProbeReads(const std::string& name, const std::string& path) {
    platform::sim::SimResources noTemplates;
    // Copies the window through screen::Capture rather than CaptureContent, so the picture covers
    // the window as the reader sees it. Only a snapshot is taken, so the resources can stay empty.
    screen::Capture capture(window_->Windows(), window_->Screen(), noTemplates);
    ASSERT_TRUE(capture.TakeSnapshot(window_->Handle())) << "cannot copy the window";
    const std::vector<std::uint8_t> bytes =
        screen::EncodeBmp(screen::CxImage::FromBitmap(capture.Snapshot()));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the probe opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    probetest::ProbeReading read;
    std::string why;
    ASSERT_TRUE(probetest::RunProbeScreen(TOLVIN_PROBE, path, read, why)) << name << ": " << why;
    EXPECT_TRUE(probetest::SameReading(read, probetest::ExpectedReading(game_.View())))
        << name << " (" << path << ")";
}

void ChromiumPageTest::ClickAndExpect(game::Spot spot, const std::string& frameName) {
    // A fatal assertion leaves only the function it stands in; the wrapper stops this one too. The
    // state comes before the frame, because pixels are worth comparing only once both games agree.
    ASSERT_NO_FATAL_FAILURE(Click(spot));
    ASSERT_NO_FATAL_FAILURE(ExpectSameState());
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame(frameName));
}

void ChromiumPageTest::SaveOnly(const std::string& name) {
    std::vector<std::uint32_t> shown;
    ASSERT_TRUE(window_->CaptureContent(shown));
    EXPECT_TRUE(
        WritePng(NextShot(name) + ".png", game::kContentWidth, game::kContentHeight, shown));
}

std::string ChromiumPageTest::NextShot(const std::string& name) {
    // Pads to two digits, so 7 gives "07-name" and 12 gives "12-name", and names sort in the order
    // taken up to 99. Each call uses up a number.
    const std::string number = std::to_string(++shotCount_);
    return (shots_ / (std::string(number.size() < 2 ? 1 : 0, '0') + number + "-" + name)).string();
}

} // namespace webtest
