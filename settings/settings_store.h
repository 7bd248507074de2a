#pragma once

#include "settings/config.h"
#include "settings/settings.h"

#include <string>

namespace settings {

// The twelve settings as the options dialog holds them, starting with their defaults.
struct SettingsValues {
    int PlaySpeed = 2;
    bool AlwaysHint = true;
    bool MinimizeToTray = false;
    bool AlwaysOnTop = true;
    bool AlwaysPlayAgain = true;
    int PlayTime = 6;
    bool PlaySoundOnStart = false;
    std::string SoundFile = "PlayTolvin.wav";
    bool PlayForVerticals = true;
    bool PlayForHorizontals = false;
    bool PlayForDiagonals = false;
    bool StartPattern = false;

    bool operator==(const SettingsValues&) const = default;
};

// The values that `settings` holds now.
SettingsValues ValuesOf(const Settings& settings);

// Fills all twelve settings from the INI file beside the executable (or from `config`), each
// with its default when missing. A speed outside 1..10 becomes 2, and a play time below 6 switches
// AlwaysPlayAgain on; the file is not changed. SettingsChanged is left alone.
void LoadSettings(Settings& settings);
void LoadSettings(Settings& settings, const CConfig& config);

// Writes the twelve values to the INI file beside the executable (or to `config`), in the
// order SPEED, GENERAL, AUTO-PLAY, SOUND, GAME, in one replacement of the file. False when they
// could not be written (a read-only folder, a full disk): the old file then stays whole. The
// settings in memory are not touched.
bool SaveSettings(const SettingsValues& values);
bool SaveSettings(const SettingsValues& values, const CConfig& config);

} // namespace settings
