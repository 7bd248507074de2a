/*
 * Moves the settings between memory and the INI file through CConfig. Loading reads each value
 * with a default and then repairs the combinations the program does not accept; saving turns a
 * SettingsValues into one list of entries and hands it over in a single call. Both directions
 * share the section and key constants below, so a value is read back from where it was written.
 * ValuesOf takes the plain snapshot that can be edited and saved apart from the live settings.
 */
#include "settings/settings_store.h"

#include <string>

namespace settings {

namespace {

constexpr const char* kSpeed = "SPEED";
constexpr const char* kGeneral = "GENERAL";
constexpr const char* kAutoPlay = "AUTO-PLAY";
constexpr const char* kSound = "SOUND";
constexpr const char* kGame = "GAME";

// The colon is part of the key, so a line in the file reads "PlaySpeed:=2". Changing any of these
// names makes the values in existing files unreadable, and their defaults apply instead.
constexpr const char* kPlaySpeed = "PlaySpeed:";
constexpr const char* kAlwaysHint = "AlwaysHint:";
constexpr const char* kMinimizeToTray = "MinimizeToTray:";
constexpr const char* kAlwaysOnTop = "AlwaysOnTop:";
constexpr const char* kAlwaysPlayAgain = "AlwaysPlayAgain:";
constexpr const char* kPlayTime = "PlayTime:";
// The key has a 2 that the field name lacks; both loading and saving use this spelling.
constexpr const char* kPlaySoundOnStart = "PlaySoundOnStart2:";
constexpr const char* kSoundFile = "SoundFile:";
constexpr const char* kPlayForVerticals = "playforvertis";
constexpr const char* kPlayForHorizontals = "playforhoris";
constexpr const char* kPlayForDiagonals = "diagonals";
constexpr const char* kStartPattern = "startpattern";

// Any non-zero number counts as true, while saving writes just 1 or 0.
bool ReadBool(const CConfig& config, const char* section, const char* key, bool defaultValue) {
    return config.ReadInt(section, key, defaultValue ? 1 : 0) != 0;
}

} // namespace

// Copied field by field because the atomic members make Settings itself impossible to copy. Each
// atomic is loaded separately.
SettingsValues ValuesOf(const Settings& settings) {
    SettingsValues values;
    values.PlaySpeed = settings.PlaySpeed;
    values.AlwaysHint = settings.AlwaysHint;
    values.MinimizeToTray = settings.MinimizeToTray;
    values.AlwaysOnTop = settings.AlwaysOnTop;
    values.AlwaysPlayAgain = settings.AlwaysPlayAgain;
    values.PlayTime = settings.PlayTime;
    values.PlaySoundOnStart = settings.PlaySoundOnStart;
    values.SoundFile = settings.SoundFile;
    values.PlayForVerticals = settings.PlayForVerticals;
    values.PlayForHorizontals = settings.PlayForHorizontals;
    values.PlayForDiagonals = settings.PlayForDiagonals;
    values.StartPattern = settings.StartPattern;
    return values;
}

void LoadSettings(Settings& settings) {
    // The temporary CConfig lives until the call returns, which is as long as the reference to it
    // is needed.
    LoadSettings(settings, CConfig());
}

void LoadSettings(Settings& settings, const CConfig& config) {
    // The defaults come from a fresh object and not from the current settings, so loading again
    // resets a key that is missing from the file instead of keeping its old value.
    const SettingsValues defaults;
    settings.PlaySpeed = config.ReadInt(kSpeed, kPlaySpeed, defaults.PlaySpeed);
    settings.AlwaysHint = ReadBool(config, kGeneral, kAlwaysHint, defaults.AlwaysHint);
    settings.MinimizeToTray = ReadBool(config, kGeneral, kMinimizeToTray, defaults.MinimizeToTray);
    settings.AlwaysOnTop = ReadBool(config, kGeneral, kAlwaysOnTop, defaults.AlwaysOnTop);
    settings.AlwaysPlayAgain =
        ReadBool(config, kAutoPlay, kAlwaysPlayAgain, defaults.AlwaysPlayAgain);
    settings.PlayTime = config.ReadInt(kAutoPlay, kPlayTime, defaults.PlayTime);
    settings.PlaySoundOnStart =
        ReadBool(config, kSound, kPlaySoundOnStart, defaults.PlaySoundOnStart);
    settings.SoundFile = config.ReadString(kSound, kSoundFile, defaults.SoundFile);
    settings.PlayForVerticals =
        ReadBool(config, kGame, kPlayForVerticals, defaults.PlayForVerticals);
    settings.PlayForHorizontals =
        ReadBool(config, kGame, kPlayForHorizontals, defaults.PlayForHorizontals);
    settings.PlayForDiagonals =
        ReadBool(config, kGame, kPlayForDiagonals, defaults.PlayForDiagonals);
    settings.StartPattern = ReadBool(config, kGame, kStartPattern, defaults.StartPattern);

    // An out-of-range speed is not moved to the nearest limit: 0 and 11 both become 2, the
    // default.
    if (settings.PlaySpeed < 1 || settings.PlaySpeed > 10) {
        settings.PlaySpeed = 2;
    }
    // Without a time limit a run could end after one game; below "Never Stop" it always
    // goes on to the next game.
    if (settings.PlayTime < 6 && !settings.AlwaysPlayAgain) {
        // For example, a stored PlayTime of 3 with AlwaysPlayAgain 0 loads as true, while PlayTime
        // 6 leaves the 0 in force.
        settings.AlwaysPlayAgain = true;
    }
}

bool SaveSettings(const SettingsValues& values) {
    return SaveSettings(values, CConfig());
}

bool SaveSettings(const SettingsValues& values, const CConfig& config) {
    // The int parameter turns a bool into 1 or 0, the form that ReadBool expects.
    const auto number = [](int value) { return std::to_string(value); };
    // Entries of the same section stand together, and the array order is the order handed to the
    // writer. A new setting needs an entry here as well as a read in LoadSettings and a copy in
    // ValuesOf.
    const IniEntry entries[] = {
        {kSpeed, kPlaySpeed, number(values.PlaySpeed)},
        {kGeneral, kAlwaysHint, number(values.AlwaysHint)},
        {kGeneral, kMinimizeToTray, number(values.MinimizeToTray)},
        {kGeneral, kAlwaysOnTop, number(values.AlwaysOnTop)},
        {kAutoPlay, kAlwaysPlayAgain, number(values.AlwaysPlayAgain)},
        {kAutoPlay, kPlayTime, number(values.PlayTime)},
        {kSound, kPlaySoundOnStart, number(values.PlaySoundOnStart)},
        {kSound, kSoundFile, values.SoundFile},
        {kGame, kPlayForVerticals, number(values.PlayForVerticals)},
        {kGame, kPlayForHorizontals, number(values.PlayForHorizontals)},
        {kGame, kPlayForDiagonals, number(values.PlayForDiagonals)},
        {kGame, kStartPattern, number(values.StartPattern)},
    };
    return config.WriteStrings(entries);
}

} // namespace settings
