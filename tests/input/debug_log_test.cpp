#include "input/debug_log.h"
#include "tests/settings/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using input::DebugLog;

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

#ifdef _WIN32
constexpr const char* kLineBreak = "\r\n";
#else
constexpr const char* kLineBreak = "\n";
#endif

} // namespace

TEST(DebugLogTest, EachRunStartsTheFileAfreshAndAppendsItsLines) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "Tolvin" / "learn" / "debug.log";
    std::filesystem::create_directories(path.parent_path());
    WriteBytes(path.string(), "left by an earlier run\n");

    DebugLog log(path);
    log.WriteDebugLog("case 0x%x: return 'new lett %d' ; %s", 0x1a2bu, 1, ",3,0,-1");
    log.WriteDebugLog("second");
    EXPECT_EQ(ReadBytes(path.string()), std::string("case 0x1a2b: return 'new lett 1' ; ,3,0,-1") +
                                            kLineBreak + "second" + kLineBreak);

    DebugLog nextRun(path);
    nextRun.WriteDebugLog("%d", 42);
    EXPECT_EQ(ReadLines(path), std::vector<std::string>{"42"});
}

TEST(DebugLogTest, MakesItsFolderAndCutsOverlongLines) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "new" / "folders" / "debug.log";
    DebugLog log(path);
    log.WriteDebugLog("%s", std::string(70000, 'a').c_str());
    log.WriteDebugLog("%s", std::string(input::kMaxDebugLogLine, 'b').c_str());
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(input::kMaxDebugLogLine, 'a'));
    EXPECT_EQ(lines[1], std::string(input::kMaxDebugLogLine, 'b'));
}

TEST(DebugLogTest, AFileThatCannotBeWrittenIsSkipped) {
    TempFolder folder;
    const std::filesystem::path blocker = folder.Path() / "not-a-folder";
    WriteBytes(blocker.string(), "a file where the log's folder should be");
    for (const std::filesystem::path& path :
         {folder.Path(), blocker / "debug.log", std::filesystem::path()}) {
        DebugLog log(path);
        log.WriteDebugLog("lost %d", 1);
        log.WriteDebugLog("lost %d", 2);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
    EXPECT_EQ(ReadBytes(blocker.string()), "a file where the log's folder should be");
}

TEST(DebugLogTest, DefaultPathLiesInTheUsersStateFolder) {
    const std::filesystem::path path = input::DefaultDebugLogPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(path.is_absolute());
    EXPECT_EQ(path.filename(), input::kDebugLogFileName);
    EXPECT_EQ(path.parent_path().filename(), "Tolvin");
}
