// The Linux program's sound through libcanberra, on an ALSA device that discards what it is
// given: a wave file plays, and a missing or broken one gives the sound theme's bell instead.

#include "platform/gtk/sound.h"

#include <canberra.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::gtk::PlayedSound;

void Append(std::vector<char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void Append(std::vector<char>& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// A tenth of a second of silence: 8,000 samples a second, 16 bits, one channel.
std::vector<char> SilentWave() {
    constexpr std::uint32_t kRate = 8000;
    constexpr std::uint32_t kDataBytes = kRate / 10 * 2;
    std::vector<char> bytes;
    Append(bytes, "RIFF");
    Append(bytes, 36 + kDataBytes, 4);
    Append(bytes, "WAVEfmt ");
    Append(bytes, 16, 4);
    Append(bytes, 1, 2); // PCM
    Append(bytes, 1, 2);
    Append(bytes, kRate, 4);
    Append(bytes, kRate * 2, 4);
    Append(bytes, 2, 2);
    Append(bytes, 16, 2);
    Append(bytes, "data");
    Append(bytes, kDataBytes, 4);
    bytes.resize(bytes.size() + kDataBytes, 0);
    return bytes;
}

void WriteFile(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

class GtkSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // ALSA reads the user's configuration once, from $HOME, on its first use: a home of the
        // test's own whose default device discards the sound.
        home_ =
            new fs::path(fs::temp_directory_path() / ("tolvin-sound-" + std::to_string(getpid())));
        fs::create_directories(*home_);
        std::ofstream(*home_ / ".asoundrc") << "pcm.!default { type null }\n";
        setenv("HOME", home_->c_str(), 1);
    }

    static void TearDownTestSuite() {
        std::error_code error;
        fs::remove_all(*home_, error);
        delete home_;
        home_ = nullptr;
    }

    void SetUp() override {
        ASSERT_EQ(ca_context_create(&context_), CA_SUCCESS);
        ASSERT_EQ(
            ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Tolvin tests", nullptr),
            CA_SUCCESS);
        ASSERT_EQ(ca_context_open(context_), CA_SUCCESS) << "no sound driver";
    }

    void TearDown() override {
        if (context_ != nullptr) {
            ca_context_destroy(context_);
        }
    }

    static fs::path* home_;
    ca_context* context_ = nullptr;
};

fs::path* GtkSoundTest::home_ = nullptr;

TEST_F(GtkSoundTest, PlaysAWaveFileAndTheBellForOneThatIsMissingOrBroken) {
    const fs::path good = *home_ / "good.wav";
    WriteFile(good, SilentWave());
    const fs::path garbage = *home_ / "garbage.wav";
    WriteFile(garbage, std::vector<char>(2000, 'x'));
    std::vector<char> truncated = SilentWave();
    truncated.resize(30);
    const fs::path cut = *home_ / "cut.wav";
    WriteFile(cut, truncated);

    const struct {
        std::string path;
        PlayedSound played;
    } cases[] = {
        {good.string(), PlayedSound::kFile},
        {garbage.string(), PlayedSound::kBell},
        {cut.string(), PlayedSound::kBell},
        {(*home_ / "missing.wav").string(), PlayedSound::kBell},
        {home_->string(), PlayedSound::kBell}, // a folder
        {"", PlayedSound::kBell},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.path);
        EXPECT_EQ(platform::gtk::PlayWaveFileOrBell(context_, each.path), each.played);
    }
}

TEST(GtkSoundWithoutContext, PlaysNothing) {
    EXPECT_EQ(platform::gtk::PlayWaveFileOrBell(nullptr, "any.wav"), PlayedSound::kNothing);
}

} // namespace
