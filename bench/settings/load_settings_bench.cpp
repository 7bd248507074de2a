#include "settings/settings_store.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// A folder of its own for the benchmark's INI files, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("tolvin-settings-bench-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// LoadSettings from the file that SaveSettings writes with the default values: the start-up
// load and the reload after the options dialog.
void BM_LoadSettingsDefaultFile(benchmark::State& state) {
    BenchFolder folder;
    const settings::CConfig config(folder.File("PlayTolvin.ini"));
    settings::SaveSettings(settings::SettingsValues{}, config);
    settings::Settings settings;
    for (auto _ : state) {
        settings::LoadSettings(settings, config);
        benchmark::DoNotOptimize(settings.PlaySpeed);
    }
}
BENCHMARK(BM_LoadSettingsDefaultFile);

// The same twelve reads when the settings follow 10 MB of other lines: the cost grows with the
// file, linearly.
void BM_LoadSettingsAfterTenMegabytes(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.File("PlayTolvin.ini");
    {
        std::ofstream out(path, std::ios::binary);
        std::string line;
        for (std::size_t written = 0; written < (10u << 20); written += line.size()) {
            line = "filler" + std::to_string(written) + "=some text that nobody reads\r\n";
            out << line;
        }
    }
    const settings::CConfig config(path);
    settings::SaveSettings(settings::SettingsValues{}, config);
    settings::Settings settings;
    for (auto _ : state) {
        settings::LoadSettings(settings, config);
        benchmark::DoNotOptimize(settings.PlaySpeed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 12 *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadSettingsAfterTenMegabytes)->Unit(benchmark::kMillisecond);

// SaveSettings of changed values into an existing default file: twelve read-edit-replace
// cycles, each flushed to the disk.
void BM_SaveSettingsChangedValues(benchmark::State& state) {
    BenchFolder folder;
    const settings::CConfig config(folder.File("PlayTolvin.ini"));
    settings::SaveSettings(settings::SettingsValues{}, config);
    settings::SettingsValues values[2];
    values[1].PlaySpeed = 7;
    values[1].AlwaysHint = false;
    values[1].MinimizeToTray = true;
    values[1].AlwaysOnTop = false;
    values[1].AlwaysPlayAgain = false;
    values[1].PlayTime = 3;
    values[1].PlaySoundOnStart = true;
    values[1].SoundFile = "sounds\\ding.wav";
    values[1].PlayForVerticals = false;
    values[1].PlayForHorizontals = true;
    values[1].PlayForDiagonals = true;
    values[1].StartPattern = true;
    int which = 0;
    for (auto _ : state) {
        which = 1 - which;
        settings::SaveSettings(values[which], config);
    }
}
BENCHMARK(BM_SaveSettingsChangedValues)->Unit(benchmark::kMillisecond);

} // namespace
