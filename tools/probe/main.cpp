// tolvin-probe: runs Tolvin's core on files and standard input, for maintainers and support.
// Every command prints to standard output and exits 0; bad input prints one "error:" line to
// standard error and exits 2.

#include "tools/probe/probe_commands.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kUsage = "usage: tolvin-probe ini FILE | engine | search IMAGE TEMPLATE TOL "
                           "[PERCENT] | count IMAGE R G B TOL | text IMAGE PROFILE | screen IMAGE";

void Run(const std::vector<std::string>& args) {
    if (args.empty()) {
        throw ProbeError(kUsage);
    }
    const std::string& command = args[0];
    if (command == "ini" && args.size() == 2) {
        RunIniCommand(args[1], std::cin, std::cout);
    } else if (command == "engine" && args.size() == 1) {
        RunEngineCommand(std::cin, std::cout);
    } else if (command == "search" && (args.size() == 4 || args.size() == 5)) {
        RunSearchCommand({args.begin() + 1, args.end()}, std::cout);
    } else if (command == "count" && args.size() == 6) {
        RunCountCommand({args.begin() + 1, args.end()}, std::cout);
    } else if (command == "text" && args.size() == 3) {
        RunTextCommand({args.begin() + 1, args.end()}, std::cout);
    } else if (command == "screen" && args.size() == 2) {
        RunScreenCommand({args.begin() + 1, args.end()}, std::cout);
    } else {
        throw ProbeError(kUsage);
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        Run(std::vector<std::string>(argv + 1, argv + argc));
        std::cout.flush();
        return std::cout ? 0 : 2;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::fprintf(stderr, "error: %s\n", error.what());
        return 2;
    }
}
