#include "settings/config.h"
#include "settings/settings_store.h"
#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace settings {

namespace fs = std::filesystem;

namespace {

std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Lines of filler that no reader takes for a section: the settings must be found after them.
std::string Filler(std::size_t bytes) {
    std::string filler;
    filler.reserve(bytes + 64);
    for (int i = 0; filler.size() < bytes; ++i) {
        filler += "filler" + std::to_string(i) + "=some text that nobody reads\r\n";
    }
    return filler;
}

} // namespace

TEST(IniFile, WriteIntoAMissingFolderStoresNothing) {
    TempFolder folder;
    const std::string path = (folder.Path() / "missing" / "PlayTolvin.ini").string();
    const CConfig config(path);
    EXPECT_FALSE(config.WriteString("SPEED", "PlaySpeed:", "5"));
    EXPECT_EQ(config.ReadInt("SPEED", "PlaySpeed:", 2), 2);
    EXPECT_EQ(EntriesIn(folder.Path()), 0u);
}

TEST(IniFile, AFileThatCannotBeReadIsNeverReplaced) {
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    fs::create_directory(path); // a folder where the file should be
    const CConfig config(path);
    EXPECT_EQ(config.ReadString("SOUND", "SoundFile:", "x.wav"), "x.wav");
    EXPECT_FALSE(config.WriteString("SOUND", "SoundFile:", "y.wav"));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(IniFile, AnOversizedFileIsNeitherReadNorReplaced) {
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    WriteBytes(path, "[SPEED]\r\nPlaySpeed:=7\r\n");
    fs::resize_file(path, (64u << 20) + 1); // sparse: costs no disk space
    const CConfig config(path);
    EXPECT_EQ(config.ReadInt("SPEED", "PlaySpeed:", 2), 2);
    EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 3));
    EXPECT_EQ(fs::file_size(path), (64u << 20) + 1);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(IniFile, APathThatDoesNotFitIsNoFile) {
    TempFolder folder;
    const std::string longPath = folder.File(std::string(300, 'n') + ".ini");
    const CConfig config(longPath);
    EXPECT_EQ(config.Path(), "");
    EXPECT_EQ(config.ReadInt("SPEED", "PlaySpeed:", 2), 2);
    EXPECT_EQ(config.ReadString("SOUND", "SoundFile:", "PlayTolvin.wav"), "PlayTolvin.wav");
    EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 3));
    EXPECT_EQ(EntriesIn(folder.Path()), 0u);
}

TEST(IniFile, TenMegabytesLoadAndKeepEveryByteOnWrite) {
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    const std::string head = Filler(10u << 20);
    const std::string tail = "[GAME]\r\nstartpattern=1\r\n[SPEED]\r\nPlaySpeed:=9\r\n";
    WriteBytes(path, head + tail);

    Settings settings;
    LoadSettings(settings, CConfig(path));
    EXPECT_TRUE(settings.StartPattern);
    EXPECT_EQ(settings.PlaySpeed, 9);

    EXPECT_TRUE(CConfig(path).WriteInt("SPEED", "PlaySpeed:", 4));
    EXPECT_EQ(ReadBytes(path), head + "[GAME]\r\nstartpattern=1\r\n[SPEED]\r\nPlaySpeed:=4\r\n");
}

TEST(IniFile, BinaryGarbageGivesDefaultsAndSurvivesAWrite) {
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    std::mt19937 random(20240611);
    std::string garbage(1 << 16, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(random());
        if (c == '[') {
            c = '{'; // no section header can form
        }
    }
    WriteBytes(path, garbage);

    Settings settings;
    LoadSettings(settings, CConfig(path));
    EXPECT_EQ(ValuesOf(settings), SettingsValues{});

    EXPECT_TRUE(CConfig(path).WriteInt("SPEED", "PlaySpeed:", 4));
    const std::string after = ReadBytes(path);
    ASSERT_GE(after.size(), garbage.size());
    EXPECT_EQ(after.substr(0, garbage.size()), garbage);
    EXPECT_EQ(CConfig(path).ReadInt("SPEED", "PlaySpeed:", 2), 4);
}

#ifndef _WIN32

TEST(IniFile, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    const std::string old = Filler(8192) + "[SOUND]\r\nSoundFile:=old.wav\r\n";
    WriteBytes(path, old);

    // A child process whose files may not grow beyond 4 KB: its write of the new 8 KB file fails
    // as on a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool stored = CConfig(path).WriteString("SOUND", "SoundFile:", "new.wav");
        _exit(stored ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as stored";
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(IniFile, AReadOnlyFolderLeavesTheOldFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    WriteBytes(path, "[SPEED]\r\nPlaySpeed:=7\r\n");
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(CConfig(path).WriteInt("SPEED", "PlaySpeed:", 3));
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(path), "[SPEED]\r\nPlaySpeed:=7\r\n");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(IniFile, AReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    WriteBytes(path, "[SPEED]\r\nPlaySpeed:=7\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(CConfig(path).WriteInt("SPEED", "PlaySpeed:", 3));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

#endif

} // namespace settings
