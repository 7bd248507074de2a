#pragma once

#include "platform/bitmap.h"
#include "platform/types.h"
#include "tests/gtk/child_process.h"
#include "tests/gtk/desktop_probe.h"
#include "tests/web/chromium_game_window.h"
#include "tests/web/chromium_process.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace x11test {
class PrivateDisplay;
}

namespace gtktest {

// Polls `done` every 50 ms until it holds or `timeout` has passed.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// Where the arrow's own pixels (all but its white background) lie in `picture`, if anywhere.
bool ShowsPicture(const ScreenPicture& picture, const platform::Bitmap& arrow);

// The Linux program `tolvin` at work, seen from outside: a private Xvfb display with openbox and
// the tint2 panel (a notification area), the practice page in Chromium, and `tolvin` started
// from a folder of its own with the settings given. Its main window is read from the screen:
// the status line by comparing it with the pictures of the status texts that the same portable
// code paints on the simulated desktop.
class TolvinSession {
public:
    static constexpr int kClientWidth = 227;
    static constexpr int kClientHeight = 328;
    static constexpr int kCollapse = 232;

    // Everything lives under `scratch`, which is emptied first.
    explicit TolvinSession(std::filesystem::path scratch);
    ~TolvinSession();
    TolvinSession(const TolvinSession&) = delete;
    TolvinSession& operator=(const TolvinSession&) = delete;

    // What cannot run here at all (no page, Chromium, Xvfb, openbox or tint2); empty when all is
    // there.
    static std::string Unavailable(const std::filesystem::path& page);

    // Starts the display, the panel and Chromium with the page, its games `spinsPerGame` spins
    // long where that is not 0; false, with `why` set, when one of them fails.
    bool StartDesktop(const std::filesystem::path& page, std::uint64_t seed, std::string& why,
                      int spinsPerGame = 0);
    // Starts `tolvin` with `ini` as its settings and `arguments` on its command line, and waits
    // for its main window; false, with `why` set, when it does not show.
    bool StartTolvin(const std::filesystem::path& program, const std::string& ini, std::string& why,
                     const std::vector<std::string>& arguments = {});
    // What `tolvin` has written so far, line by line.
    std::vector<std::string> TolvinOutput() const;
    // The addresses that `tolvin` has asked the desktop to open, in order. Its desktop's handler
    // for web pages only writes them down.
    std::vector<std::string> OpenedPages() const;
    // The texts of the bug reports that `tolvin` has saved, oldest first.
    std::vector<std::string> SavedReports() const;

    // A second Chromium window with the page (game `seed`), opened over the first one;
    // false, with `why` set, when it does not show. Closing it ends its browser.
    bool OpenSecondPage(std::uint64_t seed, std::string& why);
    webtest::ChromiumGameWindow* SecondPage() { return secondPage_.get(); }
    void CloseSecondPage();

    // The main window's client area: its top-left corner on the screen and its height, as far
    // as the window has the expected size for the collapsed state given.
    bool ClientOrigin(bool collapsed, int& x, int& y, int& height);
    bool CaptureClient(bool collapsed, ScreenPicture& out);
    // The status text shown now; empty when none of the known ones is.
    std::string Status(bool collapsed = false);
    bool WaitForStatus(const std::string& text, std::chrono::milliseconds timeout);
    // A click on the middle of the skinned button whose top-left corner is (left, top) in the
    // client area.
    bool ClickButton(bool collapsed, int left, int top);

    DesktopProbe& Probe() { return *probe_; }
    webtest::ChromiumGameWindow& Page() { return *page_; }
    ChildProcess& Tolvin() { return *tolvin_; }
    unsigned long MainWindow() const { return window_; }
    const std::filesystem::path& Scratch() const { return scratch_; }

private:
    std::string PageAddress(std::uint64_t seed) const;

    const std::filesystem::path scratch_;
    platform::Rect statusRect_;
    std::map<std::string, ScreenPicture> statusPictures_;
    std::unique_ptr<x11test::PrivateDisplay> display_;
    std::unique_ptr<DesktopProbe> probe_;
    std::unique_ptr<ChildProcess> panel_;
    std::unique_ptr<webtest::ChromiumProcess> chromium_;
    std::unique_ptr<webtest::ChromiumGameWindow> page_;
    std::filesystem::path pageFile_;
    int spinsPerGame_ = 0;
    std::unique_ptr<webtest::ChromiumProcess> secondChromium_;
    std::unique_ptr<webtest::ChromiumGameWindow> secondPage_;
    std::unique_ptr<ChildProcess> tolvin_;
    unsigned long window_ = 0;
    // The height of the window above the client area: its menu bar.
    int menuHeight_ = 0;
};

} // namespace gtktest
