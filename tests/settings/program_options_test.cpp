#include "platform/sim/clock.h"
#include "platform/sim/file_open_dialog.h"
#include "platform/sim/sound.h"
#include "settings/program_options.h"
#include "settings/program_paths.h"
#include "settings/settings_store.h"
#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace settings {

namespace {

using Status = CProgramOptions::Status;

constexpr const char* kExeDirectory = "C:\\Games\\Tool";

// Every check box of the dialog.
const int kCheckBoxes[] = {kOptionsAlwaysOnTop,     kOptionsAlwaysHint,   kOptionsMinimizeToTray,
                           kOptionsAlwaysPlayAgain, kOptionsStartPattern, kOptionsDiagonals,
                           kOptionsHorizontals,     kOptionsVerticals,    kOptionsPlaySoundOnStart};
const int kSoundControls[] = {kOptionsSoundFile, kOptionsTestSound, kOptionsBrowseSound};

// The check boxes that are checked, in the order of kCheckBoxes.
std::vector<int> CheckedBoxes(const CProgramOptions& dialog) {
    std::vector<int> checked;
    for (int id : kCheckBoxes) {
        if (dialog.IsChecked(id)) {
            checked.push_back(id);
        }
    }
    return checked;
}

class ProgramOptionsTest : public ::testing::Test {
protected:
    CProgramOptions& OpenDialog() {
        dialog_.emplace(settings_,
                        ProgramOptionsServices{sound_, fileDialog_, kExeDirectory, IniPath()});
        dialog_->Open();
        return *dialog_;
    }

    // Every control as the default settings set it.
    static void ExpectShowsTheDefaults(const CProgramOptions& dialog) {
        EXPECT_EQ(CheckedBoxes(dialog),
                  (std::vector<int>{kOptionsAlwaysOnTop, kOptionsAlwaysHint,
                                    kOptionsAlwaysPlayAgain, kOptionsVerticals}));
        EXPECT_EQ(dialog.Value(kOptionsPlayTimeList), 6);
        EXPECT_TRUE(dialog.IsEnabled(kOptionsPlayTimeList));
        for (int id : kSoundControls) {
            EXPECT_FALSE(dialog.IsEnabled(id)) << id;
        }
        EXPECT_EQ(dialog.Text(kOptionsSoundFile), "PlayTolvin.wav");
        EXPECT_EQ(dialog.Value(kOptionsSpeedSlider), 2);
        EXPECT_EQ(dialog.Text(kOptionsSpeedGroup), "Play Speed        2  ");
    }

    std::string IniPath() const { return folder_.File("PlayTolvin.ini"); }
    bool IniExists() const { return std::filesystem::exists(IniPath()); }
    SettingsValues SavedValues() const {
        Settings loaded;
        LoadSettings(loaded, CConfig(IniPath()));
        return ValuesOf(loaded);
    }

    TempFolder folder_;
    Settings settings_;
    platform::sim::SimClock clock_;
    platform::sim::SimSound sound_{clock_};
    platform::sim::SimFileOpenDialog fileDialog_;
    std::optional<CProgramOptions> dialog_;
};

TEST(ProgramOptionsTemplate, ControlsTheDialogAddressesHaveTheirKinds) {
    const platform::DialogTemplate& dialog = ProgramOptionsTemplate();
    EXPECT_EQ(dialog.id, 130u);
    EXPECT_EQ(dialog.caption, "Program options");
    EXPECT_EQ(dialog.width, 214);
    EXPECT_EQ(dialog.height, 258);

    std::set<int> ids;
    std::set<int> templateCheckBoxes;
    for (const platform::DialogControl& control : dialog.controls) {
        if (control.id != platform::kNoControlId) {
            EXPECT_TRUE(ids.insert(control.id).second) << "id " << control.id << " twice";
        }
        if (control.kind == platform::ControlKind::CheckBox) {
            templateCheckBoxes.insert(control.id);
        }
    }
    EXPECT_EQ(templateCheckBoxes, std::set<int>(std::begin(kCheckBoxes), std::end(kCheckBoxes)));

    // The ids that the dialog's rules address are the template's, with the expected kinds.
    const std::pair<int, platform::ControlKind> addressed[] = {
        {kOptionsOk, platform::ControlKind::PushButton},
        {kOptionsCancel, platform::ControlKind::PushButton},
        {kOptionsDefault, platform::ControlKind::PushButton},
        {kOptionsTestSound, platform::ControlKind::PushButton},
        {kOptionsBrowseSound, platform::ControlKind::PushButton},
        {kOptionsSoundFile, platform::ControlKind::Edit},
        {kOptionsPlayTimeList, platform::ControlKind::DropDownList},
        {kOptionsSpeedSlider, platform::ControlKind::Slider},
        {kOptionsSpeedGroup, platform::ControlKind::GroupBox}};
    for (const auto& [id, kind] : addressed) {
        const platform::DialogControl* control = dialog.Find(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_EQ(control->kind, kind) << id;
    }
    EXPECT_TRUE(dialog.Find(kOptionsOk)->defaultButton);
    EXPECT_EQ(dialog.Find(kOptionsTestSound)->iconId, 133u);
    EXPECT_EQ(dialog.Find(kOptionsBrowseSound)->iconId, 134u);
    const platform::DialogControl& list = *dialog.Find(kOptionsPlayTimeList);
    EXPECT_FALSE(list.sorted);
    ASSERT_EQ(list.items.size(), 7u);
    EXPECT_EQ(list.items.front(), "1 hour");
    EXPECT_EQ(list.items[3], "8 hour");
    EXPECT_EQ(list.items.back(), "Never Stop");
    const platform::DialogControl& slider = *dialog.Find(kOptionsSpeedSlider);
    EXPECT_EQ(slider.minimum, 1);
    EXPECT_EQ(slider.maximum, 10);
    EXPECT_EQ(slider.tickFrequency, 1);
    EXPECT_EQ(dialog.Find(platform::kNoControlId), nullptr);
}

TEST(ProgramOptionsCaption, HasEightBlanksBeforeAndTwoAfterTheSpeed) {
    EXPECT_EQ(SpeedCaptionFor(2), "Play Speed        2  ");
    EXPECT_EQ(SpeedCaptionFor(10), "Play Speed        10  ");
}

TEST_F(ProgramOptionsTest, OpensWithTheDefaults) {
    const CProgramOptions& dialog = OpenDialog();
    EXPECT_EQ(dialog.State(), Status::Open);
    ExpectShowsTheDefaults(dialog);
}

TEST_F(ProgramOptionsTest, OpensWithTheSettingsInMemory) {
    settings_.PlaySpeed = 7;
    settings_.AlwaysHint = false;
    settings_.MinimizeToTray = true;
    settings_.AlwaysOnTop = false;
    settings_.PlayTime = 2;
    settings_.PlaySoundOnStart = true;
    settings_.SoundFile = "ding.wav";
    settings_.PlayForVerticals = false;
    settings_.PlayForHorizontals = true;
    settings_.PlayForDiagonals = true;
    settings_.StartPattern = true;

    const CProgramOptions& dialog = OpenDialog();
    EXPECT_EQ(
        CheckedBoxes(dialog),
        (std::vector<int>{kOptionsMinimizeToTray, kOptionsAlwaysPlayAgain, kOptionsStartPattern,
                          kOptionsDiagonals, kOptionsHorizontals, kOptionsPlaySoundOnStart}));
    EXPECT_EQ(dialog.Value(kOptionsPlayTimeList), 2);
    for (int id : kSoundControls) {
        EXPECT_TRUE(dialog.IsEnabled(id)) << id;
    }
    EXPECT_EQ(dialog.Text(kOptionsSoundFile), "ding.wav");
    EXPECT_EQ(dialog.Value(kOptionsSpeedSlider), 7);
    EXPECT_EQ(dialog.Text(kOptionsSpeedGroup), "Play Speed        7  ");
}

// The play-time limit switches AlwaysPlayAgain off in memory and keeps its time: the dialog
// shows both as they are, because the box was not unchecked by the user.
TEST_F(ProgramOptionsTest, OpensAnExpiredTimeLimitWithoutChangingIt) {
    settings_.AlwaysPlayAgain = false;
    settings_.PlayTime = 3;
    const CProgramOptions& dialog = OpenDialog();
    EXPECT_FALSE(dialog.IsChecked(kOptionsAlwaysPlayAgain));
    EXPECT_FALSE(dialog.IsEnabled(kOptionsPlayTimeList));
    EXPECT_EQ(dialog.Value(kOptionsPlayTimeList), 3);
}

struct SpeedCase {
    int stored;
    int shown;
};

class ProgramOptionsSpeedTest : public ProgramOptionsTest,
                                public ::testing::WithParamInterface<SpeedCase> {};

// A speed outside 1..10 is corrected in the settings themselves when the dialog opens.
TEST_P(ProgramOptionsSpeedTest, OpeningKeepsTheSpeedInRange) {
    settings_.PlaySpeed = GetParam().stored;
    const CProgramOptions& dialog = OpenDialog();
    EXPECT_EQ(dialog.Value(kOptionsSpeedSlider), GetParam().shown);
    EXPECT_EQ(dialog.Text(kOptionsSpeedGroup), SpeedCaptionFor(GetParam().shown));
    EXPECT_EQ(settings_.PlaySpeed, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(ProgramOptions, ProgramOptionsSpeedTest,
                         ::testing::Values(SpeedCase{0, 2}, SpeedCase{11, 2}, SpeedCase{-3, 2},
                                           SpeedCase{1, 1}, SpeedCase{10, 10}));

TEST_F(ProgramOptionsTest, SliderKeepsToItsRangeAndCaptionFollows) {
    CProgramOptions& dialog = OpenDialog();
    const SpeedCase moves[] = {{10, 10}, {1, 1}, {5, 5}, {0, 1}, {11, 10}, {-40, 1}};
    for (const SpeedCase& move : moves) {
        EXPECT_TRUE(dialog.Slide(kOptionsSpeedSlider, move.stored));
        EXPECT_EQ(dialog.Value(kOptionsSpeedSlider), move.shown) << move.stored;
        EXPECT_EQ(dialog.Text(kOptionsSpeedGroup), SpeedCaptionFor(move.shown)) << move.stored;
    }
}

TEST_F(ProgramOptionsTest, SliderAtTheRightEndIsSavedAsTen) {
    CProgramOptions& dialog = OpenDialog();
    dialog.Slide(kOptionsSpeedSlider, 10);
    EXPECT_EQ(dialog.Text(kOptionsSpeedGroup), "Play Speed        10  ");
    dialog.Click(kOptionsOk);
    EXPECT_EQ(SavedValues().PlaySpeed, 10);
}

TEST_F(ProgramOptionsTest, SoundBoxEnablesTheSoundControls) {
    CProgramOptions& dialog = OpenDialog();
    EXPECT_FALSE(dialog.Edit(kOptionsSoundFile, "x.wav"));
    EXPECT_FALSE(dialog.Click(kOptionsTestSound));
    EXPECT_FALSE(dialog.Click(kOptionsBrowseSound));
    EXPECT_TRUE(sound_.PlayedFiles().empty());
    EXPECT_TRUE(fileDialog_.Requests().empty());
    EXPECT_EQ(dialog.Text(kOptionsSoundFile), "PlayTolvin.wav");

    ASSERT_TRUE(dialog.Click(kOptionsPlaySoundOnStart));
    for (int id : kSoundControls) {
        EXPECT_TRUE(dialog.IsEnabled(id)) << id;
    }
    EXPECT_TRUE(dialog.Edit(kOptionsSoundFile, "x.wav"));
    EXPECT_EQ(dialog.Text(kOptionsSoundFile), "x.wav");

    ASSERT_TRUE(dialog.Click(kOptionsPlaySoundOnStart));
    for (int id : kSoundControls) {
        EXPECT_FALSE(dialog.IsEnabled(id)) << id;
    }
    // Disabled, the field keeps its text, and OK saves it.
    EXPECT_EQ(dialog.Text(kOptionsSoundFile), "x.wav");
}

TEST_F(ProgramOptionsTest, UncheckingPlayAgainDropsTheTimeLimit) {
    settings_.PlayTime = 3;
    CProgramOptions& dialog = OpenDialog();
    ASSERT_EQ(dialog.Value(kOptionsPlayTimeList), 3);

    ASSERT_TRUE(dialog.Click(kOptionsAlwaysPlayAgain));
    EXPECT_FALSE(dialog.IsChecked(kOptionsAlwaysPlayAgain));
    EXPECT_FALSE(dialog.IsEnabled(kOptionsPlayTimeList));
    EXPECT_EQ(dialog.Value(kOptionsPlayTimeList), 6);
    EXPECT_FALSE(dialog.Select(kOptionsPlayTimeList, 2));
    EXPECT_EQ(dialog.Value(kOptionsPlayTimeList), 6);

    ASSERT_TRUE(dialog.Click(kOptionsAlwaysPlayAgain));
    EXPECT_TRUE(dialog.IsChecked(kOptionsAlwaysPlayAgain));
    EXPECT_TRUE(dialog.IsEnabled(kOptionsPlayTimeList));
    EXPECT_EQ(dialog.Value(kOptionsPlayTimeList), 6);

    dialog.Click(kOptionsAlwaysPlayAgain);
    dialog.Click(kOptionsOk);
    EXPECT_FALSE(SavedValues().AlwaysPlayAgain);
    EXPECT_EQ(SavedValues().PlayTime, 6);
}

TEST_F(ProgramOptionsTest, ChoosingAPlayTimeKeepsPlayAgainAndSavesThePosition) {
    CProgramOptions& dialog = OpenDialog();
    ASSERT_TRUE(dialog.Select(kOptionsPlayTimeList, 3));
    EXPECT_TRUE(dialog.IsChecked(kOptionsAlwaysPlayAgain));
    EXPECT_EQ(dialog.Value(kOptionsPlayTimeList), 3);
    for (int position : {-1, 7}) {
        EXPECT_FALSE(dialog.Select(kOptionsPlayTimeList, position)) << position;
        EXPECT_EQ(dialog.Value(kOptionsPlayTimeList), 3);
    }
    dialog.Click(kOptionsOk);
    // Read as text: loading would switch play again on below "Never Stop" anyway.
    const std::string saved = ReadBytes(IniPath());
    EXPECT_NE(saved.find("AlwaysPlayAgain:=1\r\nPlayTime:=3\r\n"), std::string::npos) << saved;
}

// A stored play time outside the list shows no selection; OK saves what the list reports then.
TEST_F(ProgramOptionsTest, PlayTimeOutsideTheListIsSavedAsNoSelection) {
    for (int stored : {7, -2}) {
        std::filesystem::remove(IniPath());
        settings_.PlayTime = stored;
        CProgramOptions& dialog = OpenDialog();
        EXPECT_EQ(dialog.Value(kOptionsPlayTimeList), -1) << stored;
        dialog.Click(kOptionsOk);
        EXPECT_NE(ReadBytes(IniPath()).find("PlayTime:=-1\r\n"), std::string::npos) << stored;
    }
}

// The game options are independent boxes, not a radio group, and no box moves another.
TEST_F(ProgramOptionsTest, EachCheckBoxTogglesOnlyItself) {
    for (int clicked : kCheckBoxes) {
        CProgramOptions& dialog = OpenDialog();
        std::map<int, bool> expected;
        for (int id : kCheckBoxes) {
            expected[id] = dialog.IsChecked(id) != (id == clicked);
        }
        ASSERT_TRUE(dialog.Click(clicked)) << clicked;
        for (int id : kCheckBoxes) {
            EXPECT_EQ(dialog.IsChecked(id), expected[id])
                << "clicked " << clicked << ", box " << id;
        }
    }
}

TEST_F(ProgramOptionsTest, OkSavesTheDialogsValuesAndRaisesSettingsChanged) {
    CProgramOptions& dialog = OpenDialog();
    dialog.Click(kOptionsAlwaysHint);
    dialog.Click(kOptionsMinimizeToTray);
    dialog.Click(kOptionsAlwaysOnTop);
    dialog.Select(kOptionsPlayTimeList, 0);
    dialog.Click(kOptionsPlaySoundOnStart);
    dialog.Edit(kOptionsSoundFile, "sounds\\start.wav");
    dialog.Slide(kOptionsSpeedSlider, 9);
    dialog.Click(kOptionsVerticals);
    dialog.Click(kOptionsHorizontals);
    dialog.Click(kOptionsDiagonals);
    dialog.Click(kOptionsStartPattern);
    const SettingsValues before = ValuesOf(settings_);

    ASSERT_TRUE(dialog.Click(kOptionsOk));
    EXPECT_EQ(dialog.State(), Status::ClosedWithOk);
    EXPECT_TRUE(settings_.SettingsChanged);
    // The caller reloads the settings; OK itself leaves them as they were.
    EXPECT_EQ(ValuesOf(settings_), before);

    SettingsValues expected;
    expected.PlaySpeed = 9;
    expected.AlwaysHint = false;
    expected.MinimizeToTray = true;
    expected.AlwaysOnTop = false;
    expected.AlwaysPlayAgain = true;
    expected.PlayTime = 0;
    expected.PlaySoundOnStart = true;
    expected.SoundFile = "sounds\\start.wav";
    expected.PlayForVerticals = false;
    expected.PlayForHorizontals = true;
    expected.PlayForDiagonals = true;
    expected.StartPattern = true;
    EXPECT_EQ(SavedValues(), expected);
}

TEST_F(ProgramOptionsTest, CancelWritesNothing) {
    WriteBytes(IniPath(), "[SPEED]\r\nPlaySpeed:=4\r\n");
    settings_.PlaySpeed = 4;
    CProgramOptions& dialog = OpenDialog();
    dialog.Slide(kOptionsSpeedSlider, 8);
    dialog.Click(kOptionsAlwaysHint);
    dialog.Click(kOptionsDefault);
    const SettingsValues before = ValuesOf(settings_);

    ASSERT_TRUE(dialog.Click(kOptionsCancel));
    EXPECT_EQ(dialog.State(), Status::ClosedWithCancel);
    EXPECT_EQ(ReadBytes(IniPath()), "[SPEED]\r\nPlaySpeed:=4\r\n");
    EXPECT_EQ(ValuesOf(settings_), before);
    EXPECT_FALSE(settings_.SettingsChanged);
}

TEST_F(ProgramOptionsTest, DefaultRestoresTheDefaultsButSavesOnlyWithOk) {
    settings_.PlaySpeed = 9;
    settings_.AlwaysHint = false;
    settings_.MinimizeToTray = true;
    settings_.AlwaysOnTop = false;
    settings_.AlwaysPlayAgain = false;
    settings_.PlaySoundOnStart = true;
    settings_.SoundFile = "other.wav";
    settings_.PlayForVerticals = false;
    settings_.PlayForHorizontals = true;
    settings_.PlayForDiagonals = true;
    settings_.StartPattern = true;
    CProgramOptions& dialog = OpenDialog();
    ASSERT_FALSE(dialog.IsEnabled(kOptionsPlayTimeList));

    ASSERT_TRUE(dialog.Click(kOptionsDefault));
    EXPECT_EQ(dialog.State(), Status::Open);
    ExpectShowsTheDefaults(dialog);
    EXPECT_FALSE(IniExists());
    EXPECT_FALSE(settings_.SettingsChanged);

    dialog.Click(kOptionsOk);
    EXPECT_EQ(SavedValues(), SettingsValues{});
}

struct TestSoundCase {
    const char* soundFile;
    const char* played; // before NativeSoundPath; null: nothing plays
};

class ProgramOptionsTestSoundTest : public ProgramOptionsTest,
                                    public ::testing::WithParamInterface<TestSoundCase> {};

TEST_P(ProgramOptionsTestSoundTest, PlaysTheFieldsFileBesideTheExecutable) {
    settings_.PlaySoundOnStart = true;
    CProgramOptions& dialog = OpenDialog();
    dialog.Edit(kOptionsSoundFile, GetParam().soundFile);
    ASSERT_TRUE(dialog.Click(kOptionsTestSound));
    if (GetParam().played == nullptr) {
        EXPECT_TRUE(sound_.PlayedFiles().empty());
    } else {
        ASSERT_EQ(sound_.PlayedFiles().size(), 1u);
        EXPECT_EQ(sound_.PlayedFiles()[0].path, NativeSoundPath(GetParam().played));
    }
    EXPECT_EQ(dialog.State(), Status::Open);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramOptions, ProgramOptionsTestSoundTest,
    ::testing::Values(TestSoundCase{"PlayTolvin.wav", "C:\\Games\\Tool\\PlayTolvin.wav"},
                      TestSoundCase{"sounds\\ding.wav", "C:\\Games\\Tool\\sounds\\ding.wav"},
                      TestSoundCase{"D:\\Sounds\\a.wav", "D:\\Sounds\\a.wav"},
                      // A file that does not exist is handed over all the same.
                      TestSoundCase{"missing.wav", "C:\\Games\\Tool\\missing.wav"},
                      TestSoundCase{"", nullptr}));

TEST_F(ProgramOptionsTest, BrowseAsksForAWaveFileAndTakesTheChoice) {
    settings_.PlaySoundOnStart = true;
    CProgramOptions& dialog = OpenDialog();
    fileDialog_.QueueCancel();
    fileDialog_.QueueChoice("E:\\Music\\start.wav");

    ASSERT_TRUE(dialog.Click(kOptionsBrowseSound));
    EXPECT_EQ(dialog.Text(kOptionsSoundFile), "PlayTolvin.wav");

    ASSERT_TRUE(dialog.Click(kOptionsBrowseSound));
    EXPECT_EQ(dialog.Text(kOptionsSoundFile), "E:\\Music\\start.wav");

    platform::FileOpenRequest expected;
    expected.initialFileName = "*.wav";
    expected.defaultExtension = "wav";
    expected.hideReadOnly = true;
    expected.overwritePrompt = true;
    expected.explorerStyle = true;
    ASSERT_EQ(fileDialog_.Requests().size(), 2u);
    EXPECT_EQ(fileDialog_.Requests()[0], expected);
    EXPECT_TRUE(fileDialog_.Requests()[0].filters.empty());
    EXPECT_EQ(fileDialog_.Requests()[0].owner, platform::kNoWindow);

    dialog.Click(kOptionsOk);
    EXPECT_EQ(SavedValues().SoundFile, "E:\\Music\\start.wav");
}

TEST_F(ProgramOptionsTest, OnlyAnOpenDialogTakesActions) {
    CProgramOptions dialog(settings_,
                           ProgramOptionsServices{sound_, fileDialog_, kExeDirectory, IniPath()});
    EXPECT_FALSE(dialog.Click(kOptionsOk));
    EXPECT_FALSE(dialog.Slide(kOptionsSpeedSlider, 5));
    EXPECT_EQ(dialog.State(), Status::NotOpen);

    dialog.Open();
    EXPECT_FALSE(dialog.Click(kOptionsSpeedSlider));
    EXPECT_FALSE(dialog.Click(platform::kNoControlId));
    EXPECT_FALSE(dialog.Click(4711));
    ASSERT_TRUE(dialog.Click(kOptionsCancel));

    EXPECT_FALSE(dialog.Click(kOptionsOk));
    EXPECT_FALSE(dialog.Click(kOptionsAlwaysHint));
    EXPECT_FALSE(dialog.Select(kOptionsPlayTimeList, 1));
    EXPECT_EQ(dialog.State(), Status::ClosedWithCancel);
    EXPECT_FALSE(IniExists());
    EXPECT_FALSE(settings_.SettingsChanged);
}

TEST_F(ProgramOptionsTest, EachActionReachesOnlyTheControlThatTakesIt) {
    CProgramOptions& dialog = OpenDialog();
    dialog.Click(kOptionsPlaySoundOnStart);
    EXPECT_FALSE(dialog.Select(kOptionsSpeedSlider, 1));
    EXPECT_FALSE(dialog.Slide(kOptionsPlayTimeList, 5));
    EXPECT_FALSE(dialog.Edit(kOptionsSpeedGroup, "x.wav"));
    EXPECT_EQ(dialog.Value(kOptionsPlayTimeList), 6);
    EXPECT_EQ(dialog.Value(kOptionsSpeedSlider), 2);
    EXPECT_EQ(dialog.Text(kOptionsSoundFile), "PlayTolvin.wav");

    // The other controls show what the template gives them.
    EXPECT_EQ(dialog.Value(kOptionsAlwaysHint), -1);
    EXPECT_EQ(dialog.Text(kOptionsAlwaysHint), "Always hint");
    EXPECT_EQ(dialog.Text(4711), "");
    EXPECT_EQ(&dialog.Template(), &ProgramOptionsTemplate());
}

} // namespace

} // namespace settings
