#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace settings {

// The two environment values that name a user's configuration folder outside Windows; nothing
// for a variable that is not set.
struct UserConfigEnvironment {
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> home;
};

// Where the settings file lies, or why it has no place.
struct SettingsFileLocation {
    // The file's full path; empty when there is no place for it.
    std::string path;
    // The folder that holds it. A folder in the user's configuration may not exist yet: it is
    // made before the file is first used.
    std::string folder;
    // Whether the file lies in the user's configuration folder rather than beside the executable.
    bool inUserConfig = false;
    // Why there is no place for the file, in words for the user; empty when `path` is set.
    std::string failure;
};

// The settings file outside Windows. It lies beside the executable when the executable's folder
// is writable (a program run from its build or unpacked folder); otherwise in the folder "tolvin"
// of the user's configuration: $XDG_CONFIG_HOME, or ~/.config when that is unset, empty or
// relative (a relative value is not valid and is ignored). Without a usable HOME there, or when
// the path would be too long for the settings store, there is no place for it.
SettingsFileLocation ChooseSettingsFile(std::string_view exeDirectory, bool exeDirectoryWritable,
                                        const UserConfigEnvironment& environment);

// The settings file of the running program: beside the executable on Windows, elsewhere as
// ChooseSettingsFile says for this process's environment, with the folder in the user's
// configuration made when it is missing. A folder that cannot be made is a failure too.
SettingsFileLocation FindSettingsFile();

} // namespace settings
