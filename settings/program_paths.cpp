/*
 * Splits the executable's path at its last separator to get the program's folder and the INI path,
 * and builds the path of a sound file in two stages. ResolveSoundPath works in backslash form on
 * every system, and NativeSoundPath then turns the result into the form the system opens;
 * SoundFileToPlay runs both in that order. Apart from GetExeDirectory, which asks the platform for
 * the running executable, the functions work on their arguments alone and never look at the disk.
 */
#include "settings/program_paths.h"

#include "platform/executable_path.h"
#include "platform/path_separator.h"

namespace settings {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

// For example, "C:/Games//Tolvin" first becomes "C:\Games\\Tolvin\" and comes back as
// "C:\Games\Tolvin\".
std::string CleanBaseDirectory(std::string_view base) {
    std::string slashed(base);
    for (char& c : slashed) {
        if (c == '/') {
            c = '\\';
        }
    }
    // Appended before the runs are collapsed, so a base that already ends in a separator still
    // ends with just one.
    slashed += '\\';
    std::string cleaned;
    cleaned.reserve(slashed.size());
    // A network path (\\server\share) keeps its two leading backslashes.
    const bool network =
        slashed.size() > 2 && slashed[0] == '\\' && slashed[1] == '\\' && slashed[2] != '\\';
    if (network) {
        cleaned = "\\\\";
    }
    // A network path starts at index 2 because its two backslashes are already in the result; the
    // server name follows them, so nothing is dropped there.
    for (std::size_t i = network ? 2 : 0; i < slashed.size(); ++i) {
        if (slashed[i] == '\\' && !cleaned.empty() && cleaned.back() == '\\') {
            continue;
        }
        cleaned += slashed[i];
    }
    return cleaned;
}

} // namespace

std::string GetExeDirectory() {
    return ExeDirectoryOf(platform::ExecutablePath());
}

std::string ExeDirectoryOf(std::string_view exePath) {
    const std::size_t separator = exePath.rfind(platform::kPathSeparator);
    return separator == std::string_view::npos ? std::string()
                                               : std::string(exePath.substr(0, separator));
}

std::string IniPathBeside(std::string_view exePath) {
    const std::size_t separator = exePath.rfind(platform::kPathSeparator);
    if (separator == std::string_view::npos) {
        return {};
    }
    std::string path(exePath.substr(0, separator + 1));
    path += kIniFileName;
    // The strict comparison leaves one byte for the NUL: 259 characters pass, 260 give an empty
    // path.
    return path.size() < kMaxIniPathBytes ? path : std::string();
}

std::string ResolveSoundPath(std::string_view baseDirectory, std::string_view fileName) {
    // Only the drive prefix is tested, so "C:tone.wav" also counts as complete and is not joined
    // to the base.
    if (HasDrive(fileName) || (platform::kPathSeparator == '/' && fileName.starts_with('/'))) {
        return std::string(fileName);
    }
    // The cleaned base ends with a backslash, so its drive and folder are all of it, and the
    // name's folder, name and extension together are the whole name.
    return CleanBaseDirectory(baseDirectory) + std::string(fileName);
}

std::string NativeSoundPath(std::string_view path) {
    std::string native(path);
    // Backslashes that came with the file name are converted too, so a stored "sounds\a.wav" also
    // works where '/' separates folders.
    if (platform::kPathSeparator != '\\') {
        for (char& c : native) {
            if (c == '\\') {
                c = platform::kPathSeparator;
            }
        }
    }
    return native;
}

std::string SoundFileToPlay(std::string_view baseDirectory, std::string_view fileName) {
    return NativeSoundPath(ResolveSoundPath(baseDirectory, fileName));
}

} // namespace settings
