#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace settings {

// The name of the settings file, which lies in the executable's folder.
inline constexpr std::string_view kIniFileName = "PlayTolvin.ini";

// The longest INI path, with its terminating NUL, that the settings accept (the classic Windows
// path limit); a longer one leaves the settings without a file.
inline constexpr std::size_t kMaxIniPathBytes = 260;

// The folder of the running executable, without a trailing separator.
std::string GetExeDirectory();

// `exePath` cut before its last path separator; empty when it has none.
std::string ExeDirectoryOf(std::string_view exePath);

// `exePath` with everything after its last separator replaced by the INI file's name; empty when
// there is no separator or the result does not fit into kMaxIniPathBytes.
std::string IniPathBeside(std::string_view exePath);

// The wave file that `fileName` names, with `baseDirectory` (the executable's folder) for names
// without a drive: the base is cleaned ('/' turned into '\', a '\' appended, runs of '\' made
// single, except the two that open a network path) and the name appended to it. A name that
// starts with a drive letter and a colon comes back unchanged; so does, outside Windows, a name
// that starts with '/'. The result is written with backslashes.
std::string ResolveSoundPath(std::string_view baseDirectory, std::string_view fileName);

// A path from ResolveSoundPath in the system's own spelling: unchanged on Windows, with '/' for
// every '\' elsewhere.
std::string NativeSoundPath(std::string_view path);

// The wave file to hand to the sound service for `fileName`: ResolveSoundPath in the system's
// own spelling. The start-up sound and the options dialog's Test button both play this one.
std::string SoundFileToPlay(std::string_view baseDirectory, std::string_view fileName);

} // namespace settings
