/*
 * Starts a program in a forked child, polls whether it has ended and stops its whole process group
 * when the owning object is destroyed. The child sets up its group, output, folder and environment
 * before it turns into the program, so none of that touches the test process. A polled exit code
 * is kept, because the system gives it out only once.
 */
#include "tests/gtk/child_process.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gtktest {

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments,
                                                  const std::string& display,
                                                  const std::filesystem::path& workingFolder,
                                                  const std::filesystem::path& outputFile,
                                                  std::string& why,
                                                  const std::vector<std::string>& environment) {
    if (arguments.empty()) {
        why = "no program to start";
        return nullptr;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // execvp takes char* but does not change the strings, so const is cast away only for its
        // signature.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // Copies that the child may hand to putenv, made before the fork.
    std::vector<std::string> settings = environment;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        why = "fork failed";
        return nullptr;
    }
    if (pid == 0) {
        // Parent and child both set the group, so it exists whichever of them runs first.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before prctl took effect sends no signal, so a changed parent id ends
        // the child here.
        if (getppid() != parent) {
            _exit(127);
        }
        const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            close(output);
        }
        if (chdir(workingFolder.c_str()) != 0) {
            _exit(127);
        }
        setenv("DISPLAY", display.c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        unsetenv("WAYLAND_DISPLAY");
        for (std::string& setting : settings) {
            // putenv keeps the pointer instead of copying, and coming last lets a setting override
            // those above.
            putenv(setting.data());
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    setpgid(pid, pid);
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid));
}

ChildProcess::~ChildProcess() {
    if (!ExitCode()) {
        // A negative id signals the whole group, not just the program.
        kill(-pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // Whatever it started in its group goes too.
    kill(-pid_, SIGKILL);
}

std::optional<int> ChildProcess::ExitCode() {
    if (exitCode_) {
        return exitCode_;
    }
    int status = 0;
    // WNOHANG makes this a poll: waitpid gives 0 while the process still runs, and the result
    // stays empty.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return exitCode_;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace gtktest
