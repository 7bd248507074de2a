#pragma once

#include "app/program_version.h"

// How the program names itself on the screen.
namespace app {

inline constexpr const char* kProgramTitle =
    TOLVIN_PROGRAM_NAME " " TOLVIN_VERSION_TEXT " - Vuna version";
inline constexpr const char* kProgramName = TOLVIN_PROGRAM_NAME;
inline constexpr const char* kAboutCaption = "About Tumbra Quarn Tolvin";
// The application icon.
inline constexpr unsigned kApplicationIconId = 128;

// The program's version, for reports.
const char* ProgramVersion();

} // namespace app
