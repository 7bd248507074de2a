/*
 * Starts Chromium as a child process in its own process group and ends the whole group when the
 * object is destroyed. Start prepares folders, arguments, environment and log file before it
 * forks, so that the child has little left to do but redirect its output and exec. Running polls
 * the child without blocking, and the destructor asks the group to stop before it forces it. All
 * of this rests on the child's pid also being its group's id.
 */
#include "tests/web/chromium_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace webtest {

namespace {

// The variables that the scratch folder and the display replace.
bool Replaced(const char* entry) {
    // The "=" belongs to each name, so that only the whole name matches: "HOME=" catches "HOME=/x"
    // but not "HOMEPAGE=/x".
    static constexpr const char* kNames[] = {
        "DISPLAY=",        "HOME=",          "XDG_CONFIG_HOME=",
        "XDG_CACHE_HOME=", "XDG_DATA_HOME=", "DBUS_SESSION_BUS_ADDRESS="};
    for (const char* name : kNames) {
        if (std::strncmp(entry, name, std::strlen(name)) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string ChromiumBinary() {
    const char* chosen = std::getenv("TOLVIN_CHROMIUM");
    // An empty variable counts as unset and gives the default path.
    return chosen != nullptr && *chosen != '\0' ? chosen : "/usr/lib/chromium/chromium";
}

std::unique_ptr<ChromiumProcess> ChromiumProcess::Start(const std::string& url,
                                                        const std::string& display,
                                                        const std::filesystem::path& scratch,
                                                        std::string& why, int width, int height,
                                                        const std::vector<std::string>& moreFlags) {
    const std::string binary = ChromiumBinary();
    if (access(binary.c_str(), X_OK) != 0) {
        why = binary + " is not installed";
        return nullptr;
    }
    std::error_code error;
    const std::filesystem::path profile = scratch / "profile";
    const std::filesystem::path home = scratch / "home";
    // The profile is emptied at each start, so no settings or session of an earlier run affect the
    // page. The home folder is kept.
    std::filesystem::remove_all(profile, error);
    std::filesystem::create_directories(profile, error);
    std::filesystem::create_directories(home / ".config", error);
    std::filesystem::create_directories(home / ".cache", error);
    std::filesystem::create_directories(home / ".local" / "share", error);
    if (error) {
        why = "cannot make the scratch folders under " + scratch.string();
        return nullptr;
    }

    // The first entry becomes argv[0]. The fixed scale factor and colour profile keep one canvas
    // pixel equal to one screen pixel of the same colour, which a pixel comparison depends on.
    std::vector<std::string> arguments = {
        binary,
        "--no-sandbox",
        // Without it a warning bar about --no-sandbox pushes the page down.
        "--test-type",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-quic",
        "--disable-features=Translate,MediaRouter",
        "--password-store=basic",
        "--force-device-scale-factor=1",
        "--force-color-profile=srgb",
        "--disable-gpu",
        "--user-data-dir=" + profile.string(),
        "--app=" + url,
        "--window-size=" + std::to_string(width) + "," + std::to_string(height),
    };
    arguments.insert(arguments.end(), moreFlags.begin(), moreFlags.end());
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // Inherited entries are dropped rather than followed by a second one, since with
        // duplicates it is unclear which a program would read.
        if (!Replaced(*entry)) {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back("DISPLAY=" + display);
    environment.push_back("HOME=" + home.string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    environment.push_back("XDG_CACHE_HOME=" + (home / ".cache").string());
    environment.push_back("XDG_DATA_HOME=" + (home / ".local" / "share").string());
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=disabled:");

    // These arrays point into the strings above, so neither string vector may change before
    // execve. They are built before the fork because allocating memory in the child could deadlock
    // if another thread held the allocator's lock. execve finds their ends by the null pointers.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    const std::string logPath = (scratch / "chromium.log").string();
    // O_CLOEXEC closes this descriptor at exec, while the copies that dup2 makes on 1 and 2 do not
    // inherit the flag and stay open for Chromium.
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0) {
        why = "cannot write " + logPath;
        return nullptr;
    }

    // Read before the fork, so that the child has the right value to compare with.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // In the child only calls that are safe after fork, up to exec.
        setpgid(0, 0);
        // Asks the kernel to send SIGTERM when the parent dies. A parent that died before this
        // call would trigger nothing, so the check after it compares getppid() with the remembered
        // pid.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(127); // the parent is already gone
        }
        dup2(log, 1);
        dup2(log, 2);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    close(log);
    if (pid < 0) {
        why = "fork failed";
        return nullptr;
    }
    // Both sides set the group, so that it exists before the parent may signal it.
    setpgid(pid, pid);
    // Success here means only that the fork worked; if the exec fails, the child exits with 127
    // and Running() turns false.
    return std::unique_ptr<ChromiumProcess>(new ChromiumProcess(pid));
}

bool ChromiumProcess::Running() {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child lives. Once it has ended, the first call
    // collects it and returns its pid, and later calls return -1, so the answer stays false.
    return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
}

ChromiumProcess::~ChromiumProcess() {
    // Chromium's helpers (zygote, renderer) share the group; the browser ends them too.
    kill(-pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    // Also ends at once when Running() has already collected the child, as waitpid then returns
    // -1.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-pid_, SIGKILL);
            // SIGKILL cannot be ignored, so this wait may block; it collects the child so that no
            // zombie remains.
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Helpers still in the group after the browser has gone.
    kill(-pid_, SIGKILL);
}

} // namespace webtest
