#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace gtktest {

// A program started for a test on a given X display, in a process group of its own that ends
// with this object (and with the test process, should that crash). Its output goes to a file.
class ChildProcess {
public:
    // Null, with `why` set, when the program cannot be started. `arguments[0]` is the program;
    // `environment` holds further NAME=value settings for it.
    static std::unique_ptr<ChildProcess>
    Start(const std::vector<std::string>& arguments, const std::string& display,
          const std::filesystem::path& workingFolder, const std::filesystem::path& outputFile,
          std::string& why, const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // The exit code once the process has ended on its own, if it has; -1 for a signal.
    std::optional<int> ExitCode();

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}

    pid_t pid_;
    std::optional<int> exitCode_;
};

// Whether `program` is an executable on the PATH.
bool OnPath(const std::string& program);

} // namespace gtktest
