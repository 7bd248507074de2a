#pragma once

#include "app/command_line.h"
#include "app/program.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace app {

// What a native main answers without starting the program: the help, the version, or an error
// about the command line, with the exit code to end with.
struct EarlyAnswer {
    int exitCode = 0;
    std::string text;
    bool isError = false;
};

// The answer for --help, --version or arguments not understood; nothing when the program is to
// run. `programName` is how the user started it.
std::optional<EarlyAnswer> AnswerBeforeRunning(const CommandLineParse& parse,
                                               std::string_view programName);

// Runs the program on `platform` as `options` ask. `out` receives a line per status change and
// counted game when `statusLines` is set (a terminal, or --verbose), and the statistics at the
// end of a run asked to end after a number of games. Answers the process's exit code.
int RunProgram(const PlatformServices& platform, const CommandLine& options, std::ostream& out,
               bool statusLines);

} // namespace app
