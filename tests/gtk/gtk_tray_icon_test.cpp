// The notification-area icon of the Linux program on a real X display: none where no panel
// offers a notification area, and where tint2 runs an icon with its tip whose clicks reach the
// owner as the callback message's mouse messages.

#include "platform/embedded_resources.h"
#include "platform/gtk/tray_icon.h"
#include "tests/gtk/child_process.h"
#include "tests/gtk/desktop_probe.h"
#include "tests/gtk/tolvin_session.h"
#include "tolvin_ui_bitmaps.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <vector>

// After GoogleTest and GTK: Xlib's macros would break their declarations.
#include "tests/x11/x11_test_display.h"

namespace gtktest {
namespace {

using namespace std::chrono_literals;

// Runs GTK's main loop while polling `done`, until it holds or `timeout` has passed.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return PollUntil(
        [&] {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            return done();
        },
        timeout);
}

TEST(GtkTrayIcon, ShowsOnlyWhereANotificationAreaRunsAndReportsClicks) {
    if (!OnPath("tint2")) {
        GTEST_SKIP() << "tint2 is not installed";
    }
    std::string why;
    const auto display = x11test::PrivateDisplay::Start(true, why);
    if (display == nullptr) {
        GTEST_SKIP() << why;
    }
    // GTK comes up once per process, on this display.
    setenv("DISPLAY", display->Name().c_str(), 1);
    gdk_set_allowed_backends("x11");
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));

    platform::EmbeddedResources resources(resources::UiBitmaps());
    platform::gtk::GtkTrayIcon tray(resources);
    std::vector<std::uint32_t> messages;
    tray.SetCallback([&](const platform::TrayIconRecord& icon, std::uint32_t message) {
        EXPECT_EQ(icon.id, 1u);
        messages.push_back(message);
    });
    platform::TrayIconRecord record;
    record.owner = 0x1234;
    record.id = 1;
    record.flags =
        platform::kTrayIconHasMessage | platform::kTrayIconHasIcon | platform::kTrayIconHasTip;
    record.callbackMessage = 1049;
    record.iconResource = 128;
    record.tip = "Tumbra Quarn Tolvin";

    // No panel yet: nothing to show the icon in.
    EXPECT_FALSE(platform::gtk::GtkTrayIcon::NotificationAreaPresent());
    EXPECT_FALSE(tray.Add(record));
    EXPECT_FALSE(tray.Delete(record));

    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / "tolvin-gtk-tray-icon";
    std::filesystem::create_directories(scratch);
    const auto panel = ChildProcess::Start({"tint2", "-c", TOLVIN_TINT2_CONFIG}, display->Name(),
                                           scratch, scratch / "tint2.log", why);
    ASSERT_NE(panel, nullptr) << why;
    ASSERT_TRUE(
        PumpUntil([] { return platform::gtk::GtkTrayIcon::NotificationAreaPresent(); }, 20s));
    ASSERT_TRUE(tray.Add(record));
    EXPECT_FALSE(tray.Add(record)) << "a second icon with the same id";
    ASSERT_TRUE(PumpUntil([&] { return tray.IsEmbedded(record.owner, record.id); }, 10s));

    DesktopProbe probe(display->Name());
    unsigned long icon = 0;
    ASSERT_TRUE(PumpUntil(
        [&] {
            icon = probe.FindWindowNamed(record.tip);
            return icon != 0 && probe.IsShown(icon);
        },
        10s));
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(probe.Geometry(icon, x, y, width, height));
    probe.DoubleClick(x + width / 2, y + height / 2);
    ASSERT_TRUE(PumpUntil([&] { return !messages.empty(); }, 10s));
    EXPECT_EQ(messages, std::vector<std::uint32_t>{platform::kMouseMessageLeftDoubleClick});

    EXPECT_TRUE(tray.Delete(record));
    EXPECT_FALSE(tray.Delete(record));
    EXPECT_TRUE(PumpUntil(
        [&] {
            const unsigned long shown = probe.FindWindowNamed(record.tip);
            return shown == 0 || !probe.IsShown(shown);
        },
        10s));
}

} // namespace
} // namespace gtktest
