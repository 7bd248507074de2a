// The Linux program as a person uses it: `tolvin` started as a process beside the practice page
// in Chromium, on a private Xvfb display with openbox and the tint2 panel (which has a
// notification area). The test only looks at the screen and moves and clicks the real pointer
// (XTest) on Tolvin's skinned buttons; it never calls into the program. It reads the status line
// by comparing the screen with the status pictures that the same portable code paints on the
// simulated desktop, and saves PNG pictures of the main window (expanded, collapsed, with a hint
// arrow) in the build folder.

#include "app/program.h"
#include "app/sim/sim_platform.h"
#include "platform/embedded_resources.h"
#include "tests/gtk/child_process.h"
#include "tests/gtk/desktop_probe.h"
#include "tests/web/chromium_game_window.h"
#include "tests/web/chromium_process.h"
#include "tests/web/png_file.h"
#include "tolvin_ui_bitmaps.h"
#include "ui/main_window_template.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// After GoogleTest: Xlib's macros would break its declarations.
#include "tests/x11/x11_test_display.h"

namespace gtktest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kMainTitle = "Tumbra Quarn Tolvin 1.8 - Vuna version";
constexpr const char* kTrayTitle = "Tumbra Quarn Tolvin";
constexpr int kClientWidth = 227;
constexpr int kClientHeight = 328;
constexpr int kCollapse = 232;
constexpr std::uint32_t kArrowBitmap = 158;
const std::vector<std::string> kStatusTexts = {"Searching for game area", "Game Not Found",
                                               "Monitoring game...", "Thinking...", "Playing..."};

// Polls `done` every 50 ms until it holds or `timeout` has passed.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

ScreenPicture PictureOf(const screen::CxImage& image, const platform::Rect& rect) {
    ScreenPicture out;
    out.width = rect.Width();
    out.height = rect.Height();
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            out.pixels.push_back(image.GetPixelColour(x, y));
        }
    }
    return out;
}

// The status line as the portable main window paints each status text, and where it lies.
struct StatusPictures {
    platform::Rect rect;
    std::map<std::string, ScreenPicture> byText;
};

StatusPictures PaintStatusPictures(const std::filesystem::path& folder) {
    app::sim::SimPlatform platform(folder);
    app::Program program(platform.Services());
    app::CBaseTemplateDlg& window = program.CreateMainWindow();
    platform.OpenMainWindow(window, window);
    StatusPictures pictures;
    pictures.rect = window.TextRect(0);
    for (const std::string& text : kStatusTexts) {
        window.SetSkinText(0, text, true);
        window.UpdateWindowAndControls();
        pictures.byText[text] = PictureOf(window.ComposedPicture(), pictures.rect);
    }
    return pictures;
}

// Where the arrow's own pixels (all but its white background) lie in `picture`, if anywhere.
bool ShowsArrow(const ScreenPicture& picture, const platform::Bitmap& arrow) {
    constexpr std::uint32_t kSeeThrough = 0xFFFFFF;
    for (int top = 0; top + arrow.height <= picture.height; ++top) {
        for (int left = 0; left + arrow.width <= picture.width; ++left) {
            bool same = true;
            for (int y = 0; y < arrow.height && same; ++y) {
                for (int x = 0; x < arrow.width; ++x) {
                    const std::uint32_t want =
                        arrow.pixels[static_cast<std::size_t>(y * arrow.width + x)];
                    if (want != kSeeThrough && picture.At(left + x, top + y) != want) {
                        same = false;
                        break;
                    }
                }
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

class TolvinWholeRun : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path page = TOLVIN_WEB_PAGE;
        if (page.empty() || !std::filesystem::exists(page)) {
            GTEST_SKIP() << "the practice page is not built";
        }
        if (!OnPath("tint2")) {
            GTEST_SKIP() << "tint2 is not installed";
        }
        std::error_code error;
        std::filesystem::remove_all(scratch_, error);
        std::filesystem::create_directories(scratch_ / "program", error);
        std::filesystem::create_directories(shots_, error);
        status_ = PaintStatusPictures(scratch_ / "portable");

        std::string why;
        display_ = x11test::PrivateDisplay::Start(true, why);
        if (display_ == nullptr) {
            GTEST_SKIP() << why;
        }
        probe_ = std::make_unique<DesktopProbe>(display_->Name());
        ASSERT_TRUE(probe_->Ok());
        panel_ = ChildProcess::Start({"tint2", "-c", TOLVIN_TINT2_CONFIG}, display_->Name(),
                                     scratch_, scratch_ / "tint2.log", why);
        ASSERT_NE(panel_, nullptr) << why;
        ASSERT_TRUE(PollUntil([&] { return probe_->NotificationAreaRuns(); }, 20s))
            << "tint2 shows no notification area; see " << (scratch_ / "tint2.log");

        chromium_ = webtest::ChromiumProcess::Start("file://" + page.string() + "?seed=11",
                                                    display_->Name(), scratch_ / "chromium", why);
        if (chromium_ == nullptr) {
            GTEST_SKIP() << why;
        }

        page_ = webtest::ChromiumGameWindow::Find(
            display_->Name(), 60s, [&] { return chromium_->Running(); }, why);
        ASSERT_NE(page_, nullptr) << why;

        // The program runs from a folder of its own, with its settings beside it.
        const std::filesystem::path program = scratch_ / "program" / "tolvin";
        std::filesystem::copy_file(TOLVIN_PROGRAM, program,
                                   std::filesystem::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << error.message();
        std::ofstream(scratch_ / "program" / "PlayTolvin.ini")
            << "[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\n";
        tolvin_ = ChildProcess::Start({program.string()}, display_->Name(), scratch_ / "program",
                                      scratch_ / "tolvin.log", why);
        ASSERT_NE(tolvin_, nullptr) << why;
        ASSERT_TRUE(PollUntil(
            [&] {
                window_ = probe_->FindWindowNamed(kMainTitle);
                return window_ != 0 && probe_->IsViewable(window_);
            },
            30s))
            << "no Tolvin window; see " << (scratch_ / "tolvin.log");
    }

    // The client area's top-left corner on the screen: under the menu bar, which takes the
    // window's height above the skin.
    bool ClientOrigin(int& x, int& y, int& height) {
        int width = 0;
        int windowHeight = 0;
        if (!probe_->Geometry(window_, x, y, width, windowHeight)) {
            return false;
        }
        const int skin = collapsed_ ? kClientHeight - kCollapse : kClientHeight;
        y += windowHeight - skin;
        height = skin;
        return width == kClientWidth;
    }

    bool CaptureClient(ScreenPicture& out) {
        int x = 0;
        int y = 0;
        int height = 0;
        return ClientOrigin(x, y, height) && probe_->Capture(x, y, kClientWidth, height, out);
    }

    // The status text the screen shows now; empty when it shows none of the known ones.
    std::string Status() {
        ScreenPicture client;
        if (!CaptureClient(client)) {
            return {};
        }
        const int bottomShift = collapsed_ ? -kCollapse : 0;
        const ScreenPicture shown = client.Crop(status_.rect.left, status_.rect.top + bottomShift,
                                                status_.rect.Width(), status_.rect.Height());
        for (const auto& [text, picture] : status_.byText) {
            if (picture.pixels == shown.pixels) {
                return text;
            }
        }
        return {};
    }

    bool WaitForStatus(const std::string& text, std::chrono::milliseconds timeout) {
        return PollUntil([&] { return Status() == text; }, timeout);
    }

    // A click on the middle of a skinned button, given by its top-left corner in the client area.
    void ClickButton(int left, int top) {
        int x = 0;
        int y = 0;
        int height = 0;
        ASSERT_TRUE(ClientOrigin(x, y, height));
        probe_->Click(x + left + 48, y + top + 17);
    }

    void Save(const ScreenPicture& picture, const std::string& name) {
        EXPECT_TRUE(webtest::WritePng((shots_ / name).string(), picture.width, picture.height,
                                      picture.pixels));
    }

    const std::filesystem::path scratch_ =
        std::filesystem::temp_directory_path() / "tolvin-gtk-whole-run";
    const std::filesystem::path shots_ = TOLVIN_GTK_SHOTS_DIR;
    StatusPictures status_;
    std::unique_ptr<x11test::PrivateDisplay> display_;
    std::unique_ptr<DesktopProbe> probe_;
    std::unique_ptr<ChildProcess> panel_;
    std::unique_ptr<webtest::ChromiumProcess> chromium_;
    std::unique_ptr<webtest::ChromiumGameWindow> page_;
    std::unique_ptr<ChildProcess> tolvin_;
    unsigned long window_ = 0;
    bool collapsed_ = false;
};

TEST_F(TolvinWholeRun, MonitorsHintsPlaysStopsOnAHeldButtonAndHidesToTheTray) {
    // The reader finds the page and monitors it.
    ASSERT_TRUE(WaitForStatus("Monitoring game...", 60s))
        << "status: \"" << Status() << "\"; see " << (scratch_ / "tolvin.log");
    ScreenPicture picture;
    ASSERT_TRUE(CaptureClient(picture));
    Save(picture, "tolvin-expanded.png");

    // Collapse and expand again.
    ClickButton(121, 266);
    collapsed_ = true;
    ASSERT_TRUE(PollUntil([&] { return CaptureClient(picture); }, 10s)) << "not collapsed";
    Save(picture, "tolvin-collapsed.png");
    ClickButton(121, 266 - kCollapse);
    collapsed_ = false;
    ASSERT_TRUE(PollUntil([&] { return CaptureClient(picture); }, 10s)) << "not expanded";

    // Auto-play: the program plays the page by itself.
    ClickButton(121, 230);
    ASSERT_TRUE(PollUntil(
        [&] {
            const std::string status = Status();
            return status == "Playing..." || status == "Thinking...";
        },
        20s))
        << "status: \"" << Status() << "\"";

    // It plays the page by itself: the game's state, which the page's title tells, moves on.
    const std::string before = page_->Title();
    EXPECT_TRUE(PollUntil([&] { return page_->Title() != before; }, 60s))
        << "the page stays at \"" << before << "\"";

    // The user holds the real button on the page for more than three seconds: auto-play stops.
    ASSERT_TRUE(page_->MovePointer(3, 3));
    probe_->PressPrimary();
    const auto holdStart = Clock::now();
    const bool stopped = WaitForStatus("Monitoring game...", 20s);
    const auto held = Clock::now() - holdStart;
    probe_->ReleasePrimary();
    ASSERT_TRUE(stopped) << "status: \"" << Status() << "\"";
    EXPECT_GE(held, 3s);

    // Show Hint draws the arrow on the display panel.
    platform::Bitmap arrow;
    ASSERT_TRUE(platform::EmbeddedResources(resources::UiBitmaps())
                    .LoadBitmapResource(kArrowBitmap, arrow));
    ClickButton(11, 230);
    ASSERT_TRUE(PollUntil(
        [&] { return CaptureClient(picture) && ShowsArrow(picture.Crop(8, 11, 212, 177), arrow); },
        10s))
        << "no hint arrow on the display";
    Save(picture, "tolvin-hint.png");

    // Minimised, the window goes to the notification area; a double click brings it back.
    probe_->Minimise(window_);
    unsigned long icon = 0;
    ASSERT_TRUE(PollUntil(
        [&] {
            icon = probe_->FindWindowNamed(kTrayTitle);
            return icon != 0 && probe_->IsViewable(icon) && !probe_->IsViewable(window_);
        },
        10s))
        << "not hidden to the notification area";
    int iconX = 0;
    int iconY = 0;
    int iconWidth = 0;
    int iconHeight = 0;
    ASSERT_TRUE(probe_->Geometry(icon, iconX, iconY, iconWidth, iconHeight));
    probe_->DoubleClick(iconX + iconWidth / 2, iconY + iconHeight / 2);
    ASSERT_TRUE(PollUntil(
        [&] {
            const unsigned long shown = probe_->FindWindowNamed(kTrayTitle);
            return probe_->IsViewable(window_) && (shown == 0 || !probe_->IsViewable(shown));
        },
        10s))
        << "not restored from the notification area";
    EXPECT_TRUE(WaitForStatus("Monitoring game...", 10s));

    // The close box ends the program.
    probe_->RequestClose(window_);
    ASSERT_TRUE(PollUntil([&] { return tolvin_->ExitCode().has_value(); }, 10s));
    EXPECT_EQ(tolvin_->ExitCode(), 0);
}

} // namespace
} // namespace gtktest
