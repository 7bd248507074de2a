// The Linux program: Tolvin's main window on a GTK 3 desktop, beside the game in the browser.

#include "app/gtk/gtk_platform.h"
#include "app/program_main.h"

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    // Skips the program's name; with argc at 0 there is no name and the range is empty.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const app::CommandLineParse parse = app::ParseCommandLine(arguments);
    // Answered before GTK starts, so these answers need no display. The options are dereferenced
    // further down, so a failed parse has to end here.
    if (const auto answer = app::AnswerBeforeRunning(parse, "tolvin")) {
        (answer->isError ? std::cerr : std::cout) << answer->text;
        return answer->exitCode;
    }
    std::string why;
    std::unique_ptr<app::gtk::GtkPlatform> platform =
        app::gtk::GtkPlatform::Create(argc, argv, why);
    if (platform == nullptr) {
        std::cerr << "tolvin: " << why << '\n';
        return 1;
    }
    const bool statusLines = parse.options->verbose || isatty(STDOUT_FILENO) == 1;
    // The services refer to the platform object, which lives until main returns.
    return app::RunProgram(platform->Services(), *parse.options, std::cout, statusLines);
}
