#pragma once

#include <cstddef>
#include <cstdio> // defines the C library's format rules on mingw-w64
#include <filesystem>

// Lets the compiler check the arguments of a printf-style function against its format, with
// the format rules of the C library that this build uses.
#if defined(__MINGW_PRINTF_FORMAT)
#define TOLVIN_PRINTF_FORMAT(formatIndex, firstArgument)                                           \
    __attribute__((format(__MINGW_PRINTF_FORMAT, formatIndex, firstArgument)))
#else
#define TOLVIN_PRINTF_FORMAT(formatIndex, firstArgument)                                           \
    __attribute__((format(printf, formatIndex, firstArgument)))
#endif

namespace input {

// The name of the debug log in its folder.
inline constexpr const char* kDebugLogFileName = "PlayTolvin-debug.log";

// The longest line the log takes, its line break not counted: longer messages are cut there.
inline constexpr std::size_t kMaxDebugLogLine = 65535;

// A text file of diagnostic lines for one run: the first line written in a run replaces
// whatever an earlier run left, every later one is appended. Each line is written and the file
// closed again at once, so the file is complete whenever the program stops. A file that cannot
// be written is skipped without a word.
class DebugLog {
public:
    explicit DebugLog(std::filesystem::path path);

    // Formats one line as printf does and appends it with a line break.
    void WriteDebugLog(const char* format, ...) TOLVIN_PRINTF_FORMAT(2, 3);

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    bool written_ = false; // a line of this run is in the file, or was tried
};

// Where the program keeps its debug log: the user's own state folder, in a folder of the
// program's name, so that a program installed where users may not write still logs. Empty when
// the system names no such folder.
std::filesystem::path DefaultDebugLogPath();

} // namespace input
