/*
 * Holds the state of the options dialog's controls in plain members and applies the rules that
 * link them. Open copies the settings into the members, user events change them, and OK gathers
 * them into a new set of values and saves it. An event is answered with false when the dialog is
 * not open or the control does not take it. The status moves from NotOpen to Open to one of two
 * closed states and never back. The Settings object is held by reference and must outlive the
 * dialog.
 */
#include "settings/program_options.h"

#include "settings/config.h"
#include "settings/program_paths.h"
#include "settings/settings_store.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace settings {

std::string SpeedCaptionFor(int speed) {
    char caption[48];
    // The longest int takes 11 characters, so the caption always fits in the buffer.
    std::snprintf(caption, sizeof caption, "Play Speed        %d  ", speed);
    return caption;
}

// Until Open runs, the caption is the template's own text. The result of Find is used without a
// null check, so the template must contain the speed group.
CProgramOptions::CProgramOptions(Settings& settings, ProgramOptionsServices services)
    : settings_(settings), services_(std::move(services)),
      speedCaption_(ProgramOptionsTemplate().Find(kOptionsSpeedGroup)->text) {}

const platform::DialogTemplate& CProgramOptions::Template() const {
    return ProgramOptionsTemplate();
}

void CProgramOptions::Open() {
    // A second call does nothing, so it cannot overwrite what the user has entered or reopen a
    // closed dialog.
    if (status_ != Status::NotOpen) {
        return;
    }
    status_ = Status::Open;

    // This must happen before the values are shown: SetSlider would merely clamp, turning a speed
    // of 50 into the maximum instead of the default.
    if (settings_.PlaySpeed < kOptionsSpeedMin || settings_.PlaySpeed > kOptionsSpeedMax) {
        settings_.PlaySpeed = SettingsValues{}.PlaySpeed;
    }
    ShowValues(ValuesOf(settings_));
}

bool CProgramOptions::Click(int controlId) {
    if (status_ != Status::Open || !IsEnabled(controlId)) {
        return false;
    }
    if (bool* box = CheckBox(controlId)) {
        // The earlier state is kept because the play-again rule acts on the change from checked to
        // unchecked.
        const bool wasChecked = *box;
        *box = !*box;
        if (controlId == kOptionsPlaySoundOnStart) {
            ApplySoundRule();
        } else if (controlId == kOptionsAlwaysPlayAgain) {
            ApplyPlayAgainRule(wasChecked);
        }
        return true;
    }
    switch (controlId) {
    case kOptionsOk:
        // The click counts as handled even when saving fails and the dialog stays open.
        SaveAndClose();
        return true;
    case kOptionsCancel:
        status_ = Status::ClosedWithCancel;
        return true;
    case kOptionsDefault:
        RestoreDefaults();
        return true;
    case kOptionsTestSound:
        TestSound();
        return true;
    case kOptionsBrowseSound:
        BrowseSound();
        return true;
    default:
        return false;
    }
}

bool CProgramOptions::Select(int controlId, int index) {
    if (status_ != Status::Open || controlId != kOptionsPlayTimeList || !playTimeListEnabled_ ||
        index < 0 || index >= static_cast<int>(kPlayTimeItems.size())) {
        return false;
    }
    SelectPlayTimeItem(index);
    // A time limit only counts over a run of games, so choosing one means playing again.
    alwaysPlayAgain_ = true;
    return true;
}

bool CProgramOptions::Slide(int controlId, int position) {
    if (status_ != Status::Open || controlId != kOptionsSpeedSlider) {
        return false;
    }
    // A position out of range is clamped, not refused, so the call still returns true.
    SetSlider(position);
    return true;
}

bool CProgramOptions::Edit(int controlId, std::string_view text) {
    // While the sound controls are disabled the field takes no text, but soundFile_ keeps what it
    // had and is still saved on OK.
    if (status_ != Status::Open || controlId != kOptionsSoundFile || !soundControlsEnabled_) {
        return false;
    }
    soundFile_ = text;
    return true;
}

std::string CProgramOptions::Text(int controlId) const {
    switch (controlId) {
    case kOptionsSoundFile:
        return soundFile_;
    case kOptionsSpeedGroup:
        return speedCaption_;
    case kOptionsSaveProblem:
        return saveProblem_;
    default: {
        // Other controls show their template text, and an unknown id gives an empty string.
        const platform::DialogControl* control = Template().Find(controlId);
        return control != nullptr ? std::string(control->text) : std::string();
    }
    }
}

int CProgramOptions::Value(int controlId) const {
    switch (controlId) {
    case kOptionsPlayTimeList:
        return playTimeSelection_;
    case kOptionsSpeedSlider:
        return sliderPosition_;
    default:
        return -1;
    }
}

bool CProgramOptions::IsChecked(int controlId) const {
    const bool* box = CheckBox(controlId);
    return box != nullptr && *box;
}

// Only the sound controls and the play-time list can be disabled by a rule. Any other control is
// enabled if the template has it, so Click refuses unknown ids through this check.
bool CProgramOptions::IsEnabled(int controlId) const {
    switch (controlId) {
    case kOptionsSoundFile:
    case kOptionsTestSound:
    case kOptionsBrowseSound:
        return soundControlsEnabled_;
    case kOptionsPlayTimeList:
        return playTimeListEnabled_;
    default:
        return Template().Find(controlId) != nullptr;
    }
}

const bool* CProgramOptions::CheckBox(int controlId) const {
    // The other overload only picks an address and writes nothing, so a single switch can serve
    // both.
    return const_cast<CProgramOptions*>(this)->CheckBox(controlId);
}

bool* CProgramOptions::CheckBox(int controlId) {
    switch (controlId) {
    case kOptionsAlwaysOnTop:
        return &alwaysOnTop_;
    case kOptionsAlwaysHint:
        return &alwaysHint_;
    case kOptionsMinimizeToTray:
        return &minimizeToTray_;
    case kOptionsAlwaysPlayAgain:
        return &alwaysPlayAgain_;
    case kOptionsPlaySoundOnStart:
        return &playSoundOnStart_;
    case kOptionsStartPattern:
        return &startPattern_;
    case kOptionsDiagonals:
        return &diagonals_;
    case kOptionsHorizontals:
        return &horizontals_;
    case kOptionsVerticals:
        return &verticals_;
    default:
        return nullptr;
    }
}

void CProgramOptions::SelectPlayTimeItem(int position) {
    // Like a list asked for an item it does not have: nothing is selected.
    const bool exists = position >= 0 && position < static_cast<int>(kPlayTimeItems.size());
    playTimeSelection_ = exists ? position : -1;
}

void CProgramOptions::SetSlider(int position) {
    // The caption is built from the clamped position, so that it and the slider agree.
    sliderPosition_ = std::clamp(position, kOptionsSpeedMin, kOptionsSpeedMax);
    speedCaption_ = SpeedCaptionFor(sliderPosition_);
}

void CProgramOptions::ApplySoundRule() {
    soundControlsEnabled_ = playSoundOnStart_;
}

void CProgramOptions::ApplyPlayAgainRule(bool wasChecked) {
    playTimeListEnabled_ = alwaysPlayAgain_;
    // A time limit without "play again" would not survive a reload (loading switches play
    // again back on below "Never Stop"), so the limit goes with it.
    if (wasChecked && !alwaysPlayAgain_) {
        SelectPlayTimeItem(kPlayTimeNeverStop);
    }
}

void CProgramOptions::RestoreDefaults() {
    // Only the controls change here. Nothing is saved until OK, and Cancel still discards the
    // defaults.
    ShowValues(SettingsValues{});
}

void CProgramOptions::ShowValues(const SettingsValues& values) {
    alwaysHint_ = values.AlwaysHint;
    alwaysOnTop_ = values.AlwaysOnTop;
    alwaysPlayAgain_ = values.AlwaysPlayAgain;
    minimizeToTray_ = values.MinimizeToTray;
    SelectPlayTimeItem(values.PlayTime);
    playSoundOnStart_ = values.PlaySoundOnStart;
    soundFile_ = values.SoundFile;
    SetSlider(values.PlaySpeed);
    verticals_ = values.PlayForVerticals;
    horizontals_ = values.PlayForHorizontals;
    diagonals_ = values.PlayForDiagonals;
    startPattern_ = values.StartPattern;
    // The rules read the check boxes set above, so they have to run after them.
    ApplySoundRule();
    // Nobody has unchecked "play again" here, so the list keeps the play time shown.
    ApplyPlayAgainRule(alwaysPlayAgain_);
}

void CProgramOptions::TestSound() {
    if (soundFile_.empty()) {
        return;
    }
    // This plays the file now named in the field, which need not have been saved yet.
    services_.sound.PlayWaveFile(SoundFileToPlay(services_.exeDirectory, soundFile_));
}

void CProgramOptions::BrowseSound() {
    platform::FileOpenRequest request;
    request.initialFileName = "*.wav";
    request.defaultExtension = "wav";
    request.hideReadOnly = true;
    request.overwritePrompt = true;
    request.explorerStyle = true;
    // When no file is chosen, the field keeps its text.
    if (std::optional<std::string> chosen = services_.fileOpenDialog.ChooseFile(request)) {
        soundFile_ = std::move(*chosen);
    }
}

void CProgramOptions::SaveAndClose() {
    SettingsValues values;
    values.PlaySpeed = sliderPosition_;
    values.AlwaysHint = alwaysHint_;
    values.MinimizeToTray = minimizeToTray_;
    values.AlwaysOnTop = alwaysOnTop_;
    values.AlwaysPlayAgain = alwaysPlayAgain_;
    values.PlayTime = playTimeSelection_;
    values.PlaySoundOnStart = playSoundOnStart_;
    values.SoundFile = soundFile_;
    values.PlayForVerticals = verticals_;
    values.PlayForHorizontals = horizontals_;
    values.PlayForDiagonals = diagonals_;
    values.StartPattern = startPattern_;
    // On failure the status stays Open and the controls keep their values, so another click on OK
    // tries again.
    if (!SaveSettings(values, CConfig(services_.iniPath))) {
        saveProblem_ = std::string(kSaveProblemText);
        return;
    }
    // The new values are not copied into settings_. The flag is raised only after a successful
    // write, because the caller then reloads them from the file.
    settings_.SettingsChanged = true;
    status_ = Status::ClosedWithOk;
}

} // namespace settings
