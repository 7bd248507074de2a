/*
 * Runs a whole desktop session from outside the program under test: a private display, a panel, a
 * browser page and the program itself, each started as a process. The constructor paints the known
 * status texts with the portable window and keeps their pictures; later the real screen is
 * compared with them. StartDesktop has to succeed before StartTolvin or OpenSecondPage, which use
 * its display, probe and page. StartTolvin then sets the window handle and menu height from which
 * ClientOrigin works out each capture and click.
 */
#include "tests/gtk/tolvin_session.h"

#include "app/program.h"
#include "app/sim/sim_platform.h"
#include "tests/gtk/portable_main_window.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

// After the others: Xlib's macros would break their declarations.
#include "tests/x11/x11_test_display.h"
#undef Status

namespace gtktest {
namespace {

using namespace std::chrono_literals;

// The second page's window lies this far right of and below the first one: over the game, with
// its title bar in sight.
constexpr int kSecondPageOffset = 120;

constexpr const char* kMainTitle = "Tumbra Quarn Tolvin 1.8 - Vuna version";
// Status can recognise just these texts; waiting for one that is not listed ends in a timeout. The
// two that differ in their first letter's case are separate entries, since the tests tell them
// apart.
const std::vector<std::string> kStatusTexts = {"searching for game area",
                                               "Searching for game area",
                                               "Game Not Found",
                                               "Monitoring game...",
                                               "Thinking...",
                                               "Playing..."};

// A file that does not exist gives an empty list, so callers may poll before the first line is
// written. A last line without its newline is returned too, so a line still being written can come
// back cut short.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream text(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A desktop under `folder` (its XDG data and configuration folders) whose default handler for
// web pages writes each address it is given as a line of `record`.
bool WritePageHandler(const std::filesystem::path& folder, const std::filesystem::path& record) {
    std::error_code error;
    std::filesystem::create_directories(folder / "data" / "applications", error);
    std::filesystem::create_directories(folder / "config", error);
    const std::filesystem::path handler = folder / "open-page";
    // The temporary stream closes at the end of the statement, so the script is complete before
    // its permissions change. It appends with >>, which keeps the addresses in the order they were
    // opened.
    std::ofstream(handler) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n";
    // A newly written file has no execute bit, and the desktop entry's Exec line could not start
    // it.
    std::filesystem::permissions(handler, std::filesystem::perms::owner_all, error);
    std::ofstream(folder / "data" / "applications" / "tolvin-test-pages.desktop")
        << "[Desktop Entry]\nType=Application\nName=Pages\nExec=" << handler.string()
        << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n";
    std::ofstream(folder / "config" / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/http=tolvin-test-pages.desktop\n"
        << "x-scheme-handler/https=tolvin-test-pages.desktop\n";
    // The code holds the result of the last call, permissions, which fails if the script was not
    // written; the existence check covers the configuration folder.
    return !error && std::filesystem::exists(folder / "config" / "mimeapps.list");
}

} // namespace

// The condition is tested before the clock, so one that already holds returns at once, and it runs
// at least once even with a zero timeout. With 100 ms it is tested at about 0, 50 and 100 ms. A
// slow condition can overrun the timeout, as nothing interrupts it.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// Tries each position at which the whole arrow fits: one 20 pixels wide in a picture 212 wide is
// tried from left 0 to 192. An arrow larger than the picture gives false, as the loops do not run.
bool ShowsPicture(const ScreenPicture& picture, const platform::Bitmap& arrow) {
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
                        // Leaves the row; `same` in the outer condition then ends the remaining
                        // rows.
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

TolvinSession::TolvinSession(std::filesystem::path scratch) : scratch_(std::move(scratch)) {
    std::error_code error;
    // Logs, opened addresses and reports of an earlier run would otherwise be read as this
    // session's.
    std::filesystem::remove_all(scratch_, error);
    std::filesystem::create_directories(scratch_ / "program", error);

    // The status line as the portable main window paints each status text.
    app::sim::SimPlatform platform(scratch_ / "portable");
    app::Program program(platform.Services());
    app::CBaseTemplateDlg& window = program.CreateMainWindow();
    platform.OpenMainWindow(window, window);
    statusRect_ = window.TextRect(0);
    for (const std::string& text : kStatusTexts) {
        window.SetSkinText(0, text, true);
        window.UpdateWindowAndControls();
        // Cut with the same rectangle that Status uses on the screen, so both pictures have the
        // same size and their pixels can be compared directly. The simulated desktop ends with the
        // constructor; the pictures stay.
        statusPictures_[text] = PictureOf(window.ComposedPicture(), statusRect_);
    }
}

// Defined here because the header just declares PrivateDisplay, and its unique_ptr needs the full
// type to delete it. Members go in reverse order of declaration: `tolvin`, the browsers and the
// panel end before the display they run on.
TolvinSession::~TolvinSession() = default;

// Checks the page, tint2 and Chromium in that order and names the first one missing.
std::string TolvinSession::Unavailable(const std::filesystem::path& page) {
    if (page.empty() || !std::filesystem::exists(page)) {
        return "the practice page is not built";
    }
    if (!OnPath("tint2")) {
        return "tint2 is not installed";
    }
    if (access(webtest::ChromiumBinary().c_str(), X_OK) != 0) {
        return webtest::ChromiumBinary() + " is not installed";
    }
    return {};
}

std::string TolvinSession::PageAddress(std::uint64_t seed) const {
    std::string address = "file://" + pageFile_.string() + "?seed=" + std::to_string(seed);
    if (spinsPerGame_ != 0) {
        address += "&spins=" + std::to_string(spinsPerGame_);
    }
    return address;
}

bool TolvinSession::StartDesktop(const std::filesystem::path& page, std::uint64_t seed,
                                 std::string& why, int spinsPerGame) {
    // Kept before PageAddress is called below, and used again by OpenSecondPage, so both pages
    // play games of the same length.
    pageFile_ = page;
    spinsPerGame_ = spinsPerGame;
    display_ = x11test::PrivateDisplay::Start(true, why);
    if (display_ == nullptr) {
        return false;
    }
    probe_ = std::make_unique<DesktopProbe>(display_->Name());
    if (!probe_->Ok()) {
        why = "cannot open " + display_->Name();
        return false;
    }
    panel_ = ChildProcess::Start({"tint2", "-c", TOLVIN_TINT2_CONFIG}, display_->Name(), scratch_,
                                 scratch_ / "tint2.log", why);
    if (panel_ == nullptr) {
        return false;
    }
    // The panel's process runs before its notification area does; waiting here means that
    // `tolvin`, started later, finds one.
    if (!PollUntil([&] { return probe_->NotificationAreaRuns(); }, 20s)) {
        why = "tint2 shows no notification area; see " + (scratch_ / "tint2.log").string();
        return false;
    }
    chromium_ = webtest::ChromiumProcess::Start(PageAddress(seed), display_->Name(),
                                                scratch_ / "chromium", why);
    if (chromium_ == nullptr) {
        return false;
    }
    page_ = webtest::ChromiumGameWindow::Find(
        display_->Name(), 60s, [&] { return chromium_->Running(); }, why);
    return page_ != nullptr;
}

bool TolvinSession::StartTolvin(const std::filesystem::path& program, const std::string& ini,
                                std::string& why, const std::vector<std::string>& arguments) {
    // The program runs from a folder of its own, with its settings beside it.
    const std::filesystem::path copy = scratch_ / "program" / "tolvin";
    std::error_code error;
    // Overwriting lets a session start the program again. The earlier one must have ended by then:
    // Linux refuses to write to an executable that is running.
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        why = "cannot copy " + program.string() + ": " + error.message();
        return false;
    }
    // Replaces the whole file, so settings that an earlier run saved do not carry over.
    std::ofstream(scratch_ / "program" / "PlayTolvin.ini") << ini;
    const std::filesystem::path desktop = scratch_ / "desktop";
    if (!WritePageHandler(desktop, scratch_ / "opened-pages.txt")) {
        why = "cannot write the desktop's handler for web pages under " + desktop.string();
        return false;
    }
    std::vector<std::string> command = {copy.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    tolvin_ = ChildProcess::Start(command, display_->Name(), scratch_ / "program",
                                  scratch_ / "tolvin.log", why,
                                  {"XDG_DATA_HOME=" + (desktop / "data").string(),
                                   "XDG_CONFIG_HOME=" + (desktop / "config").string(),
                                   "XDG_STATE_HOME=" + (desktop / "state").string()});
    if (tolvin_ == nullptr) {
        return false;
    }
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    const bool shown = PollUntil(
        [&] {
            // Looked up afresh at each poll, so a restart gets the new window's handle. The width
            // must match exactly, but the height may be larger, since the menu bar's share is not
            // yet known.
            window_ = probe_->FindWindowNamed(kMainTitle);
            return window_ != 0 && probe_->IsShown(window_) &&
                   probe_->Geometry(window_, x, y, width, height) && width == kClientWidth &&
                   height >= kClientHeight;
        },
        30s);
    if (!shown) {
        why = "no Tolvin window of the expected size; see " + (scratch_ / "tolvin.log").string();
        return false;
    }
    // A window 353 high gives a menu bar of 25. This relies on the window starting expanded.
    menuHeight_ = height - kClientHeight;
    return true;
}

std::vector<std::string> TolvinSession::TolvinOutput() const {
    return LinesOf(scratch_ / "tolvin.log");
}

std::vector<std::string> TolvinSession::OpenedPages() const {
    return LinesOf(scratch_ / "opened-pages.txt");
}

std::vector<std::string> TolvinSession::SavedReports() const {
    // The reports go to the user's state folder, which the session gives `tolvin` a folder of
    // its own for.
    std::vector<std::filesystem::path> files;
    // With an error code a missing folder gives an empty range instead of an exception, so no
    // reports means an empty list.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             scratch_ / "desktop" / "state" / "tolvin" / "reports", error)) {
        files.push_back(entry.path());
    }
    // Their names carry the time they were saved.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    std::vector<std::string> reports;
    for (const std::filesystem::path& file : files) {
        // A new stream for each report: inserting an empty file sets the stream's fail bit, which
        // would block the reports after it.
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        reports.push_back(text.str());
    }
    return reports;
}

bool TolvinSession::OpenSecondPage(std::uint64_t seed, std::string& why) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (!probe_->Geometry(page_->Handle(), x, y, width, height)) {
        why = "the game's window is gone";
        return false;
    }
    // Takes the first window's size and a position offset from it: a first window at (10, 30) puts
    // this one at (130, 150). A folder of its own keeps its files apart from the first browser's.
    secondChromium_ = webtest::ChromiumProcess::Start(
        PageAddress(seed), display_->Name(), scratch_ / "chromium-second", why, width, height,
        {"--window-position=" + std::to_string(x + kSecondPageOffset) + "," +
         std::to_string(y + kSecondPageOffset)});
    if (secondChromium_ == nullptr) {
        return false;
    }
    secondPage_ = webtest::ChromiumGameWindow::Find(
        display_->Name(), 60s, [&] { return secondChromium_->Running(); }, why, page_->Handle());
    return secondPage_ != nullptr;
}

// Drops the window's object before the browser that owns the window. Pointers from SecondPage are
// invalid afterwards; calling this with no second page does nothing.
void TolvinSession::CloseSecondPage() {
    secondPage_.reset();
    secondChromium_.reset();
}

// Collapsed, the client area is 328 - 232 = 96 high, so with a menu bar of 25 the window has to be
// 121. Any other size gives false, which lets callers poll until a collapse or expansion is done.
// The outputs may be changed even then.
bool TolvinSession::ClientOrigin(bool collapsed, int& x, int& y, int& height) {
    int width = 0;
    int windowHeight = 0;
    if (!probe_->Geometry(window_, x, y, width, windowHeight)) {
        return false;
    }
    height = collapsed ? kClientHeight - kCollapse : kClientHeight;
    y += menuHeight_;
    return width == kClientWidth && windowHeight == menuHeight_ + height;
}

bool TolvinSession::CaptureClient(bool collapsed, ScreenPicture& out) {
    int x = 0;
    int y = 0;
    int height = 0;
    // The order matters: Capture needs the corner and height that ClientOrigin fills in.
    return ClientOrigin(collapsed, x, y, height) &&
           probe_->Capture(x, y, kClientWidth, height, out);
}

std::string TolvinSession::Status(bool collapsed) {
    ScreenPicture client;
    if (!CaptureClient(collapsed, client)) {
        return {};
    }
    // Collapsing takes away 232 rows above the status line, so a line at 300 in the expanded
    // window is found at 68.
    const int shift = collapsed ? -kCollapse : 0;
    const ScreenPicture shown = client.Crop(statusRect_.left, statusRect_.top + shift,
                                            statusRect_.Width(), statusRect_.Height());
    for (const auto& [text, picture] : statusPictures_) {
        // The match is exact, so a line half painted or partly covered reads as empty, just like a
        // failed capture.
        if (picture.pixels == shown.pixels) {
            return text;
        }
    }
    return {};
}

bool TolvinSession::WaitForStatus(const std::string& text, std::chrono::milliseconds timeout) {
    // Reads the expanded layout; while the window is collapsed this waits out its timeout.
    return PollUntil([&] { return Status() == text; }, timeout);
}

bool TolvinSession::ClickButton(bool collapsed, int left, int top) {
    int x = 0;
    int y = 0;
    int height = 0;
    if (!ClientOrigin(collapsed, x, y, height)) {
        return false;
    }
    // With the client area at (100, 125), the button at (11, 230) is clicked at (159, 372). For a
    // collapsed window the caller passes `top` already reduced by the collapse. True means the
    // click was sent, so callers wait for its effect themselves.
    probe_->Click(x + left + 48, y + top + 17);
    return true;
}

} // namespace gtktest
