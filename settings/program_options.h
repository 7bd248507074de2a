#pragma once

#include "platform/file_open_dialog.h"
#include "platform/sound.h"
#include "settings/program_options_template.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

#include <string>
#include <string_view>

// What the options dialog reaches outside itself.
struct ProgramOptionsServices {
    platform::Sound& sound;
    platform::FileOpenDialog& fileOpenDialog;
    // The folder against which a sound file without a drive is played (GetExeDirectory()).
    std::string exeDirectory;
    // The INI file that OK writes (CConfig().Path(): the one beside the executable).
    std::string iniPath;
};

// The program options dialog (template 130) without its window: the state of its controls and
// the rules between them. A native dialog builds itself from ProgramOptionsTemplate(), shows
// this state, and reports the user's actions here; after each call it shows the state again and
// closes when the dialog is no longer open.
//
// The dialog shows the settings in memory when it opens. OK writes its values to the INI file
// and raises SettingsChanged; the caller reloads the settings. Cancel writes nothing. Calls
// before Open, after the dialog closed, or for a control that is disabled or cannot take them do
// nothing and return false, as a native dialog would never deliver them.
class CProgramOptions {
public:
    enum class Status { NotOpen, Open, ClosedWithOk, ClosedWithCancel };

    static constexpr int kSpeedMin = 1;
    static constexpr int kSpeedMax = 10;
    static constexpr int kSpeedTickFrequency = 1;

    CProgramOptions(Settings& settings, ProgramOptionsServices services);

    // Fills the controls from the settings. A speed outside 1..10 is set to 2 in the settings
    // themselves.
    void Open();

    // A click on a push button or a check box (a check box toggles first). Also Enter (OK) and
    // Escape (Cancel).
    bool Click(int controlId);
    // The user picked item `position` of the play-time list.
    bool SelectPlayTime(int position);
    // The user moved the speed slider; the slider keeps to its range.
    bool MoveSlider(int position);
    // The user changed the text of the sound-file field.
    bool EditSoundFile(std::string_view text);

    Status State() const { return status_; }
    bool IsChecked(int controlId) const;
    bool IsEnabled(int controlId) const;
    const std::string& SoundFile() const { return soundFile_; }
    int SliderPosition() const { return sliderPosition_; }
    // The position of the selected play time; -1 when nothing is selected.
    int PlayTimeSelection() const { return playTimeSelection_; }
    // The caption of the "Play Speed" group box, which shows the slider's position.
    const std::string& SpeedCaption() const { return speedCaption_; }

private:
    bool* CheckBox(int controlId);
    const bool* CheckBox(int controlId) const;

    void SelectPlayTimeItem(int position);
    void SetSlider(int position);
    void ApplySoundRule();
    void ApplyPlayAgainRule(bool wasChecked);
    void RestoreDefaults();
    // Every control showing `values`, and the rules applied to them.
    void ShowValues(const SettingsValues& values);
    void TestSound();
    void BrowseSound();
    void SaveAndClose();

    Settings& settings_;
    ProgramOptionsServices services_;
    Status status_ = Status::NotOpen;

    bool alwaysOnTop_ = false;
    bool alwaysHint_ = false;
    bool minimizeToTray_ = false;
    bool alwaysPlayAgain_ = false;
    bool playSoundOnStart_ = false;
    std::string soundFile_;
    bool startPattern_ = false;
    bool diagonals_ = false;
    bool horizontals_ = false;
    bool verticals_ = false;

    int sliderPosition_ = kSpeedMin;
    int playTimeSelection_ = -1;
    std::string speedCaption_;
    bool soundControlsEnabled_ = true;
    bool playTimeListEnabled_ = true;
};

// The speed group box's caption for slider position `speed`.
std::string SpeedCaptionFor(int speed);
