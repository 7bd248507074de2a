#include "settings/settings_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace settings {

namespace {

// The file that SaveSettings writes from scratch with the default values.
const char* const kDefaultFile = "[SPEED]\r\nPlaySpeed:=2\r\n"
                                 "[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\n"
                                 "AlwaysOnTop:=1\r\n"
                                 "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n"
                                 "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=PlayTolvin.wav\r\n"
                                 "[GAME]\r\nplayforvertis=1\r\nplayforhoris=0\r\ndiagonals=0\r\n"
                                 "startpattern=0\r\n";

SettingsValues Loaded(const std::string& path) {
    Settings settings;
    LoadSettings(settings, CConfig(path));
    return ValuesOf(settings);
}

struct LoadCase {
    const char* name;
    const char* file;
    SettingsValues (*expected)();
};

SettingsValues With(void (*change)(SettingsValues&)) {
    SettingsValues values;
    change(values);
    return values;
}

const LoadCase kLoadCases[] = {
    {"Speed0", "[SPEED]\nPlaySpeed:=0\n", [] { return SettingsValues{}; }},
    {"Speed11", "[SPEED]\nPlaySpeed:=11\n", [] { return SettingsValues{}; }},
    {"SpeedMinus3", "[SPEED]\nPlaySpeed:=-3\n", [] { return SettingsValues{}; }},
    {"Speed10", "[SPEED]\nPlaySpeed:=10\n",
     [] { return With([](SettingsValues& v) { v.PlaySpeed = 10; }); }},
    {"Speed1", "[SPEED]\nPlaySpeed:=1\n",
     [] { return With([](SettingsValues& v) { v.PlaySpeed = 1; }); }},
    {"KeyWithoutColonIsNotFound", "[SPEED]\nPlaySpeed=5\n", [] { return SettingsValues{}; }},
    {"ShortPlayTimeForcesPlayAgain", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=3\n",
     [] { return With([](SettingsValues& v) { v.PlayTime = 3; }); }},
    {"NeverStopKeepsPlayAgainOff", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n",
     [] { return With([](SettingsValues& v) { v.AlwaysPlayAgain = false; }); }},
    {"PlayTimeOutOfRangeStaysAsRead", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=9\n",
     [] {
         return With([](SettingsValues& v) {
             v.AlwaysPlayAgain = false;
             v.PlayTime = 9;
         });
     }},
    {"AnyNonZeroIsOn", "[GENERAL]\nAlwaysHint:=7\nMinimizeToTray:=-1\n[GAME]\ndiagonals=2\n",
     [] {
         return With([](SettingsValues& v) {
             v.MinimizeToTray = true;
             v.PlayForDiagonals = true;
         });
     }},
    {"ZeroIsOff", "[GENERAL]\nAlwaysHint:=0\nAlwaysOnTop:=0\n[GAME]\nplayforvertis=0\n",
     [] {
         return With([](SettingsValues& v) {
             v.AlwaysHint = false;
             v.AlwaysOnTop = false;
             v.PlayForVerticals = false;
         });
     }},
    {"EmptySoundFileIsKept", "[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=\n",
     [] {
         return With([](SettingsValues& v) {
             v.PlaySoundOnStart = true;
             v.SoundFile = "";
         });
     }},
    // Text that is not a number reads as 0: the speed falls back to 2, the play time becomes
    // the 1-hour limit, which switches AlwaysPlayAgain on.
    {"TextThatIsNotANumberReadsAsZero",
     "[SPEED]\nPlaySpeed:=fast\n[GENERAL]\nAlwaysHint:=yes\n[AUTO-PLAY]\n"
     "AlwaysPlayAgain:=no\nPlayTime:=long\n",
     [] {
         return With([](SettingsValues& v) {
             v.AlwaysHint = false;
             v.PlayTime = 0;
         });
     }},
    {"AllTwelve",
     "[GAME]\r\nstartpattern=1\r\ndiagonals=1\r\nplayforhoris=1\r\nplayforvertis=0\r\n"
     "[SOUND]\r\nSoundFile:=\"C:\\My Sounds\\ding.wav\"\r\nPlaySoundOnStart2:=1\r\n"
     "[AUTO-PLAY]\r\nPlayTime:=2\r\nAlwaysPlayAgain:=1\r\n"
     "[general]\r\nalwaysontop:=0\r\nminimizetotray:=1\r\nalwayshint:=0\r\n"
     "[SPEED]\r\nPlaySpeed:=7\r\n",
     [] {
         return With([](SettingsValues& v) {
             v.PlaySpeed = 7;
             v.AlwaysHint = false;
             v.MinimizeToTray = true;
             v.AlwaysOnTop = false;
             v.PlayTime = 2;
             v.PlaySoundOnStart = true;
             v.SoundFile = "C:\\My Sounds\\ding.wav";
             v.PlayForVerticals = false;
             v.PlayForHorizontals = true;
             v.PlayForDiagonals = true;
             v.StartPattern = true;
         });
     }},
};

class SettingsLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLoadTest, AppliesTheLoadRulesAndLeavesTheFile) {
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    WriteBytes(path, GetParam().file);
    EXPECT_EQ(Loaded(path), GetParam().expected());
    EXPECT_EQ(ReadBytes(path), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsLoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

TEST(SettingsStore, DefaultsWithoutAFile) {
    TempFolder folder;
    Settings settings;
    settings.PlaySpeed = 5;
    settings.SoundFile = "other.wav";
    settings.StartPattern = true;
    LoadSettings(settings, CConfig(folder.File("PlayTolvin.ini")));
    const SettingsValues values = ValuesOf(settings);
    EXPECT_EQ(values.PlaySpeed, 2);
    EXPECT_TRUE(values.AlwaysHint);
    EXPECT_FALSE(values.MinimizeToTray);
    EXPECT_TRUE(values.AlwaysOnTop);
    EXPECT_TRUE(values.AlwaysPlayAgain);
    EXPECT_EQ(values.PlayTime, 6);
    EXPECT_FALSE(values.PlaySoundOnStart);
    EXPECT_EQ(values.SoundFile, "PlayTolvin.wav");
    EXPECT_TRUE(values.PlayForVerticals);
    EXPECT_FALSE(values.PlayForHorizontals);
    EXPECT_FALSE(values.PlayForDiagonals);
    EXPECT_FALSE(values.StartPattern);
    EXPECT_EQ(values, SettingsValues{});
    EXPECT_EQ(ValuesOf(Settings{}), SettingsValues{});
}

TEST(SettingsStore, SaveWritesANewFileInTheDocumentedLayout) {
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    SaveSettings(SettingsValues{}, CConfig(path));
    EXPECT_EQ(ReadBytes(path), kDefaultFile);
}

TEST(SettingsStore, SaveKeepsAnExistingFilesOrderAndStrangers) {
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    WriteBytes(path, "; my notes\n[GAME]\ndiagonals=1\nextra=keep me\n\n"
                     "[SPEED]\nPlaySpeed:=3\n[Other]\nx=1\n");
    SettingsValues values;
    values.PlaySpeed = 9;
    values.SoundFile = "sounds\\ding.wav";
    SaveSettings(values, CConfig(path));
    EXPECT_EQ(ReadBytes(path),
              "; my notes\n[GAME]\ndiagonals=0\nextra=keep me\nplayforvertis=1\n"
              "playforhoris=0\nstartpattern=0\n\n[SPEED]\nPlaySpeed:=9\n[Other]\nx=1\n"
              "[GENERAL]\nAlwaysHint:=1\nMinimizeToTray:=0\nAlwaysOnTop:=1\n"
              "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\n"
              "[SOUND]\nPlaySoundOnStart2:=0\nSoundFile:=sounds\\ding.wav\n");
}

TEST(SettingsStore, SaveLeavesMemoryAndLoadBringsTheFilesValues) {
    TempFolder folder;
    const CConfig config(folder.File("PlayTolvin.ini"));
    Settings settings;
    settings.SettingsChanged = true;
    SettingsValues values;
    values.PlaySpeed = 10;
    values.AlwaysHint = false;
    values.MinimizeToTray = true;
    values.AlwaysOnTop = false;
    values.AlwaysPlayAgain = false;
    values.PlayTime = 1; // below 6: the load switches AlwaysPlayAgain on
    values.PlaySoundOnStart = true;
    values.SoundFile = "D:\\Media Files\\tada tada.wav";
    values.PlayForVerticals = false;
    values.PlayForHorizontals = true;
    values.PlayForDiagonals = true;
    values.StartPattern = true;

    SaveSettings(values, config);
    EXPECT_EQ(ValuesOf(settings), SettingsValues{});

    LoadSettings(settings, config);
    SettingsValues expected = values;
    expected.AlwaysPlayAgain = true;
    EXPECT_EQ(ValuesOf(settings), expected);
    EXPECT_EQ(config.ReadInt("AUTO-PLAY", "AlwaysPlayAgain:", 9), 0);
    EXPECT_TRUE(settings.SettingsChanged) << "loading is not the dialog's OK";
}

} // namespace settings
