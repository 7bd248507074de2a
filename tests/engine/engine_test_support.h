#pragma once

#include "engine/engine.h"
#include "settings/settings.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace enginetest {

// Click point of card cell i; distinct per cell, so a point names its cell.
inline engine::CellPoint PointOf(int index) {
    return {100 + index, 200 + index};
}

// A card from a 5 × 5 picture, rows separated by '/': 'o' is an open cell holding 10 + its index
// (never equal to a small reel number), '.' a marked cell (0). `numbers` then sets cells to
// given numbers. A picture with fewer or more cells gives a shorter or longer card.
inline engine::CardList MakeCard(const std::string& picture,
                                 std::initializer_list<std::pair<int, int>> numbers = {}) {
    engine::CardList card;
    for (char c : picture) {
        if (c == '/' || c == ' ') {
            continue;
        }
        const int index = static_cast<int>(card.size());
        const engine::CellPoint point = PointOf(index);
        card.emplace_back(c == 'o' ? 10 + index : 0, point.x, point.y);
    }
    for (const auto& [index, number] : numbers) {
        card[static_cast<std::size_t>(index)].number = number;
    }
    return card;
}

inline const std::string FullCard = "ooooo/ooooo/ooooo/ooooo/ooooo";

// A 14-character status with 'X' at the given positions.
inline engine::ScreenStatus StatusWith(std::initializer_list<int> positions) {
    engine::ScreenStatus status = engine::EmptyScreenStatus();
    for (int position : positions) {
        status[static_cast<std::size_t>(position)] = 'X';
    }
    return status;
}

// Counts the workers (each asks for one seed) and can hold them before they compute.
struct WorkerGate {
    std::atomic<int> started{0};
    std::atomic<bool> open{true};

    engine::Engine::SeedSource Source() {
        return [this] {
            started.fetch_add(1);
            while (!open.load()) {
                std::this_thread::yield();
            }
            return 12345u;
        };
    }
};

// Waits until no worker runs; false after ten seconds.
inline bool WaitIdle(const engine::Engine& engine) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine.EngineBusy.load(std::memory_order_acquire)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// One independent engine with its model and settings. The gate opens before the engine is
// destroyed, so a test that fails while holding a worker still ends.
struct EngineRig {
    engine::GameModel model;
    settings::Settings settings;
    WorkerGate gate;
    engine::Engine engine{model, settings, gate.Source()};

    ~EngineRig() { gate.open = true; }

    // One call as the play loop makes it: when a worker was started or is running, wait for it
    // and answer with the move points if entry 0 is present.
    engine::ActionList DecideAndWait(const engine::ScreenStatus& status) {
        const int workersBefore = gate.started.load();
        engine::ActionList actions = engine.DecideActions(status);
        if (gate.started.load() == workersBefore && !engine.EngineBusy.load()) {
            return actions;
        }
        if (!WaitIdle(engine)) {
            return {-1};
        }
        return model.MovePoints.HasFirstPoint() ? engine::ActionList{engine::PlayMovePoints}
                                                : engine::ActionList{};
    }
};

} // namespace enginetest
