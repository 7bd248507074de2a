#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class FileReadStatus {
    Ok,      // the whole file is in the buffer
    Missing, // there is no file (or no folder) of that name
    Failed,  // it exists but could not be read, or is larger than allowed
};

// Reads the whole file at `path` (the system's own spelling, an ANSI path on Windows) into
// `bytes`. A file larger than `maxBytes` is not read and counts as failed.
FileReadStatus ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes);

// Replaces the file at `path` by `bytes` so that no reader ever sees a partial file: the bytes go
// to a new file in the same folder, are flushed to the disk, and that file is renamed over the
// old one. On any failure the old file is left as it was, the new file is removed and the
// result is false.
bool ReplaceWholeFile(const std::string& path, std::string_view bytes);

} // namespace platform
