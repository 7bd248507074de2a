#pragma once

#include "platform/file_open_dialog.h"
#include "platform/sound.h"
#include "settings/program_options_template.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "ui/dialog_model.h"

#include <string>
#include <string_view>

namespace settings {

// What the options dialog reaches outside itself.
struct ProgramOptionsServices {
    platform::Sound& sound;
    platform::FileOpenDialog& fileOpenDialog;
    // The folder against which a sound file without a drive is played (GetExeDirectory()).
    std::string exeDirectory;
    // The INI file that OK writes: the program's settings file (see FindSettingsFile).
    std::string iniPath;
};

// What the dialog says above its buttons when OK could not write the settings file.
inline constexpr std::string_view kSaveProblemText =
    "Not saved: the settings file cannot be written.";

// The program options dialog (template 130) as a dialog model: the state of its controls and
// the rules between them, for the dialog host to show.
//
// The dialog shows the settings in memory when it opens. OK writes its values to the INI file
// and raises SettingsChanged; the caller reloads the settings. Cancel writes nothing. When the
// file cannot be written, OK leaves the dialog open with the user's values and says so above
// the buttons: the user may try again or cancel.
class CProgramOptions : public ui::DialogModel {
public:
    using Status = ui::DialogState;

    CProgramOptions(Settings& settings, ProgramOptionsServices services);

    const platform::DialogTemplate& Template() const override;
    Status State() const override { return status_; }

    // Fills the controls from the settings. A speed outside 1..10 is set to 2 in the settings
    // themselves.
    void Open() override;

    bool Click(int controlId) override;
    // The play-time list.
    bool Select(int controlId, int index) override;
    // The speed slider.
    bool Slide(int controlId, int position) override;
    // The sound-file field.
    bool Edit(int controlId, std::string_view text) override;

    bool IsChecked(int controlId) const override;
    bool IsEnabled(int controlId) const override;
    // The sound file's field, and the "Play Speed" group box, whose caption shows the slider's
    // position.
    std::string Text(int controlId) const override;
    // The play-time list's selected position (-1: none) and the speed slider's position.
    int Value(int controlId) const override;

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
    std::string saveProblem_;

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

    int sliderPosition_ = kOptionsSpeedMin;
    int playTimeSelection_ = -1;
    std::string speedCaption_;
    bool soundControlsEnabled_ = true;
    bool playTimeListEnabled_ = true;
};

// The speed group box's caption for slider position `speed`.
std::string SpeedCaptionFor(int speed);

} // namespace settings
