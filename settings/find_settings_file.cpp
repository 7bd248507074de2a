#include "platform/executable_path.h"
#include "settings/program_paths.h"
#include "settings/settings_file_location.h"

#ifndef _WIN32
#include "platform/folder_access.h"
#endif

namespace settings {

SettingsFileLocation FindSettingsFile() {
#ifdef _WIN32
    // Windows programs keep this file beside the executable.
    SettingsFileLocation location;
    location.path = IniPathBeside(platform::ExecutablePath());
    location.folder = GetExeDirectory();
    if (location.path.empty()) {
        location.failure = "no path for the settings file beside the program";
    }
    return location;
#else
    const std::string exeDirectory = GetExeDirectory();
    SettingsFileLocation location = ChooseSettingsFile(
        exeDirectory, platform::IsFolderWritable(exeDirectory),
        {platform::EnvironmentValue("XDG_CONFIG_HOME"), platform::EnvironmentValue("HOME")});
    if (location.inUserConfig && !location.path.empty()) {
        if (std::string failure = platform::MakeFolders(location.folder); !failure.empty()) {
            location.path.clear();
            location.failure = std::move(failure);
        }
    }
    return location;
#endif
}

} // namespace settings
