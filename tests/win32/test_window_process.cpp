/*
 * Runs the test window program as a separate process and lets a test steer and observe it. A start
 * places the suspended process in a job, resumes it, then polls for the main window, its child and
 * a first "painted" line in the log. After that the tests learn what happened from the log file,
 * read afresh at each look, and from screen pixels. Start() sets the window handles, so it must
 * come before the calls that use them. Ending the program clears process_, which makes a second
 * ending a harmless no.
 */
#include "tests/win32/test_window_process.h"

#include "platform/win32/win32_handles.h"
#include "tests/win32/test_picture.h"

#include <algorithm>
#include <fstream>
#include <thread>

namespace win32test {

namespace {

constexpr DWORD kExitWaitMs = 10000;

// Titles differ between runs: the process and the moment, to the performance counter's tick.
std::string NewTitle() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return "Tolvin test window " + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(now.QuadPart);
}

} // namespace

namespace {

constexpr int kStartAttempts = 3;

// One job shared by the programs started here, made on first use. Its handle stays open until the
// system closes it at the end of this process, and that closing is what ends the programs in the
// job. A failure is remembered as well: the null stays, and later starts fail with it.
HANDLE ProgramsJob() {
    static const HANDLE job = [] {
        const HANDLE created = CreateJobObjectA(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (created != nullptr &&
            !SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits,
                                     sizeof limits)) {
            // Without the kill-on-close limit the job would let its programs live on, so it is
            // given up and reported as null.
            CloseHandle(created);
            return HANDLE{nullptr};
        }
        return created;
    }();
    return job;
}

} // namespace

bool StartProgramInJob(const std::string& program, std::string commandLine,
                       PROCESS_INFORMATION& process, std::string& error) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Suspended until it belongs to the job, so that none of its windows can outlive us.
    bool started = false;
    // Up to three attempts with 200 ms before the second and the third; if all fail, `error` holds
    // the last one's code.
    for (int attempt = 0; attempt < kStartAttempts && !started; ++attempt) {
        if (attempt > 0) {
            Sleep(200);
        }
        // The call takes a writable command line, which is why the string is passed by value and
        // handed over through data().
        started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                 CREATE_SUSPENDED, nullptr, nullptr, &startup, &process) != FALSE;
        if (!started) {
            error = "cannot start " + program + ", error " + std::to_string(GetLastError());
        }
    }
    if (!started) {
        return false;
    }
    const HANDLE job = ProgramsJob();
    if (job == nullptr || !AssignProcessToJobObject(job, process.hProcess)) {
        // The message is built before KillProgram, whose own system calls may replace the last
        // error.
        error = "cannot put " + program + " into a job, error " + std::to_string(GetLastError());
        KillProgram(process);
        return false;
    }
    // A start that succeeded on a later attempt still carries the message of the failed one.
    error.clear();
    ResumeThread(process.hThread);
    return true;
}

bool BecomesForeground(const std::function<void()>& activate, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        activate();
        if (WaitUntil(done, std::chrono::milliseconds(500))) {
            return true;
        }
    }
    return false;
}

// `done` is asked before any sleep, so a condition that already holds costs no wait, and once more
// after the deadline, because it may have come true since the previous look.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return done();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

namespace {

// Carries the search through EnumWindows' single LPARAM. The strings are references to the
// caller's, so it must not outlive FindProcessWindow.
struct ProcessWindowSearch {
    DWORD processId;
    const std::string& className;
    const std::string& title;
    HWND found;
};

// Returning FALSE stops the enumeration at the first match, TRUE goes on to the next window. The
// buffers cut a class name at 63 characters and a title at 255, so anything longer to look for is
// never matched.
BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<ProcessWindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    if (owner == search->processId && IsWindowVisible(window) && className == search->className &&
        (search->title.empty() || title == search->title)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND FindProcessWindow(DWORD processId, const std::string& className, const std::string& title) {
    ProcessWindowSearch search{processId, className, title, nullptr};
    // EnumWindows returns only after the last callback, so the local `search` outlives its use.
    // Its result is also FALSE when a match stops it, hence only `found` counts.
    EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string ExecutableFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // Keeps everything up to the last separator: for C:\t\a.exe that is index 4, so the first 5
    // characters, C:\t\, remain. With no separator npos + 1 wraps to 0 and the folder is empty.
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

TestWindowProcess::TestWindowProcess() : title_(NewTitle()) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    // The log shares the title's two numbers: a title ending in 1234-56789 gives
    // tolvin_test_window_1234_56789.log.
    logPath_ = std::string(folder) + "tolvin_test_window_" + std::to_string(GetCurrentProcessId()) +
               "_" + title_.substr(title_.find_last_of('-') + 1) + ".log";
    // Start() accepts a "painted" line anywhere in the log, so an old file of this name must not
    // be there.
    DeleteFileA(logPath_.c_str());
}

TestWindowProcess::~TestWindowProcess() {
    // The program goes first, since a file it still holds open may refuse deletion.
    Kill();
    DeleteFileA(logPath_.c_str());
}

bool TestWindowProcess::Start() {
    const std::string program = ExecutableFolder() + "tolvin_test_window.exe";
    // Each argument is quoted because the title, and possibly the paths, contain spaces.
    std::string commandLine = "\"" + program + "\" \"" + logPath_ + "\" \"" + title_ + "\"";
    if (!StartProgramInJob(program, commandLine, process_, error_)) {
        return false;
    }
    // The main window exists a moment before its child does. A program that ends instead
    // could not make its window, usually for want of a display.
    const auto ended = [&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; };
    // The wait also stops when the program ends, so `found` alone does not mean success; child_
    // tells the two apart.
    const bool found = WaitUntil(
        [&] {
            window_ = FindWindowA(kWindowClass, title_.c_str());
            child_ = window_ != nullptr ? FindWindowExA(window_, nullptr, kChildClass, nullptr)
                                        : nullptr;
            return child_ != nullptr || ended();
        },
        std::chrono::seconds(30));
    if (!found || child_ == nullptr) {
        DWORD exitCode = 0;
        if (ended() && GetExitCodeProcess(process_.hProcess, &exitCode)) {
            error_ = "the test window program ended with code " + std::to_string(exitCode) +
                     " before its window appeared (is DISPLAY set to a running X server?)";
        } else {
            error_ = window_ == nullptr ? "the test window did not appear"
                                        : "the test window's child did not appear";
        }
        return false;
    }
    if (!WaitForLog({"painted"}, 0, std::chrono::seconds(30))) {
        error_ = "the test window did not paint";
        return false;
    }
    return true;
}

platform::WindowHandle TestWindowProcess::Window() const {
    return platform::win32::ToWindowHandle(window_);
}

platform::WindowHandle TestWindowProcess::Child() const {
    return platform::win32::ToWindowHandle(child_);
}

platform::Point TestWindowProcess::ClientOrigin() const {
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    return platform::Point{origin.x, origin.y};
}

std::vector<std::string> TestWindowProcess::LogLines() const {
    std::vector<std::string> lines;
    std::ifstream file(logPath_);
    // A file that does not exist yet yields no lines. A line caught half-written comes back as it
    // stands, and the next call reads it again.
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool TestWindowProcess::WaitForLog(const std::vector<std::string>& lines, std::size_t skip,
                                   std::chrono::milliseconds timeout) const {
    return WaitUntil(
        [&] {
            const std::vector<std::string> log = LogLines();
            // `skip` is limited to the log's size, since an iterator past the end would be
            // undefined.
            auto next = log.begin() + static_cast<std::ptrdiff_t>(std::min(skip, log.size()));
            for (const std::string& wanted : lines) {
                next = std::find(next, log.end(), wanted);
                if (next == log.end()) {
                    return false;
                }
                // Steps past the match so that one line cannot serve twice: waiting for "painted"
                // twice needs two such lines.
                ++next;
            }
            return true;
        },
        timeout);
}

bool TestWindowProcess::Close() {
    if (process_.hProcess == nullptr) {
        return false;
    }
    PostMessageA(window_, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(process_.hProcess, kExitWaitMs) == WAIT_OBJECT_0;
    // On a timeout the handles are kept, so that Kill() can still end the program.
    if (ended) {
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
        process_ = PROCESS_INFORMATION{};
    }
    return ended;
}

bool KillProgram(PROCESS_INFORMATION& process) {
    if (process.hProcess == nullptr) {
        return false;
    }
    TerminateProcess(process.hProcess, 1);
    // TerminateProcess only starts the ending, hence the wait. Unlike in Close(), the handles are
    // released even if the wait times out.
    const bool ended = WaitForSingleObject(process.hProcess, kExitWaitMs) == WAIT_OBJECT_0;
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    process = PROCESS_INFORMATION{};
    return ended;
}

bool TestWindowProcess::Kill() {
    return KillProgram(process_);
}

bool TestWindowProcess::BringToFront() {
    // Counted before the repaint is requested; counted later, the new "painted" line could already
    // be among the skipped ones and the wait would miss it.
    const std::size_t paints = LogLines().size();
    BringWindowToTop(window_);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return BecomesForeground([&] { SetForegroundWindow(window_); },
                             [&] { return GetForegroundWindow() == window_; }) &&
           WaitForLog({"painted"}, paints) && WaitUntil([&] { return ShowsPicture(); });
}

bool TestWindowProcess::Sync() const {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
}

bool TestWindowProcess::ShowsPicture() const {
    // This is the whole screen's context, so the samples need screen coordinates and a window
    // covering ours would be read instead.
    const HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return false;
    }
    // The corners of the client area, the sprite and a point of the child window.
    const platform::Point samples[] = {
        {0, 0},
        {kClientWidth - 1, 0},
        {0, kClientHeight - 1},
        {kClientWidth - 1, kClientHeight - 1},
        {kSpriteOrigin.x + kSpriteWidth / 2, kSpriteOrigin.y + kSpriteHeight / 2},
        {kChildRect.left + 1, kChildRect.top + 1},
    };
    const platform::Point origin = ClientOrigin();
    // After the first mismatch no more pixels are read, but the loop still runs out to the
    // ReleaseDC below.
    bool shown = true;
    for (const platform::Point sample : samples) {
        // COLORREF is 0x00BBGGRR, like Colour.
        shown = shown && GetPixel(screen, origin.x + sample.x, origin.y + sample.y) ==
                             TestPictureAt(sample.x, sample.y);
    }
    ReleaseDC(nullptr, screen);
    return shown;
}

} // namespace win32test
