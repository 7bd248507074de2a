/*
 * Decides from the parsed command line whether a text answers the user at once or the program has
 * to run, and carries out that run with its console output.
 */
#include "app/program_main.h"

#include "app/status_lines.h"

#include <utility>

namespace app {

std::optional<EarlyAnswer> AnswerBeforeRunning(const CommandLineParse& parse,
                                               std::string_view programName) {
    const std::string name(programName);
    // Tested first because the checks below dereference `options`, which is empty after a failed
    // parse.
    if (!parse.options) {
        return EarlyAnswer{kBadCommandLineExitCode,
                           name + ": " + parse.error + "\nTry '" + name + " --help'.\n", true};
    }
    if (parse.options->showHelp) {
        return EarlyAnswer{0, HelpText(programName), false};
    }
    if (parse.options->showVersion) {
        return EarlyAnswer{0, VersionText(), false};
    }
    return std::nullopt;
}

int RunProgram(const PlatformServices& platform, const CommandLine& options, std::ostream& out,
               bool statusLines) {
    // Declared before the program so that it is destroyed after it; the requests hold only a
    // pointer to it.
    StatusLines lines(out);
    ProgramChoices choices;
    choices.requests = RunRequests{options.autoPlay, options.games, statusLines ? &lines : nullptr};
    Program program(platform, std::move(choices));
    program.Run();
    if (options.games > 0) {
        out << StatisticsLine(program.State().statistics) << std::endl;
    }
    return 0;
}

} // namespace app
