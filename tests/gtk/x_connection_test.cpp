// `tolvin` and its X server: a window manager that is replaced leaves the program working, and
// a server that goes away ends it at once with a message and an error code, without hanging or
// dumping core. Each case runs on a private Xvfb display with openbox and takes a few seconds.

#include "platform/x11/x11_connection.h"
#include "tests/gtk/child_process.h"
#include "tests/gtk/desktop_probe.h"
#include "tests/gtk/tolvin_session.h"
#include "tests/x11/x11_test_display.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace gtktest {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMainTitle = "Tumbra Quarn Tolvin 1.8 - Vuna version";

// `tolvin` from a folder of its own on a private display with openbox, its main window shown.
class TolvinOnItsServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("openbox")) {
            GTEST_SKIP() << "needs Xvfb and openbox";
        }
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        scratch_ = std::filesystem::temp_directory_path() / ("tolvin-x-" + name);
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_ / "program");
        std::filesystem::copy_file(TOLVIN_PROGRAM, scratch_ / "program" / "tolvin");
        std::string why;
        display_ = x11test::PrivateDisplay::Start(true, why);
        ASSERT_NE(display_, nullptr) << why;
        probe_ = std::make_unique<DesktopProbe>(display_->Name());
        ASSERT_TRUE(probe_->Ok());
        tolvin_ = ChildProcess::Start({(scratch_ / "program" / "tolvin").string(), "--verbose"},
                                      display_->Name(), scratch_ / "program", Log(), why);
        ASSERT_NE(tolvin_, nullptr) << why;
        ASSERT_TRUE(PollUntil(
            [&] {
                window_ = probe_->FindWindowNamed(kMainTitle);
                return window_ != 0 && probe_->IsShown(window_);
            },
            30s))
            << LogText();
    }

    std::filesystem::path Log() const { return scratch_ / "tolvin.log"; }
    std::string LogText() const {
        std::ifstream in(Log());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool EndsWithin(std::chrono::milliseconds timeout) {
        return PollUntil([&] { return tolvin_->ExitCode().has_value(); }, timeout);
    }

    std::filesystem::path scratch_;
    std::unique_ptr<x11test::PrivateDisplay> display_;
    std::unique_ptr<DesktopProbe> probe_;
    std::unique_ptr<ChildProcess> tolvin_;
    unsigned long window_ = 0;
};

TEST_F(TolvinOnItsServer, AReplacedWindowManagerLeavesTolvinWorking) {
    std::string why;
    const auto openbox = ChildProcess::Start({"openbox", "--replace", "--sm-disable"},
                                             display_->Name(), scratch_, scratch_ / "wm.log", why);
    ASSERT_NE(openbox, nullptr) << why;
    // The new manager takes the windows over: Tolvin's window is framed and shown again.
    ASSERT_TRUE(PollUntil(
        [&] {
            const unsigned long window = probe_->FindWindowNamed(kMainTitle);
            return window != 0 && probe_->IsShown(window) && !tolvin_->ExitCode();
        },
        10s));
    EXPECT_FALSE(tolvin_->ExitCode().has_value()) << LogText();

    // It still answers the window manager: closing the window ends it normally.
    probe_->RequestClose(probe_->FindWindowNamed(kMainTitle));
    ASSERT_TRUE(EndsWithin(10s)) << LogText();
    EXPECT_EQ(tolvin_->ExitCode(), 0) << LogText();
}

TEST_F(TolvinOnItsServer, ALostServerEndsTolvinAtOnceWithAMessageAndAnErrorCode) {
    // The probe's own connection goes first: its process would end with the server's.
    probe_.reset();
    display_.reset();
    ASSERT_TRUE(EndsWithin(10s)) << "tolvin hangs without its server\n" << LogText();
    EXPECT_EQ(tolvin_->ExitCode(), platform::x11::X11Connection::kConnectionLostExitCode)
        << "-1 is a signal, such as a crash\n"
        << LogText();
    EXPECT_NE(LogText().find("the connection to the X display"), std::string::npos) << LogText();
}

} // namespace
} // namespace gtktest
