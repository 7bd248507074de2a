// Fuzzes the number reader with arbitrary pictures: either a BMP file of any bytes or a small
// picture of pixels drawn from a few colours near the inks, read with arbitrary colours,
// tolerance, gap and trim, against the built-in templates or against a template table of
// arbitrary values. Checks that the text has at most one character per glyph that fits in the
// picture, holds only characters the table can give, and that parsing it never fails.

#include "recog/glyph_match.h"
#include "recog/glyph_templates.h"
#include "recog/reading_profile.h"
#include "recog/run_length_code.h"
#include "recog/text_recog.h"
#include "screen/image/bmp_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

const recog::ReadingProfile kProfiles[] = {recog::kCardNumberProfile, recog::kReelNumberProfile,
                                           recog::kTokensWonProfile, recog::kScoreProfile};

platform::Colour PickColour(FuzzedDataProvider& input, const recog::ReadingProfile& profile) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return profile.ink;
    case 1:
        return profile.background;
    case 2: {
        const int delta = input.ConsumeIntegralInRange(-30, 30);
        const int red = std::abs(static_cast<int>(platform::RedOf(profile.ink)) + delta) % 256;
        return platform::MakeColour(static_cast<std::uint8_t>(red), platform::GreenOf(profile.ink),
                                    platform::BlueOf(profile.ink));
    }
    default:
        return input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
    }
}

screen::CxImage DrawnPicture(FuzzedDataProvider& input, const recog::ReadingProfile& profile) {
    const auto width = input.ConsumeIntegralInRange<std::uint32_t>(1, 80);
    const auto height = input.ConsumeIntegralInRange<std::uint32_t>(1, 32);
    screen::CxImage image;
    image.Create(width, height, 24);
    for (std::uint32_t y = 0; y < height && input.remaining_bytes() > 0; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            image.SetPixelColour(x, y, PickColour(input, profile));
        }
    }
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Learning dumps go to a folder that does not exist and no log, so nothing is written.
    static recog::GlyphLearning learning{"/nonexistent-tolvin-fuzz/new_lett_", nullptr, 0, {}};

    FuzzedDataProvider input(data, size);
    recog::ReadingProfile profile = kProfiles[input.ConsumeIntegralInRange(0, 3)];
    const int mode = input.ConsumeIntegralInRange(0, 3);
    if (input.ConsumeBool()) {
        profile.tolerance = input.ConsumeIntegralInRange(-5, 300);
        profile.gap = input.ConsumeIntegralInRange(-3, 6);
        profile.trim = input.ConsumeBool();
        profile.learning = input.ConsumeBool();
    }

    // A table of arbitrary values, or the built-in one.
    std::vector<std::int32_t> ownTable;
    if (mode == 2) {
        ownTable = {profile.glyphSet, input.ConsumeIntegralInRange(0, 101), 0};
        const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 200);
        for (std::size_t i = 0; i < count; ++i) {
            ownTable.push_back(input.ConsumeIntegralInRange(-12, 12));
        }
    }
    const std::span<const std::int32_t> table =
        mode == 2 ? std::span<const std::int32_t>(ownTable) : recog::GlyphTemplates;

    screen::CxImage image;
    if (mode == 3) {
        const std::vector<std::uint8_t> file = input.ConsumeRemainingBytes<std::uint8_t>();
        image = screen::DecodeBmp(file);
    } else {
        image = DrawnPicture(input, profile);
    }
    const std::uint32_t width = image.Width();

    recog::TextRecog recogniser(learning, table);
    recogniser.Configure(platform::kNoWindow, 0, 0, profile.glyphSet);
    const std::string text = recogniser.ReadText(std::move(image), profile);

    // Every glyph takes at least one ink column and one blank column before it.
    Check(text.size() <= width / 2, "at most one character per two columns");
    for (const char c : text) {
        if (mode != 2) {
            Check(c == '.' || (c >= '0' && c <= '9'), "the built-in table gives digits");
        }
    }
    recog::TextRecog::ParseNumber(text);
    if (learning.dumpedHashes.size() > 4096) {
        learning.dumpedHashes.clear(); // keeps a long run's memory flat
    }
    return 0;
}
