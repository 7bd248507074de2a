#include "engine/crt_random.h"
#include "engine_test_support.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace engine {

namespace {

using enginetest::FullCard;
using enginetest::MakeCard;
using enginetest::PointOf;
using enginetest::StatusWith;

// A worker that outlived its engine would read freed snapshots; the destructor waits for it, and
// its move still reaches the model.
TEST(EngineWorkerTest, DestroyingTheEngineWaitsForItsWorker) {
    GameModel model;
    settings::Settings settings;
    enginetest::WorkerGate gate;
    model.Card = MakeCard(FullCard, {{10, 3}});
    model.Reel = {3, 0, 0, 0, 0};

    auto engine = std::make_unique<Engine>(model, settings, gate.Source());
    gate.open = false;
    EXPECT_EQ(engine->DecideActions(StatusWith({})), ActionList{});
    std::atomic<bool> destroyed{false};
    std::thread destroyer([&] {
        engine.reset();
        destroyed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(destroyed.load());
    gate.open = true;
    destroyer.join();
    EXPECT_TRUE(destroyed.load());
    EXPECT_EQ(model.MovePoints.Get(0), PointOf(10));
}

// The play loop's use of the engine with inputs that change under it, while workers start and
// finish: run under ThreadSanitizer, it shows that the main thread and the workers share only
// what they publish. Every present point must be a whole click point (y = x + 100 for cells and
// marks alike), never a mix of two.
TEST(EngineWorkerTest, DecideActionsWhileWorkersStartAndFinish) {
    GameModel model;
    settings::Settings settings;
    std::atomic<int> workers{0};
    Engine engine(model, settings,
                  [&workers] { return static_cast<std::uint32_t>(workers.fetch_add(1)); });

    CrtRandom dice(20240611);
    const std::int32_t symbols[] = {0, 0, 3, 17, 22, JokerSymbol, SuperJokerSymbol};
    model.Card = MakeCard(FullCard);
    model.MarkPoints = {{7, 107}, {8, 108}};
    int moves = 0;
    for (int step = 0; step < 4000; ++step) {
        // The reader's part: a new card, reel and marks now and then.
        if (dice.Next() % 4 == 0 && !model.Card.empty()) {
            const int cell = dice.Next() % CardCellCount;
            const int number = dice.Next() % 3 == 0 ? 0 : dice.Next() % 30;
            model.Card[static_cast<std::size_t>(cell)].number = number;
        }
        if (dice.Next() % 3 == 0) {
            model.Reel.assign(5, 0);
            for (std::int32_t& symbol : model.Reel) {
                symbol = symbols[dice.Next() % 7];
            }
        }
        if (dice.Next() % 50 == 0) {
            model.Card = dice.Next() % 2 ? CardList{} : MakeCard(FullCard);
        }
        if (dice.Next() % 200 == 0) {
            settings.PlayForHorizontals = dice.Next() % 2 == 0;
            settings.PlayForDiagonals = dice.Next() % 2 == 0;
            settings.StartPattern = dice.Next() % 3 == 0;
            settings.SettingsChanged = true;
        }
        const ScreenStatus status =
            dice.Next() % 20 == 0 ? StatusWith({dice.Next() % 12}) : StatusWith({});

        // The play loop's part: often it polls a running worker to its end, reading the move
        // points meanwhile; otherwise it goes on changing the inputs under the worker.
        const ActionList actions = engine.DecideActions(status);
        bool busy = engine.EngineBusy.load(std::memory_order_acquire);
        const bool poll = dice.Next() % 2 == 0;
        do {
            for (int i = 0; i < MovePointArray::Size; ++i) {
                const CellPoint point = model.MovePoints.Get(i);
                if (IsPresentPoint(point)) {
                    ASSERT_EQ(point.y, point.x + 100) << "step " << step << " entry " << i;
                }
            }
            if (busy) {
                std::this_thread::yield();
                busy = engine.EngineBusy.load(std::memory_order_acquire);
            }
        } while (poll && busy);
        if (!busy && (actions == ActionList{PlayMovePoints} || model.MovePoints.HasFirstPoint())) {
            ++moves;
            ResetMovePoints(model.MovePoints); // the executor played them
        }
    }
    EXPECT_GT(workers.load(), 100);
    EXPECT_GT(moves, 0);
}

} // namespace

} // namespace engine
