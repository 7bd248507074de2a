// Screen captures on the X display named by DISPLAY: the game's content area (848 x 600) and a
// whole 1280 x 1024 screen, through shared memory and through XGetImage, conversion to colours
// included. Skipped when no display opens.

#include "platform/x11/screen_capture.h"
#include "screen/image/cx_image.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using platform::x11::CaptureMethod;
using platform::x11::X11Connection;
using platform::x11::X11ScreenCapture;

void CaptureArea(benchmark::State& state, CaptureMethod method) {
    const auto width = static_cast<std::int32_t>(state.range(0));
    const auto height = static_cast<std::int32_t>(state.range(1));
    const std::unique_ptr<X11Connection> connection = X11Connection::Open();
    if (connection == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    X11ScreenCapture capture(*connection, method);
    platform::Bitmap picture;
    if (!capture.CaptureScreenRect(0, 0, width - 1, height - 1, picture) ||
        (method == CaptureMethod::SharedMemory && !capture.UsesSharedMemory())) {
        state.SkipWithError("the display cannot be captured this way");
        return;
    }
    for (auto _ : state) {
        capture.CaptureScreenRect(0, 0, width - 1, height - 1, picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_CaptureSharedMemory(benchmark::State& state) {
    CaptureArea(state, CaptureMethod::SharedMemory);
}
BENCHMARK(BM_CaptureSharedMemory)
    ->Args({848, 600})
    ->Args({1280, 1024})
    ->Unit(benchmark::kMillisecond);

void BM_CaptureGetImage(benchmark::State& state) {
    CaptureArea(state, CaptureMethod::GetImage);
}
BENCHMARK(BM_CaptureGetImage)->Args({848, 600})->Args({1280, 1024})->Unit(benchmark::kMillisecond);

// What the reader works on: the 848 x 600 capture as a 24-bit image, through shared memory.
void BM_CaptureIntoImage(benchmark::State& state) {
    const std::unique_ptr<X11Connection> connection = X11Connection::Open();
    if (connection == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    X11ScreenCapture capture(*connection, CaptureMethod::SharedMemory);
    platform::Bitmap picture;
    if (!capture.CaptureScreenRect(0, 0, 847, 599, picture) || !capture.UsesSharedMemory()) {
        state.SkipWithError("the display cannot be captured through shared memory");
        return;
    }
    for (auto _ : state) {
        capture.CaptureScreenRect(0, 0, 847, 599, picture);
        const screen::CxImage image = screen::CxImage::FromBitmap(picture);
        benchmark::DoNotOptimize(image.Pixels().data());
    }
}
BENCHMARK(BM_CaptureIntoImage)->Unit(benchmark::kMillisecond);

// The yardstick for the capture: a plain copy of as many bytes as the 24-bit image holds.
void BM_CopySameBytes(benchmark::State& state) {
    const std::size_t bytes = screen::CxImage::StrideFor(848, 24) * 600;
    std::vector<unsigned char> from(bytes, 1);
    std::vector<unsigned char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond);

} // namespace
