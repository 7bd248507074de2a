// Settings that cannot be written: a disk with no room left keeps the old file whole, and the
// options dialog stays open with the user's values and says why, instead of closing as if the
// settings were saved.

#include "platform/sim/clock.h"
#include "platform/sim/file_open_dialog.h"
#include "platform/sim/sound.h"
#include "settings/program_options.h"
#include "settings/settings_store.h"
#include "temp_folder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>

namespace settings {
namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// While it lives, no file of this process grows past a few bytes, as on a full disk; this holds
// for the superuser too, who writes into read-only folders. A write past the limit fails with
// EFBIG instead of raising SIGXFSZ.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved_;
        tiny.rlim_cur = 8;
        active_ = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Active() const { return active_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

constexpr const char* kOldFile = "[SPEED]\nPlaySpeed:=4\n[GENERAL]\nAlwaysHint:=0\n; mine\n";

TEST(SettingsWriteFailure, AFullDiskLeavesTheOldFileWholeAndSaveSaysSo) {
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    WriteBytes(path, kOldFile);
    SettingsValues values;
    values.PlaySpeed = 9;
    {
        FullDisk disk;
        ASSERT_TRUE(disk.Active());
        EXPECT_FALSE(SaveSettings(values, CConfig(path)));
    }
    EXPECT_EQ(ReadBytes(path), kOldFile);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no half-written file is left behind";

    EXPECT_TRUE(SaveSettings(values, CConfig(path)));
    Settings loaded;
    LoadSettings(loaded, CConfig(path));
    EXPECT_EQ(ValuesOf(loaded), values);
}

TEST(SettingsWriteFailure, AFileWithoutAFolderIsNotSaved) {
    TempFolder folder;
    EXPECT_FALSE(SaveSettings(SettingsValues{}, CConfig(folder.File("gone/PlayTolvin.ini"))));
    EXPECT_FALSE(SaveSettings(SettingsValues{}, CConfig("")));
}

TEST(SettingsWriteFailure, OkOnAFullDiskKeepsTheDialogOpenWithTheUsersValues) {
    TempFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    WriteBytes(path, kOldFile);
    Settings settings;
    LoadSettings(settings, CConfig(path));
    platform::sim::SimClock clock;
    platform::sim::SimSound sound{clock};
    platform::sim::SimFileOpenDialog fileDialog;
    CProgramOptions dialog(settings,
                           ProgramOptionsServices{sound, fileDialog, "/opt/tolvin", path});
    dialog.Open();
    EXPECT_EQ(dialog.Text(kOptionsSaveProblem), "");
    ASSERT_TRUE(dialog.Slide(kOptionsSpeedSlider, 7));
    ASSERT_TRUE(dialog.Click(kOptionsAlwaysHint));

    {
        FullDisk disk;
        ASSERT_TRUE(disk.Active());
        ASSERT_TRUE(dialog.Click(kOptionsOk));
    }
    EXPECT_EQ(dialog.State(), ui::DialogState::Open);
    EXPECT_EQ(dialog.Text(kOptionsSaveProblem), kSaveProblemText);
    EXPECT_FALSE(settings.SettingsChanged);
    EXPECT_EQ(ReadBytes(path), kOldFile);
    EXPECT_EQ(dialog.Value(kOptionsSpeedSlider), 7) << "the user's choice is still there";
    EXPECT_TRUE(dialog.IsChecked(kOptionsAlwaysHint));

    // Once there is room again, OK saves and closes.
    ASSERT_TRUE(dialog.Click(kOptionsOk));
    EXPECT_EQ(dialog.State(), ui::DialogState::ClosedWithOk);
    EXPECT_TRUE(settings.SettingsChanged);
    Settings loaded;
    LoadSettings(loaded, CConfig(path));
    EXPECT_EQ(loaded.PlaySpeed, 7);
    EXPECT_TRUE(loaded.AlwaysHint);
}

} // namespace
} // namespace settings
