// Fuzzes the INI code with arbitrary bytes as the file: reads, one write, and the checks that a
// stored value reads back as written and that no other key changes. Every 64th input also goes
// through CConfig and a real file.

#include "settings/config.h"
#include "settings/ini_encoding.h"
#include "settings/ini_profile.h"
#include "settings/ini_text.h"
#include "settings/settings_store.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Includes names that differ only in case or blanks, and keys made of INI syntax such as "[x" and
// "=".
const char* const kSections[] = {"SPEED", "GAME", "Sound", "a", "", " A "};
const char* const kKeys[] = {"PlaySpeed:", "startpattern", "x", "X", "[x", "=", "k "};

// One drawn bit chooses between a listed name, which can match a probe, and up to 12 arbitrary
// bytes. count must be at least 1, or count - 1 wraps round.
std::string PickName(FuzzedDataProvider& input, const char* const* names, std::size_t count) {
    if (input.ConsumeBool()) {
        return names[input.ConsumeIntegralInRange<std::size_t>(0, count - 1)];
    }
    return input.ConsumeRandomLengthString(12);
}

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        // Plain char may be signed: without the cast, byte 0xC3 would then be negative and pass as
        // ASCII.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Cuts each name at its first NUL, trims it and ignores ASCII case, so "x" and "X" are one name.
// Without a NUL, find returns npos and substr keeps the whole name.
bool SameName(std::string_view a, std::string_view b) {
    a = settings::TrimIniBlanks(a.substr(0, a.find('\0')));
    b = settings::TrimIniBlanks(b.substr(0, b.find('\0')));
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Aborts so that the fuzzer records the input as a crash, whether or not NDEBUG is defined.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

const std::string& ScratchFile() {
    // The process ID keeps fuzzers running side by side from overwriting each other's file.
    static const std::string path = "/tmp/tolvin-ini-fuzz-" + std::to_string(getpid()) + ".ini";
    return path;
}

// Loads whatever the bytes yield, saves it and loads it again. The first load is not checked; only
// the values it produced must survive.
void RunThroughFiles(const std::string& bytes) {
    const std::string& path = ScratchFile();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    const settings::CConfig config(path);
    settings::Settings settings;
    settings::LoadSettings(settings, config);
    settings::SaveSettings(settings::ValuesOf(settings), config);
    settings::Settings again;
    settings::LoadSettings(again, config);
    Check(settings::ValuesOf(again) == settings::ValuesOf(settings), "settings survive a save");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // True for the bytes 0, 64, 128 and 192, so 4 of 256. Exhausted input yields 0 and therefore
    // takes the file path too.
    const bool throughFiles = input.ConsumeIntegral<std::uint8_t>() % 64 == 0;
    const std::string section = PickName(input, kSections, std::size(kSections));
    const std::string key = PickName(input, kKeys, std::size(kKeys));
    const std::string value = input.ConsumeRandomLengthString(40);
    std::string bytes = input.ConsumeRemainingBytesAsString();

    // Other names whose values the write must not change.
    std::vector<std::pair<std::string, std::string>> probes;
    for (const char* probeSection : kSections) {
        for (const char* probeKey : kKeys) {
            // The write may change every spelling of its own name: for section "a" and key "x",
            // four of the 42 pairs are left out ("a" and " A " with "x" and "X").
            if (!(SameName(probeSection, section) && SameName(probeKey, key))) {
                probes.emplace_back(probeSection, probeKey);
            }
        }
    }
    std::vector<std::optional<std::string>> before;
    for (const auto& [probeSection, probeKey] : probes) {
        before.push_back(settings::ReadIniValue(bytes, probeSection, probeKey, 32767));
        // The result is dropped: the call only exercises the integer reader on these bytes.
        settings::ReadIniInt(bytes, probeSection, probeKey, 7);
    }

    const settings::IniWriteResult result = settings::WriteIniValue(bytes, section, key, value);
    const bool storable = settings::IsStorableIniEntry(settings::TrimIniBlanks(section),
                                                       settings::TrimIniBlanks(key), value);
    Check(storable == (result != settings::IniWriteResult::Refused),
          "refused exactly what cannot be stored");

    if (result != settings::IniWriteResult::Refused) {
        // A UTF-16 file keeps text as UTF-8, so only ASCII is sure to come back byte for byte.
        const settings::IniEncoding encoding = settings::DecodeIniFile(bytes).encoding;
        const bool utf16 = encoding == settings::IniEncoding::Utf16Le ||
                           encoding == settings::IniEncoding::Utf16Be;
        const bool sureToComeBack = !utf16 || (IsAscii(section) && IsAscii(key) && IsAscii(value));
        if (sureToComeBack) {
            const std::optional<std::string> readBack =
                settings::ReadIniValue(bytes, section, key, 32767);
            Check(readBack.has_value(), "a stored key is found");
            // Blanks round the value and enclosing quotes need not come back, so the expected text
            // is trimmed first and then unquoted.
            Check(*readBack == settings::UnquoteIniValue(settings::TrimIniBlanks(value)),
                  "a stored value reads back as written");
        }
        for (std::size_t i = 0; i < probes.size(); ++i) {
            // Compares optionals, so a key that was missing before must still be missing.
            // before[i] was pushed for probes[i], so the two lists stay in step.
            Check(settings::ReadIniValue(bytes, probes[i].first, probes[i].second, 32767) ==
                      before[i],
                  "a write leaves other keys alone");
        }
        std::string again = bytes;
        if (sureToComeBack) {
            settings::WriteIniValue(again, section, key, value);
            Check(again == bytes, "writing the same value again changes no byte");
        }
    }

    if (throughFiles) {
        // By now bytes holds the written entry, unless the write was refused.
        RunThroughFiles(bytes);
    }
    return 0;
}
