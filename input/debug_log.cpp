#include "input/debug_log.h"

#include "platform/user_folders.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

namespace input {

DebugLog::DebugLog(std::filesystem::path path) : path_(std::move(path)) {}

void DebugLog::WriteDebugLog(const char* format, ...) {
    if (path_.empty() || format == nullptr) {
        return;
    }
    std::error_code ignored;
    if (!written_) {
        written_ = true;
        std::filesystem::remove(path_, ignored);
        if (path_.has_parent_path()) {
            std::filesystem::create_directories(path_.parent_path(), ignored);
        }
    }

    std::vector<char> line(kMaxDebugLogLine + 1);
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line.data(), line.size(), format, arguments);
    va_end(arguments);
    if (length < 0) {
        line[0] = '\0'; // a format the library cannot render leaves an empty line
    }

    // Text mode: the system's own line break.
    std::ofstream file(path_, std::ios::out | std::ios::app);
    if (!file) {
        return;
    }
    file << line.data() << '\n';
}

std::filesystem::path DefaultDebugLogPath() {
    const std::filesystem::path folder = platform::UserStateFolder();
    if (folder.empty()) {
        return {};
    }
    return folder / "Tolvin" / kDebugLogFileName;
}

} // namespace input
