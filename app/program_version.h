#pragma once

// The program's name and version, read by the C++ code and by the Windows resource script (whose
// compiler takes only the preprocessor's part of C++), so that both are written once.
#define TOLVIN_PROGRAM_NAME "Tumbra Quarn Tolvin"
#define TOLVIN_VERSION_MAJOR 1
#define TOLVIN_VERSION_MINOR 8
#define TOLVIN_VERSION_TEXT "1.8"
