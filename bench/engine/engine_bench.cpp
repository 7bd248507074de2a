#include "engine/engine.h"
#include "settings/settings.h"

#include <benchmark/benchmark.h>
#include <thread>

namespace {

// A full card: 25 numbers, click points on a 60-pixel grid.
engine::CardList FullCard() {
    engine::CardList card;
    for (int index = 0; index < engine::CardCellCount; ++index) {
        card.emplace_back(10 + index, 200 + 60 * (index % engine::CardSide),
                          150 + 60 * (index / engine::CardSide));
    }
    return card;
}

// Slot 0 matches cell 0 and slot 2 holds a joker, so column 0 and row 0 are one cell closer to
// completion than the others; the super joker is spent there.
const engine::ReelList SpinWithSuperJoker{10, 0, engine::JokerSymbol, 0, engine::SuperJokerSymbol};

void WaitIdle(const engine::Engine& engine) {
    while (engine.EngineBusy.load(std::memory_order_acquire)) {
        std::this_thread::yield();
    }
}

// The common call of the play loop: a worker has finished, nothing changed since, the answer is
// the move points.
void BM_DecideActionsUnchanged(benchmark::State& state) {
    engine::GameModel model;
    settings::Settings settings;
    engine::Engine engine(model, settings);
    model.Card = FullCard();
    model.Reel = SpinWithSuperJoker;
    const engine::ScreenStatus status = engine::EmptyScreenStatus();
    engine.DecideActions(status);
    WaitIdle(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.DecideActions(status));
    }
}
BENCHMARK(BM_DecideActionsUnchanged);

// An answer from the status alone: a button of the end-of-game screen.
void BM_DecideActionsButton(benchmark::State& state) {
    engine::GameModel model;
    settings::Settings settings;
    engine::Engine engine(model, settings);
    engine::ScreenStatus status = engine::EmptyScreenStatus();
    status[9] = 'X';
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.DecideActions(status));
    }
}
BENCHMARK(BM_DecideActionsButton);

// The worker's computation on a full card with a super joker: the column strategy and its draw,
// under each line rule (0 columns, 1 rows, 2 start pattern).
void BM_ComputeMoveSuperJoker(benchmark::State& state) {
    engine::GameModel model;
    settings::Settings settings;
    settings.PlayForHorizontals = state.range(0) == 1;
    settings.StartPattern = state.range(0) == 2;
    engine::Engine engine(model, settings);
    model.Card = FullCard();
    model.Reel = SpinWithSuperJoker;
    engine.DecideActions(engine::EmptyScreenStatus()); // takes the snapshots
    WaitIdle(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.ComputeMove());
    }
}
BENCHMARK(BM_ComputeMoveSuperJoker)->Arg(0)->Arg(1)->Arg(2);

} // namespace
