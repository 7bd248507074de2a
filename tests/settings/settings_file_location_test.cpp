#include "platform/executable_path.h"
#include "settings/program_paths.h"
#include "settings/settings_file_location.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

#ifndef _WIN32
#include "platform/folder_access.h"
#include "tests/settings/temp_folder.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace settings {
namespace {

TEST(ChooseSettingsFile, BesideAWritableProgramElseInTheUsersConfiguration) {
    const std::optional<std::string> unset;
    const struct {
        const char* name;
        bool writable;
        std::optional<std::string> xdgConfigHome;
        std::optional<std::string> home;
        const char* path; // empty: no place
        bool inUserConfig;
    } cases[] = {
        {"a writable program folder wins", true, "/cfg", "/home/me", "/opt/tolvin/PlayTolvin.ini",
         false},
        {"XDG_CONFIG_HOME set", false, "/cfg", "/home/me", "/cfg/tolvin/PlayTolvin.ini", true},
        {"XDG_CONFIG_HOME with a slash", false, "/cfg/", "/home/me", "/cfg/tolvin/PlayTolvin.ini",
         true},
        {"XDG_CONFIG_HOME unset", false, unset, "/home/me",
         "/home/me/.config/tolvin/PlayTolvin.ini", true},
        {"XDG_CONFIG_HOME empty", false, "", "/home/me", "/home/me/.config/tolvin/PlayTolvin.ini",
         true},
        {"XDG_CONFIG_HOME relative", false, "cfg", "/home/me",
         "/home/me/.config/tolvin/PlayTolvin.ini", true},
        {"HOME missing", false, unset, unset, "", false},
        {"HOME empty", false, "", "", "", false},
        {"HOME relative", false, "cfg", "me", "", false},
        {"HOME missing, XDG_CONFIG_HOME set", false, "/cfg", unset, "/cfg/tolvin/PlayTolvin.ini",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsFileLocation location =
            ChooseSettingsFile("/opt/tolvin", c.writable, {c.xdgConfigHome, c.home});
        EXPECT_EQ(location.path, c.path);
        EXPECT_EQ(location.inUserConfig, c.inUserConfig);
        if (location.path.empty()) {
            EXPECT_NE(location.failure.find("HOME"), std::string::npos) << location.failure;
        } else {
            EXPECT_EQ(location.failure, "");
            EXPECT_EQ(location.folder + "/" + std::string(kIniFileName), location.path);
        }
    }
}

TEST(ChooseSettingsFile, AnUnknownProgramFolderOrATooLongPathIsNoPlace) {
    EXPECT_EQ(ChooseSettingsFile("", true, {std::nullopt, "/home/me"}).path,
              "/home/me/.config/tolvin/PlayTolvin.ini");

    // The store takes paths below kMaxIniPathBytes; a longer one is a failure the caller sees.
    const std::string deep = "/" + std::string(kMaxIniPathBytes, 'd');
    const SettingsFileLocation location = ChooseSettingsFile(deep, true, {});
    EXPECT_EQ(location.path, "");
    EXPECT_NE(location.failure.find("too long"), std::string::npos) << location.failure;
}

TEST(FindSettingsFile, TheTestProgramsFolderIsWritableSoTheFileLiesBesideIt) {
    const SettingsFileLocation location = FindSettingsFile();
    EXPECT_EQ(location.path, IniPathBeside(platform::ExecutablePath()));
    EXPECT_FALSE(location.inUserConfig);
    EXPECT_EQ(location.failure, "");
}

#ifndef _WIN32
TEST(FolderAccess, TellsWritableFoldersAndMakesMissingOnesForTheUserAlone) {
    TempFolder temp;
    const std::string root = temp.Path().string();
    EXPECT_TRUE(platform::IsFolderWritable(root));
    EXPECT_FALSE(platform::IsFolderWritable(root + "/missing"));
    EXPECT_FALSE(platform::IsFolderWritable(""));
    WriteBytes(temp.File("file"), "x");
    EXPECT_FALSE(platform::IsFolderWritable(temp.File("file")));
    if (geteuid() != 0) { // the superuser may write anywhere
        chmod(root.c_str(), 0500);
        EXPECT_FALSE(platform::IsFolderWritable(root));
        chmod(root.c_str(), 0700);
    }

    const std::string made = root + "/config/tolvin";
    EXPECT_EQ(platform::MakeFolders(made), "");
    EXPECT_TRUE(platform::IsFolderWritable(made));
    struct stat info {};
    ASSERT_EQ(stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(platform::MakeFolders(made), "") << "an existing folder is fine";

    // A file in the way.
    EXPECT_NE(platform::MakeFolders(temp.File("file") + "/tolvin"), "");
    EXPECT_NE(platform::MakeFolders(temp.File("file")), "");
}

TEST(FolderAccess, ReadsTheEnvironment) {
    setenv("TOLVIN_TEST_VALUE", "", 1);
    EXPECT_EQ(platform::EnvironmentValue("TOLVIN_TEST_VALUE"), std::optional<std::string>(""));
    unsetenv("TOLVIN_TEST_VALUE");
    EXPECT_EQ(platform::EnvironmentValue("TOLVIN_TEST_VALUE"), std::nullopt);
}
#endif

} // namespace
} // namespace settings
