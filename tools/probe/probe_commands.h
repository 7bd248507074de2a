#pragma once

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

// Bad input to a probe command: the message becomes the "error:" line and the exit status 2.
struct ProbeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `ini FILE`: one INI operation per JSON line on standard input, one JSON answer per line.
void RunIniCommand(const std::string& iniPath, std::istream& in, std::ostream& out);

// `engine`: move-engine scenarios as JSON lines.
void RunEngineCommand(std::istream& in, std::ostream& out);
