#include "platform/sim/clock.h"
#include "platform/sim/timers.h"

#include <benchmark/benchmark.h>

namespace {

struct CountingSink : platform::TimerSink {
    std::uint64_t count = 0;
    void OnTimer(std::uint32_t) override { ++count; }
};

// One virtual minute of the play loop's timer traffic: the nine timers of the main window.
void BM_SimTimersOneMinute(benchmark::State& state) {
    for (auto _ : state) {
        platform::sim::SimClock clock;
        platform::sim::SimTimers timers(clock);
        CountingSink sink;
        timers.SetSink(&sink);
        const std::uint32_t periods[][2] = {{103, 100},     {104, 500},  {105, 800},
                                            {106, 3600000}, {107, 1000}, {108, 60000},
                                            {109, 500},     {110, 20},   {112, 20}};
        for (const auto& [id, period] : periods) {
            timers.SetTimer(id, period);
        }
        timers.RunFor(60000);
        benchmark::DoNotOptimize(sink.count);
    }
}
BENCHMARK(BM_SimTimersOneMinute);

} // namespace
