#pragma once

#include "screen/image/cx_image.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// Bad input to a probe command: the message becomes the "error:" line and the exit status 2.
struct ProbeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The BMP picture in the file; ProbeError when the file is missing, unreadable or no picture.
screen::CxImage ReadPicture(const std::string& path);

// `ini FILE`: one INI operation per JSON line on standard input, one JSON answer per line.
void RunIniCommand(const std::string& iniPath, std::istream& in, std::ostream& out);

// `engine`: move-engine scenarios as JSON lines.
void RunEngineCommand(std::istream& in, std::ostream& out);

// `search IMAGE TEMPLATE TOL [PERCENT]` (the words after "search"): the template picture's first
// match in the image picture, by MatchTemplate, or MatchTemplateCounting with PERCENT; prints
// "found X Y" (the match's centre) or "none".
void RunSearchCommand(const std::vector<std::string>& args, std::ostream& out);

// `count IMAGE R G B TOL` (the words after "count"): the number of the picture's pixels within
// TOL of the colour.
void RunCountCommand(const std::vector<std::string>& args, std::ostream& out);

// `text IMAGE PROFILE` (the words after "text"): the number reader on the whole picture with the
// reading profile card, reel, tokens or score; prints the text read, a tab and its value.
void RunTextCommand(const std::vector<std::string>& args, std::ostream& out);

// `screen IMAGE` (the words after "screen"): one full reading of a picture of a whole game window
// as TakeSnapshot copies it; prints the reader's findings as one JSON object.
void RunScreenCommand(const std::vector<std::string>& args, std::ostream& out);
