#include "bench/recog/segment_font.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"
#include "recog/text_recog.h"
#include "screen/capture.h"

#include <benchmark/benchmark.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Colour;
using recog::ReadingProfile;

// A cell of the card or a slot of the reel: 56 x 40 pixels of background with the number's
// digits drawn in the profile's ink, next to each other with a 2-column gap.
platform::Bitmap NumberPicture(const std::vector<int>& digits, const ReadingProfile& profile) {
    screen::CxImage picture;
    picture.Create(56, 40, 24);
    for (std::uint32_t y = 0; y < 40; ++y) {
        for (std::uint32_t x = 0; x < 56; ++x) {
            picture.SetPixelColour(x, y, profile.background);
        }
    }
    const recog::bench::DigitShape shape = recog::bench::VariantShape(2);
    int left = 6;
    for (const int digit : digits) {
        recog::bench::DrawDigit(picture, digit, shape, left, 7, profile.ink);
        left += shape.width + 2;
    }
    return picture.ToBitmap();
}

// The reader on a simulated game window that shows the number, with the snapshot taken.
struct ReaderOnWindow {
    platform::sim::SimClock clock;
    platform::sim::SimDesktop desktop{clock, 400, 300};
    screen::Capture capture{desktop.Windows(), desktop.Screen(), desktop.Resources()};
    recog::GlyphLearning learning;
    std::vector<std::int32_t> table = recog::bench::SegmentFontTable();
    recog::TextRecog recogniser{learning, table};
    platform::WindowHandle game = platform::kNoWindow;

    explicit ReaderOnWindow(const platform::Bitmap& picture) {
        platform::sim::SimWindowOptions options;
        options.className = "Game";
        options.rect = {10, 10, 210, 110};
        options.painter = platform::sim::ShowPicture(picture);
        game = desktop.Windows().AddWindow(options);
        capture.TakeSnapshot(game);
        recogniser.Configure(game, 0, 0, recog::kLargeDigitSet);
    }

    // The cell's rectangle read in place from the snapshot, as the board reader does.
    std::string Read(const ReadingProfile& profile) {
        const platform::Bitmap& snapshot = capture.Snapshot();
        if (snapshot.width < 56 || snapshot.height < 40) {
            return {};
        }
        const recog::ColourView cell{snapshot.pixels.data(), 56, 40,
                                     static_cast<std::size_t>(snapshot.width)};
        return recogniser.ReadColours(cell, profile.ink, profile.background, profile.learning,
                                      profile.tolerance, profile.gap, profile.trim);
    }

    // The older way: the rectangle cut from the snapshot as a picture, then read.
    std::string ReadCut(const ReadingProfile& profile) {
        screen::CxImage pixels;
        if (!capture.CaptureRegionImage(game, 0, 0, 55, 39, pixels)) {
            return {};
        }
        return recogniser.ReadText(std::move(pixels), profile);
    }
};

void ReadNumber(benchmark::State& state, const std::vector<int>& digits,
                const ReadingProfile& profile) {
    ReaderOnWindow reader(NumberPicture(digits, profile));
    std::string expected;
    for (const int digit : digits) {
        expected += static_cast<char>('0' + digit);
    }
    if (reader.Read(profile) != expected) {
        state.SkipWithError("the number does not read back");
        return;
    }
    for (auto _ : state) {
        const std::string text = reader.Read(profile);
        benchmark::DoNotOptimize(recog::TextRecog::ParseNumber(text));
    }
}

// A two-digit card number, 80 templates in the set, from the snapshot to the value.
void BM_ReadCardNumber(benchmark::State& state) {
    ReadNumber(state, {5, 8}, recog::kCardNumberProfile);
}
BENCHMARK(BM_ReadCardNumber)->Unit(benchmark::kMicrosecond);

// The same number cut out as a picture first, as pictures handed to the reader are read.
void BM_ReadCardNumberFromPicture(benchmark::State& state) {
    ReaderOnWindow reader(NumberPicture({5, 8}, recog::kCardNumberProfile));
    if (reader.ReadCut(recog::kCardNumberProfile) != "58") {
        state.SkipWithError("the number does not read back");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.ReadCut(recog::kCardNumberProfile));
    }
}
BENCHMARK(BM_ReadCardNumberFromPicture)->Unit(benchmark::kMicrosecond);

// A one-digit and a two-digit reel number.
void BM_ReadReelNumber(benchmark::State& state) {
    ReadNumber(state, {7}, recog::kReelNumberProfile);
}
BENCHMARK(BM_ReadReelNumber)->Unit(benchmark::kMicrosecond);

void BM_ReadReelNumberTwoDigits(benchmark::State& state) {
    ReadNumber(state, {6, 0}, recog::kReelNumberProfile);
}
BENCHMARK(BM_ReadReelNumberTwoDigits)->Unit(benchmark::kMicrosecond);

// An empty cell (a marked one): no glyph, the cost of the capture and the column scan.
void BM_ReadEmptyCell(benchmark::State& state) {
    ReadNumber(state, {}, recog::kCardNumberProfile);
}
BENCHMARK(BM_ReadEmptyCell)->Unit(benchmark::kMicrosecond);

} // namespace
