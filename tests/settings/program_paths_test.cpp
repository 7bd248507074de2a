#include "platform/executable_path.h"
#include "settings/config.h"
#include "settings/program_paths.h"

#include <gtest/gtest.h>

namespace settings {

namespace {

struct SoundPathCase {
    const char* base;
    const char* fileName;
    const char* expected;
};

class SettingsSoundPathTest : public ::testing::TestWithParam<SoundPathCase> {};

TEST_P(SettingsSoundPathTest, Resolves) {
    EXPECT_EQ(ResolveSoundPath(GetParam().base, GetParam().fileName), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsSoundPathTest,
    ::testing::Values(
        SoundPathCase{"C:\\Games\\Tool", "PlayTolvin.wav", "C:\\Games\\Tool\\PlayTolvin.wav"},
        SoundPathCase{"C:\\Games\\Tool", "D:\\Sounds\\a.wav", "D:\\Sounds\\a.wav"},
        SoundPathCase{"C:\\Games\\Tool", "d:a.wav", "d:a.wav"},
        SoundPathCase{"C:/Games//Tool", "PlayTolvin.wav", "C:\\Games\\Tool\\PlayTolvin.wav"},
        SoundPathCase{"C:\\Games\\Tool\\", "PlayTolvin.wav", "C:\\Games\\Tool\\PlayTolvin.wav"},
        SoundPathCase{"C:\\Games\\\\\\Tool", "x.wav", "C:\\Games\\Tool\\x.wav"},
        SoundPathCase{"C:\\Games\\Tool", "sounds\\ding.wav", "C:\\Games\\Tool\\sounds\\ding.wav"},
        SoundPathCase{"C:\\Games\\Tool", "sounds/ding.wav", "C:\\Games\\Tool\\sounds/ding.wav"},
        SoundPathCase{"C:\\Games\\Tool", "\\ding.wav", "C:\\Games\\Tool\\\\ding.wav"},
        SoundPathCase{"C:\\Games\\Tool", "my.song.wav", "C:\\Games\\Tool\\my.song.wav"},
        SoundPathCase{"C:\\Games\\Tool", "", "C:\\Games\\Tool\\"},
        SoundPathCase{"C:\\Games\\Tool", "1:x.wav", "C:\\Games\\Tool\\1:x.wav"},
        SoundPathCase{"\\\\server\\share\\Tool", "a.wav", "\\\\server\\share\\Tool\\a.wav"},
        SoundPathCase{"//server/share//Tool", "a.wav", "\\\\server\\share\\Tool\\a.wav"},
        SoundPathCase{"", "a.wav", "\\a.wav"}));

TEST(SettingsPaths, PosixNamesAreKeptOrTurnedNative) {
#ifdef _WIN32
    EXPECT_EQ(ResolveSoundPath("C:\\Games\\Tool", "/x.wav"), "C:\\Games\\Tool\\/x.wav");
    EXPECT_EQ(NativeSoundPath("C:\\Games\\Tool\\x.wav"), "C:\\Games\\Tool\\x.wav");
#else
    EXPECT_EQ(ResolveSoundPath("/opt/tolvin", "/home/me/ding.wav"), "/home/me/ding.wav");
    EXPECT_EQ(SoundFileToPlay("/opt/tolvin", "PlayTolvin.wav"), "/opt/tolvin/PlayTolvin.wav");
    EXPECT_EQ(SoundFileToPlay("/opt//tolvin/", "sounds\\ding.wav"), "/opt/tolvin/sounds/ding.wav");
    EXPECT_EQ(SoundFileToPlay("/opt/tolvin", "/home/me/ding.wav"), "/home/me/ding.wav");
#endif
}

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

TEST(SettingsPaths, IniFileLiesBesideTheExecutable) {
    const std::string exe = std::string("top") + kSeparator + "dir" + kSeparator + "tolvin.exe";
    EXPECT_EQ(ExeDirectoryOf(exe), std::string("top") + kSeparator + "dir");
    EXPECT_EQ(IniPathBeside(exe),
              std::string("top") + kSeparator + "dir" + kSeparator + "PlayTolvin.ini");
    EXPECT_EQ(ExeDirectoryOf("tolvin.exe"), "");
    EXPECT_EQ(IniPathBeside("tolvin.exe"), "");

    // With its terminating NUL the INI path must fit into 260 bytes.
    const std::string folder = std::string(259 - 1 - 14, 'f') + kSeparator;
    EXPECT_EQ(IniPathBeside(folder + "tolvin.exe").size(), 259u);
    EXPECT_EQ(IniPathBeside("f" + folder + "tolvin.exe"), "");
}

TEST(SettingsPaths, TheRunningExecutablesFolder) {
    const std::string exe = platform::ExecutablePath();
    ASSERT_FALSE(exe.empty());
    const std::string folder = GetExeDirectory();
    EXPECT_EQ(folder + kSeparator + exe.substr(folder.size() + 1), exe);
    if (exe.size() < 240) {
        EXPECT_EQ(CConfig().Path(), folder + kSeparator + "PlayTolvin.ini");
    }
}

} // namespace

} // namespace settings
