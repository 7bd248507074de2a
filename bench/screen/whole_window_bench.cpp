// Searches over the whole 848 x 600 content area of the game window for a 23 x 23 template: the
// largest region any caller could give, and the reader's path through Capture with its copies.

#include "bench/screen/search_pictures.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "screen/template_search.h"

#include <benchmark/benchmark.h>

namespace {

using screen::bench::MakeSearchCase;
using screen::bench::PictureKind;
using screen::bench::PlantedCentre;

constexpr std::uint32_t kWidth = 848;
constexpr std::uint32_t kHeight = 600;
constexpr std::uint32_t kTemplateSize = 23;
constexpr double kPercent = 15;

// Arguments: picture kind (1 game screen, 2 worst case), tolerance, present (1) or absent (0).
void WholeWindowArguments(benchmark::internal::Benchmark* b) {
    for (int kind : {1, 2}) {
        for (int tolerance : {0, 25}) {
            for (int present : {0, 1}) {
                b->Args({kind, tolerance, present});
            }
        }
    }
    b->ArgNames({"kind", "tol", "present"});
}

// The exact search must find the planted template and nothing else. A counting search may find
// a similar place before it, but must find something exactly when the template is there.
template <typename Search>
void RunWholeWindow(benchmark::State& state, std::int64_t allowed, Search search) {
    const bool present = state.range(2) != 0;
    const auto tolerance = static_cast<std::int32_t>(state.range(1));
    const auto c = MakeSearchCase(static_cast<PictureKind>(state.range(0)), kTemplateSize, present,
                                  static_cast<std::uint32_t>(allowed), kWidth, kHeight);
    const auto found = search(c, tolerance);
    const bool answered = allowed == 0
                              ? found == PlantedCentre(kTemplateSize, present, kWidth, kHeight)
                              : found.has_value() == present;
    if (!answered) {
        state.SkipWithError("the search gave another answer");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(search(c, tolerance));
    }
}

void BM_MatchTemplateWholeWindow(benchmark::State& state) {
    RunWholeWindow(state, 0, [](const screen::bench::SearchCase& c, std::int32_t tolerance) {
        return screen::MatchTemplate(c.region, c.templ, tolerance);
    });
}
BENCHMARK(BM_MatchTemplateWholeWindow)->Apply(WholeWindowArguments)->Unit(benchmark::kMicrosecond);

void BM_MatchTemplateCountingWholeWindow(benchmark::State& state) {
    RunWholeWindow(state, screen::AllowedDifferences(kTemplateSize, kTemplateSize, kPercent),
                   [](const screen::bench::SearchCase& c, std::int32_t tolerance) {
                       return screen::MatchTemplateCounting(c.region, c.templ, tolerance, kPercent);
                   });
}
BENCHMARK(BM_MatchTemplateCountingWholeWindow)
    ->Apply(WholeWindowArguments)
    ->Unit(benchmark::kMicrosecond);

// Capture::FindTemplate over the whole window of a simulated desktop: the region cut from the
// snapshot, the template loaded, both read into images, then the search. Template absent.
void BM_FindTemplateThroughCapture(benchmark::State& state) {
    platform::sim::SimClock clock;
    platform::sim::SimDesktop desktop{clock, 1280, 1024};
    const auto c =
        MakeSearchCase(PictureKind::GameScreen, kTemplateSize, false, 0, kWidth, kHeight);
    platform::sim::SimWindowOptions options;
    options.rect = {100, 100, 100 + kWidth, 100 + kHeight};
    options.painter = platform::sim::ShowPicture(c.region.ToBitmap());
    const platform::WindowHandle game = desktop.Windows().AddWindow(options);
    desktop.Resources().AddBitmap(131, c.templ.ToBitmap());
    screen::Capture capture{desktop.Windows(), desktop.Screen(), desktop.Resources()};
    if (!capture.TakeSnapshot(game)) {
        state.SkipWithError("no snapshot");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(capture.FindTemplate(game, 131, 0, 0, kWidth - 1, kHeight - 1,
                                                      static_cast<std::int32_t>(state.range(0)),
                                                      false, false));
    }
}
BENCHMARK(BM_FindTemplateThroughCapture)->Arg(0)->Arg(25)->Unit(benchmark::kMicrosecond);

// Cutting the whole window from the snapshot, the part of every search that is not the scan.
void BM_CaptureRegionFromSnapshot(benchmark::State& state) {
    platform::sim::SimClock clock;
    platform::sim::SimDesktop desktop{clock, 1280, 1024};
    platform::sim::SimWindowOptions options;
    options.rect = {100, 100, 100 + kWidth, 100 + kHeight};
    options.background = platform::MakeColour(10, 20, 30);
    const platform::WindowHandle game = desktop.Windows().AddWindow(options);
    screen::Capture capture{desktop.Windows(), desktop.Screen(), desktop.Resources()};
    if (!capture.TakeSnapshot(game)) {
        state.SkipWithError("no snapshot");
        return;
    }
    platform::Bitmap region;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            capture.CaptureRegion(game, 0, 0, kWidth - 1, kHeight - 1, false, region));
        benchmark::DoNotOptimize(screen::CxImage::FromBitmap(region));
    }
}
BENCHMARK(BM_CaptureRegionFromSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace
