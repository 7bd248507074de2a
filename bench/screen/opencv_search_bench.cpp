// The same searches with OpenCV's cv::matchTemplate (squared differences, one thread), on the
// same pictures, for comparison only. OpenCV ranks every candidate; the answer counts as found
// when the best candidate is a copy up to the rounding of OpenCV's single-precision sums (below
// half a unit per template pixel), which is where the planted template lies.
#include "bench/screen/search_pictures.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <optional>

namespace {

using screen::bench::MakeSearchCase;
using screen::bench::PictureKind;

cv::Mat ToMat(const screen::CxImage& image) {
    cv::Mat mat(static_cast<int>(image.Height()), static_cast<int>(image.Width()), CV_8UC3);
    for (std::uint32_t y = 0; y < image.Height(); ++y) {
        std::memcpy(mat.ptr(static_cast<int>(y)), image.Row(y), 3 * std::size_t{image.Width()});
    }
    return mat;
}

std::optional<platform::Point> OpenCvSearch(const cv::Mat& region, const cv::Mat& templ,
                                            cv::Mat& scores) {
    cv::matchTemplate(region, templ, scores, cv::TM_SQDIFF);
    double best = 0;
    cv::Point at;
    cv::minMaxLoc(scores, &best, nullptr, &at, nullptr);
    if (best > 0.5 * static_cast<double>(templ.total())) {
        return std::nullopt;
    }
    return platform::Point{at.x + templ.cols / 2, at.y + templ.rows / 2};
}

void BM_OpenCvMatchTemplate(benchmark::State& state) {
    cv::setNumThreads(1);
    const auto size = static_cast<std::uint32_t>(state.range(1));
    const bool present = state.range(2) != 0;
    const auto c = MakeSearchCase(static_cast<PictureKind>(state.range(0)), size, present);
    const cv::Mat region = ToMat(c.region);
    const cv::Mat templ = ToMat(c.templ);
    cv::Mat scores;
    if (OpenCvSearch(region, templ, scores) != screen::bench::PlantedCentre(size, present)) {
        state.SkipWithError("OpenCV gave another answer");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(OpenCvSearch(region, templ, scores));
    }
}
BENCHMARK(BM_OpenCvMatchTemplate)
    ->ArgsProduct({{0, 1, 2}, {13, 23}, {0, 1}})
    ->ArgNames({"kind", "size", "present"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
