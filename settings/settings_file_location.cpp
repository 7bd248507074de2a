/*
 * Picks the one place for the settings file by trying candidates in order: the executable's
 * folder, then the XDG folder, then the home folder. PlaceIn builds the result for whichever comes
 * first and applies the length limit. A path that is too long ends the search with a failure;
 * later candidates are not tried.
 */
#include "settings/settings_file_location.h"

#include "settings/program_paths.h"

namespace settings {

namespace {

// An unset variable and an empty one both fail this test, so the choice moves on to the next
// candidate.
bool IsAbsolute(const std::optional<std::string>& folder) {
    return folder.has_value() && folder->starts_with('/');
}

std::string Joined(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    if (!joined.ends_with('/')) {
        joined += '/';
    }
    joined += name;
    return joined;
}

SettingsFileLocation PlaceIn(std::string folder, bool inUserConfig) {
    SettingsFileLocation location;
    // The path is built before the next line moves the folder string away.
    location.path = Joined(folder, kIniFileName);
    location.folder = std::move(folder);
    location.inUserConfig = inUserConfig;
    if (location.path.size() >= kMaxIniPathBytes) {
        // The message takes its copy of the path before the path is cleared; the empty path is
        // what marks the failure.
        location.failure = "the settings file's path is too long: " + location.path;
        location.path.clear();
    }
    return location;
}

} // namespace

SettingsFileLocation ChooseSettingsFile(std::string_view exeDirectory, bool exeDirectoryWritable,
                                        const UserConfigEnvironment& environment) {
    if (exeDirectoryWritable && !exeDirectory.empty()) {
        return PlaceIn(std::string(exeDirectory), false);
    }
    if (IsAbsolute(environment.xdgConfigHome)) {
        return PlaceIn(Joined(*environment.xdgConfigHome, "tolvin"), true);
    }
    if (IsAbsolute(environment.home)) {
        return PlaceIn(Joined(Joined(*environment.home, ".config"), "tolvin"), true);
    }
    SettingsFileLocation nowhere;
    nowhere.failure = "no folder for the settings file: the program's folder is not writable, "
                      "and neither XDG_CONFIG_HOME nor HOME names an absolute folder";
    return nowhere;
}

} // namespace settings
