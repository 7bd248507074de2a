#include "bench/screen/search_pictures.h"
#include "screen/template_search.h"
#include "tests/screen/image_helpers.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace {

using screen::bench::MakeSearchCase;
using screen::bench::PictureKind;

constexpr std::int32_t kTolerance = 25;
constexpr double kPercent = 15;

// Arguments: picture kind, template size, present (1) or absent (0).
void SearchArguments(benchmark::internal::Benchmark* b) {
    for (int kind : {0, 1, 2}) {
        for (int size : {13, 23}) {
            for (int present : {0, 1}) {
                b->Args({kind, size, present});
            }
        }
    }
    b->ArgNames({"kind", "size", "present"});
}

template <typename Search>
void RunSearch(benchmark::State& state, std::int64_t allowed, Search search) {
    const auto size = static_cast<std::uint32_t>(state.range(1));
    const auto c = MakeSearchCase(static_cast<PictureKind>(state.range(0)), size,
                                  state.range(2) != 0, static_cast<std::uint32_t>(allowed));
    // The answer of the plain scan: with an allowance, a candidate before the planted copy may
    // already match.
    if (search(c) != screen::testing::ReferenceSearch(c.region, c.templ, kTolerance, allowed)) {
        state.SkipWithError("the search gave another answer");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(search(c));
    }
}

void BM_MatchTemplate(benchmark::State& state) {
    RunSearch(state, 0, [](const screen::bench::SearchCase& c) {
        return screen::MatchTemplate(c.region, c.templ, kTolerance);
    });
}
BENCHMARK(BM_MatchTemplate)->Apply(SearchArguments)->Unit(benchmark::kMicrosecond);

void BM_MatchTemplateCounting(benchmark::State& state) {
    const auto size = static_cast<std::uint32_t>(state.range(1));
    RunSearch(state, screen::AllowedDifferences(size, size, kPercent),
              [](const screen::bench::SearchCase& c) {
                  return screen::MatchTemplateCounting(c.region, c.templ, kTolerance, kPercent);
              });
}
BENCHMARK(BM_MatchTemplateCounting)->Apply(SearchArguments)->Unit(benchmark::kMicrosecond);

} // namespace
