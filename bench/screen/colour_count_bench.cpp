#include "bench/screen/search_pictures.h"
#include "screen/colour_count.h"

#include <benchmark/benchmark.h>

namespace {

// The whole game window's content area, on a drawn game screen.
void BM_CountColourPixels(benchmark::State& state) {
    const screen::CxImage image = screen::bench::GameScreenPicture(848, 600, 77);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            screen::CountColourPixels(image, platform::MakeColour(255, 150, 0), 35));
    }
    state.SetItemsProcessed(state.iterations() * 848 * 600);
}
BENCHMARK(BM_CountColourPixels)->Unit(benchmark::kMicrosecond);

// A region of the size the template search benchmarks search, on the same drawn game screen:
// the pass over a region's pixels that a search is held against.
void BM_CountColourPixelsInSearchRegion(benchmark::State& state) {
    const screen::CxImage image = screen::bench::GameScreenPicture(430, 320, 4321);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            screen::CountColourPixels(image, platform::MakeColour(255, 150, 0), 35));
    }
    state.SetItemsProcessed(state.iterations() * 430 * 320);
}
BENCHMARK(BM_CountColourPixelsInSearchRegion)->Unit(benchmark::kMicrosecond);

// The same from a platform bitmap, which is read into an image first.
void BM_CountColourPixelsInBitmap(benchmark::State& state) {
    const platform::Bitmap bitmap = screen::bench::GameScreenPicture(848, 600, 77).ToBitmap();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            screen::CountColourPixels(bitmap, platform::MakeColour(255, 150, 0), 35));
    }
    state.SetItemsProcessed(state.iterations() * 848 * 600);
}
BENCHMARK(BM_CountColourPixelsInBitmap)->Unit(benchmark::kMicrosecond);

} // namespace
