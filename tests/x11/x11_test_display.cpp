#include "tests/x11/x11_test_display.h"

#include <X11/Xatom.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace x11test {

namespace {

constexpr int kDisplayFd = 5;
constexpr std::chrono::seconds kStartTimeout{20};

// Starts a program with stdout and stderr on /dev/null, and `extraFd` (if not -1) as file
// descriptor kDisplayFd. The environment is ours, with DISPLAY replaced when `display` is given.
// The program is ended with the test process, even when that crashes.
pid_t Spawn(const std::vector<std::string>& arguments, int extraFd, const std::string& display) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (display.empty() || std::strncmp(*entry, "DISPLAY=", 8) != 0) {
            environment.emplace_back(*entry);
        }
    }
    if (!display.empty()) {
        environment.push_back("DISPLAY=" + display);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) {
        return pid; // the child's id, or -1
    }
    // In the child only calls that are safe after fork, up to exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) {
        _exit(127); // the parent is already gone
    }
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    if (extraFd == kDisplayFd) {
        // Already in place (when descriptors below it were taken, as under ctest): dup2 onto
        // itself would leave close-on-exec set.
        fcntl(kDisplayFd, F_SETFD, 0);
    } else if (extraFd >= 0) {
        dup2(extraFd, kDisplayFd); // dup2 clears close-on-exec
    }
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

void Stop(pid_t& pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }
}

// Reads the display number that Xvfb writes once it accepts connections.
bool ReadDisplayNumber(int fd, std::string& number) {
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got <= 0) {
            return false; // the server exited
        }
        if (c == '\n') {
            return !number.empty();
        }
        number += c;
    }
    return false;
}

bool HasManagerCheck(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool present =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &items, &after, &data) == Success &&
        type == XA_WINDOW && items == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return present;
}

// Openbox announces itself before it handles map requests, and one made in between is lost:
// a probe window is mapped again until the manager takes it in.
bool ManagesNewWindows(Display* display) {
    const Window probe =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    bool managed = false;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (!managed && std::chrono::steady_clock::now() < deadline) {
        XUnmapWindow(display, probe);
        XMapWindow(display, probe);
        managed = WaitFor(
            display,
            [&] {
                Atom type = None;
                int format = 0;
                unsigned long items = 0;
                unsigned long after = 0;
                unsigned char* data = nullptr;
                XGetWindowProperty(display, probe, wmState, 0, 2, False, wmState, &type, &format,
                                   &items, &after, &data);
                if (data != nullptr) {
                    XFree(data);
                }
                return items > 0;
            },
            std::chrono::milliseconds(500));
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return managed;
}

} // namespace

std::unique_ptr<PrivateDisplay> PrivateDisplay::Start(bool withWindowManager, std::string& why,
                                                      const std::string& screen) {
    std::unique_ptr<PrivateDisplay> display(new PrivateDisplay());
    int pipeFds[2] = {-1, -1};
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        why = "no pipe";
        return nullptr;
    }
    display->serverPid_ = Spawn({"Xvfb", "-screen", "0", screen, "-nolisten", "tcp", "-br",
                                 "-noreset", "-displayfd", std::to_string(kDisplayFd)},
                                pipeFds[1], {});
    close(pipeFds[1]);
    std::string number;
    const bool started = display->serverPid_ > 0 && ReadDisplayNumber(pipeFds[0], number);
    close(pipeFds[0]);
    if (!started) {
        why = "Xvfb could not be started";
        return nullptr;
    }
    display->name_ = ":" + number;
    if (!withWindowManager) {
        return display;
    }
    display->windowManagerPid_ = Spawn({"openbox", "--sm-disable"}, -1, display->name_);
    Display* connection = XOpenDisplay(display->name_.c_str());
    const bool managed =
        display->windowManagerPid_ > 0 && connection != nullptr &&
        WaitFor(
            connection, [&] { return HasManagerCheck(connection); }, kStartTimeout) &&
        ManagesNewWindows(connection);
    if (connection != nullptr) {
        XCloseDisplay(connection);
    }
    if (!managed) {
        why = "openbox could not be started";
        return nullptr;
    }
    return display;
}

PrivateDisplay::~PrivateDisplay() {
    Stop(windowManagerPid_);
    Stop(serverPid_);
}

std::string DisplayTestsUnavailable() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return "DISPLAY is not set";
    }
    return {};
}

bool WaitFor(Display* display, const std::function<bool()>& done,
             std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        XSync(display, False);
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace x11test
