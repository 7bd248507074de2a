// Measures the Linux program beside the practice page in Chromium (run by
// scripts/measure-linux-program.sh): the time from its start to its first status text and to
// "Monitoring game...", its share of one CPU while it monitors the page for a minute, and its
// resident memory. Prints one line per figure; exits 1 when the program cannot be run.

#include "tests/gtk/tolvin_session.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The process's user and system time so far, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) {
            user = std::stoull(field);
        } else if (index == 15) {
            system = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A "Name: value kB" line of /proc/<pid>/status, in kB; -1 when missing.
long StatusKilobytes(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return -1;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::stoi(argv[1]) : 60;
    const std::string unavailable = gtktest::TolvinSession::Unavailable(TOLVIN_WEB_PAGE);
    if (!unavailable.empty()) {
        std::fprintf(stderr, "cannot measure: %s\n", unavailable.c_str());
        return 1;
    }
    gtktest::TolvinSession session(std::filesystem::temp_directory_path() / "tolvin-gtk-measure");
    std::string why;
    if (!session.StartDesktop(TOLVIN_WEB_PAGE, 11, why)) {
        std::fprintf(stderr, "cannot measure: %s\n", why.c_str());
        return 1;
    }
    const auto start = Clock::now();
    if (!session.StartTolvin(TOLVIN_PROGRAM, "[GENERAL]\nAlwaysHint:=0\n", why)) {
        std::fprintf(stderr, "cannot measure: %s\n", why.c_str());
        return 1;
    }
    std::printf("window shown:             %8.0f ms after start\n", MillisecondsSince(start));
    if (!gtktest::PollUntil([&] { return !session.Status().empty(); }, 60s)) {
        std::fprintf(stderr, "no status text within a minute\n");
        return 1;
    }
    std::printf("first status text:        %8.0f ms after start (\"%s\")\n",
                MillisecondsSince(start), session.Status().c_str());
    if (!session.WaitForStatus("Monitoring game...", 60s)) {
        std::fprintf(stderr, "not monitoring within a minute\n");
        return 1;
    }
    std::printf("\"Monitoring game...\":     %8.0f ms after start\n", MillisecondsSince(start));

    const pid_t pid = session.Tolvin().Pid();
    const double cpuBefore = CpuSeconds(pid);
    const auto monitorStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = CpuSeconds(pid) - cpuBefore;
    const double wall = MillisecondsSince(monitorStart) / 1000.0;
    std::printf("CPU while monitoring:     %8.2f %% of one core (%.2f s in %.0f s)\n",
                100.0 * cpu / wall, cpu, wall);
    std::printf("resident memory:          %8ld kB (peak %ld kB)\n", StatusKilobytes(pid, "VmRSS"),
                StatusKilobytes(pid, "VmHWM"));
    std::printf("still monitoring:         %s\n",
                session.Status() == "Monitoring game..." ? "yes" : "no");
    return 0;
}
