// The Linux program as a person uses it: `tolvin` started as a process beside the practice page
// in Chromium, on a private Xvfb display with openbox and the tint2 panel (which has a
// notification area). The test only looks at the screen and moves and clicks the real pointer
// (XTest) on Tolvin's skinned buttons; it never calls into the program. PNG pictures of the main
// window (expanded, collapsed, with a hint arrow) are saved in the build folder.

#include "platform/embedded_resources.h"
#include "tests/gtk/tolvin_session.h"
#include "tests/web/png_file.h"
#include "tolvin_ui_bitmaps.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace gtktest {
namespace {

using namespace std::chrono_literals;

constexpr const char* kTrayTitle = "Tumbra Quarn Tolvin";
constexpr std::uint32_t kArrowBitmap = 158;
constexpr int kCollapse = TolvinSession::kCollapse;
// The skinned buttons' top-left corners in the expanded client area.
constexpr int kShowHintLeft = 11;
constexpr int kShowHintTop = 230;
constexpr int kAutoPlayLeft = 121;
constexpr int kAutoPlayTop = 230;
constexpr int kCollapseLeft = 121;
constexpr int kCollapseTop = 266;

// Which of the faces `ids` the skinned button with its top-left corner at (left, top) of the
// client area shows; 0 when none.
std::uint32_t FaceShown(const ScreenPicture& client, int left, int top,
                        std::initializer_list<std::uint32_t> ids) {
    platform::EmbeddedResources faces(resources::UiBitmaps());
    for (const std::uint32_t id : ids) {
        platform::Bitmap face;
        if (faces.LoadBitmapResource(id, face) &&
            client.Crop(left, top, face.width, face.height).pixels == face.pixels) {
            return id;
        }
    }
    return 0;
}

// The auto-play button's faces: idle (normal, hover, pressed) and running.
constexpr std::initializer_list<std::uint32_t> kAutoPlayFaces = {150, 151, 152};
constexpr std::initializer_list<std::uint32_t> kStopFaces = {153, 154, 155};

class TolvinWholeRun : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string unavailable = TolvinSession::Unavailable(TOLVIN_WEB_PAGE);
        if (!unavailable.empty()) {
            GTEST_SKIP() << unavailable;
        }
        session_ = std::make_unique<TolvinSession>(std::filesystem::temp_directory_path() /
                                                   "tolvin-gtk-whole-run");
        std::filesystem::create_directories(shots_);
        std::string why;
        ASSERT_TRUE(session_->StartDesktop(TOLVIN_WEB_PAGE, 11, why)) << why;
        ASSERT_TRUE(session_->StartTolvin(TOLVIN_PROGRAM,
                                          "[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\n", why))
            << why;
    }

    void Save(const ScreenPicture& picture, const std::string& name) {
        EXPECT_TRUE(webtest::WritePng((shots_ / name).string(), picture.width, picture.height,
                                      picture.pixels));
    }

    const std::filesystem::path shots_ = TOLVIN_GTK_SHOTS_DIR;
    std::unique_ptr<TolvinSession> session_;
};

TEST_F(TolvinWholeRun, MonitorsHintsPlaysStopsOnAHeldButtonAndHidesToTheTray) {
    TolvinSession& s = *session_;
    DesktopProbe& probe = s.Probe();
    // The reader finds the page and monitors it.
    ASSERT_TRUE(s.WaitForStatus("Monitoring game...", 60s))
        << "status: \"" << s.Status() << "\"; see " << (s.Scratch() / "tolvin.log");
    ScreenPicture picture;
    ASSERT_TRUE(s.CaptureClient(false, picture));
    Save(picture, "tolvin-expanded.png");
    // The whole window, with its native menu bar above the skin.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(probe.Geometry(s.MainWindow(), left, top, width, height));
    ASSERT_TRUE(probe.Capture(left, top, width, height, picture));
    Save(picture, "tolvin-window.png");

    // Collapse, and expand again.
    ASSERT_TRUE(s.ClickButton(false, kCollapseLeft, kCollapseTop));
    ASSERT_TRUE(PollUntil([&] { return s.CaptureClient(true, picture); }, 10s)) << "collapse";
    Save(picture, "tolvin-collapsed.png");
    ASSERT_TRUE(s.ClickButton(true, kCollapseLeft, kCollapseTop - kCollapse));
    ASSERT_TRUE(PollUntil([&] { return s.CaptureClient(false, picture); }, 10s)) << "expand";

    // Show Hint draws the arrow on the display panel.
    platform::Bitmap arrow;
    ASSERT_TRUE(platform::EmbeddedResources(resources::UiBitmaps())
                    .LoadBitmapResource(kArrowBitmap, arrow));
    ASSERT_TRUE(s.ClickButton(false, kShowHintLeft, kShowHintTop));
    const bool hinted = PollUntil(
        [&] {
            return s.CaptureClient(false, picture) &&
                   ShowsPicture(picture.Crop(8, 11, 212, 177), arrow);
        },
        10s);
    Save(picture, "tolvin-hint.png");
    ASSERT_TRUE(hinted) << "no hint arrow on the display: see tolvin-hint.png";

    // Auto-play: the button turns to STOP, and the program plays the page by itself: the
    // game's state, which the page's title tells, moves on.
    const std::string before = s.Page().Title();
    ASSERT_TRUE(s.ClickButton(false, kAutoPlayLeft, kAutoPlayTop));
    const auto autoPlayShows = [&](std::initializer_list<std::uint32_t> faces) {
        return s.CaptureClient(false, picture) &&
               FaceShown(picture, kAutoPlayLeft, kAutoPlayTop, faces) != 0;
    };
    ASSERT_TRUE(PollUntil([&] { return autoPlayShows(kStopFaces); }, 10s)) << "no STOP face";
    Save(picture, "tolvin-auto-play.png");
    EXPECT_TRUE(PollUntil([&] { return s.Page().Title() != before; }, 60s))
        << "the page stays at \"" << before << "\"";

    // The user holds the real button on the page for more than three seconds: auto-play stops.
    ASSERT_TRUE(s.Page().MovePointer(3, 3));
    probe.PressPrimary();
    const auto holdStart = std::chrono::steady_clock::now();
    const bool stopped = PollUntil([&] { return autoPlayShows(kAutoPlayFaces); }, 20s);
    const auto held = std::chrono::steady_clock::now() - holdStart;
    probe.ReleasePrimary();
    ASSERT_TRUE(stopped) << "auto-play goes on";
    EXPECT_GE(held, 3s);
    EXPECT_TRUE(s.WaitForStatus("Monitoring game...", 10s)) << "status: \"" << s.Status() << "\"";

    // Minimised, the window goes to the notification area; a double click brings it back.
    probe.Minimise(s.MainWindow());
    unsigned long icon = 0;
    ASSERT_TRUE(PollUntil(
        [&] {
            icon = probe.FindWindowNamed(kTrayTitle);
            return icon != 0 && probe.IsShown(icon) && !probe.IsShown(s.MainWindow());
        },
        10s))
        << "not hidden to the notification area";
    // The panel lays its icons out after they appear: the double click goes where the icon
    // has come to rest.
    int lastLeft = -1;
    int lastTop = -1;
    ASSERT_TRUE(PollUntil(
        [&] {
            const bool same = probe.Geometry(icon, left, top, width, height) && left == lastLeft &&
                              top == lastTop && width > 1 && height > 1;
            lastLeft = left;
            lastTop = top;
            return same;
        },
        10s));
    probe.DoubleClick(left + width / 2, top + height / 2);
    const bool restored = PollUntil(
        [&] {
            const unsigned long shown = probe.FindWindowNamed(kTrayTitle);
            return probe.IsShown(s.MainWindow()) && (shown == 0 || !probe.IsShown(shown));
        },
        10s);
    ASSERT_TRUE(restored) << "not restored from the notification area: window shown "
                          << probe.IsShown(s.MainWindow()) << ", icon at " << left << "," << top
                          << " " << width << "x" << height << " still shown "
                          << probe.IsShown(probe.FindWindowNamed(kTrayTitle));
    EXPECT_TRUE(s.WaitForStatus("Monitoring game...", 10s));

    // The close box ends the program.
    probe.RequestClose(s.MainWindow());
    ASSERT_TRUE(PollUntil([&] { return s.Tolvin().ExitCode().has_value(); }, 10s));
    EXPECT_EQ(s.Tolvin().ExitCode(), 0);
}

} // namespace
} // namespace gtktest
