#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace webtest {

// Debian's Chromium binary, run directly: the /usr/bin/chromium wrapper adds flags of its own
// and changes the window class. TOLVIN_CHROMIUM names another one.
std::string ChromiumBinary();

// One Chromium showing one page as an app window (no tabs, no toolbar) on a given X display,
// with everything it keeps in a scratch folder: a fresh profile each time (Chromium remembers
// the zoom per site), its own home and XDG folders, no D-Bus session. Its output goes to
// chromium.log in the scratch folder. It runs in a process group of its own, which is ended with
// this object, and it ends with the test process, even when that crashes.
class ChromiumProcess {
public:
    // Null, with `why` set, when Chromium cannot be started. The page area of the window is
    // `width` x `height` pixels; `moreFlags` are added to the command line.
    static std::unique_ptr<ChromiumProcess>
    Start(const std::string& url, const std::string& display, const std::filesystem::path& scratch,
          std::string& why, int width = 848, int height = 600,
          const std::vector<std::string>& moreFlags = {});
    ~ChromiumProcess();
    ChromiumProcess(const ChromiumProcess&) = delete;
    ChromiumProcess& operator=(const ChromiumProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Whether the browser process still runs.
    bool Running();

private:
    explicit ChromiumProcess(pid_t pid) : pid_(pid) {}

    pid_t pid_;
};

} // namespace webtest
