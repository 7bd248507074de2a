// The soak run: the whole program auto-plays many complete games of the practice game on the
// simulated desktop and virtual time, and its heap is compared after an early game and after
// the last one. Disabled by default (it plays for a long time); scripts/soak.sh runs it in the
// sanitizer builds. TOLVIN_SOAK_GAMES (500), TOLVIN_SOAK_BASELINE (50) and TOLVIN_SOAK_BOUND_KB
// (512) choose the games played, the game measured first and the growth allowed between them;
// TOLVIN_SOAK_SPINS (2, up to 10) the spins of each game, short games being enough to go round
// every screen many times.

#include "app/run_requests.h"
#include "app/statistics.h"
#include "tests/app/program_desktop.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <malloc.h>
#include <string>
#include <string_view>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TOLVIN_SOAK_SANITIZER_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TOLVIN_SOAK_SANITIZER_HEAP 1
#endif
#ifdef TOLVIN_SOAK_SANITIZER_HEAP
// The sanitizer runtime's count of the bytes its allocator has handed out and not taken back
// (GCC ships the runtime without the header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace app::testing {
namespace {

std::int64_t EnvironmentNumber(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return (*end == '\0' && value > 0) ? value : fallback;
}

// The bytes the program holds on the heap: the sanitizer's allocator counts its own, glibc's
// otherwise.
std::uint64_t HeapBytesInUse() {
#ifdef TOLVIN_SOAK_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

struct MemorySample {
    std::int32_t game = 0;
    std::uint64_t heap = 0;
    std::uint64_t resident = 0;
};

// Samples the memory as each game is counted, after dropping what only the test's own logs
// collected, and prints a line every ten games with the wall time a game took.
class SoakEvents final : public ProgramEvents {
public:
    SoakEvents(std::int32_t baselineGame, std::int32_t lastGame)
        : baselineGame_(baselineGame), lastGame_(lastGame) {}

    void Attach(ProgramDesktop& program) { program_ = &program; }

    void StatusChanged(std::string_view) override {}

    void GameCounted(const Statistics& statistics, std::int32_t, std::int32_t) override {
        const std::int32_t game = statistics.GameCount;
        program_->timerLog.expiries.clear();
        program_->desktop.Input().ClearLog();
        const MemorySample sample{game, HeapBytesInUse(), ResidentBytes()};
        if (game == baselineGame_) {
            baseline = sample;
        }
        if (game == lastGame_) {
            last = sample;
        }
        if (game % 10 == 0 || game == baselineGame_ || game == lastGame_) {
            const auto now = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(now - lastPrint_).count();
            std::printf("game %d: heap %llu KiB, resident %llu KiB, %.1f s per game\n", game,
                        static_cast<unsigned long long>(sample.heap / 1024),
                        static_cast<unsigned long long>(sample.resident / 1024),
                        seconds / std::max(1, game - lastPrintGame_));
            std::fflush(stdout);
            lastPrint_ = now;
            lastPrintGame_ = game;
        }
    }

    MemorySample baseline;
    MemorySample last;

private:
    std::int32_t baselineGame_;
    std::int32_t lastGame_;
    ProgramDesktop* program_ = nullptr;
    std::chrono::steady_clock::time_point lastPrint_ = std::chrono::steady_clock::now();
    std::int32_t lastPrintGame_ = 0;
};

TEST(Soak, DISABLED_AutoPlaysManyGamesWithoutTheHeapGrowing) {
    const auto games = static_cast<std::int32_t>(EnvironmentNumber("TOLVIN_SOAK_GAMES", 500));
    const auto baselineGame = static_cast<std::int32_t>(
        std::min<std::int64_t>(EnvironmentNumber("TOLVIN_SOAK_BASELINE", 50), games));
    const auto boundBytes =
        static_cast<std::uint64_t>(EnvironmentNumber("TOLVIN_SOAK_BOUND_KB", 512)) * 1024;

    SoakEvents events(baselineGame, games);
    ProgramDesktop program(
        "soak", RunRequests{.autoPlayWhenLocated = true, .gamesToPlay = games, .events = &events});
    events.Attach(program);
    program.OpenBrowser(11, static_cast<int>(EnvironmentNumber("TOLVIN_SOAK_SPINS", 2)));
    program.Start();

    // A game takes a few minutes of virtual time; the allowance is generous.
    const bool ended = program.RunUntil([&] { return program.window->IsEnded(); },
                                        static_cast<std::uint64_t>(games) * 15 * 60 * 1000);
    ASSERT_TRUE(ended) << "games counted: " << program.state.statistics.GameCount;
    ASSERT_EQ(program.state.statistics.GameCount, games);
    ASSERT_EQ(events.last.game, games);
    ASSERT_EQ(events.baseline.game, baselineGame);

    const std::int64_t growth = static_cast<std::int64_t>(events.last.heap) -
                                static_cast<std::int64_t>(events.baseline.heap);
    std::printf("heap after game %d: %llu bytes; after game %d: %llu bytes; growth %lld bytes\n",
                baselineGame, static_cast<unsigned long long>(events.baseline.heap), games,
                static_cast<unsigned long long>(events.last.heap), static_cast<long long>(growth));
    EXPECT_LE(growth, static_cast<std::int64_t>(boundBytes));
}

} // namespace
} // namespace app::testing
