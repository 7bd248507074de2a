#pragma once

#include "engine/action_list.h"
#include "engine/card.h"
#include "engine/cell_point.h"
#include "engine/crt_random.h"
#include "engine/game_model.h"
#include "engine/game_rules.h"
#include "engine/screen_status.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace settings {
struct Settings;
}

namespace engine {

// Decides what to click next. Buttons, the spin control and marks are answered at once on the
// main thread; the card cell to mark is chosen by a short-lived worker thread, which writes
// entry 0 of `MovePoints` and then clears `EngineBusy`. The engine plans again only when the
// status, the card's numbers or the reel changed since the last worker started, or when the GAME
// settings changed.
class Engine {
public:
    // Gives each worker the seed of its random generator; called on the worker thread.
    using SeedSource = std::function<std::uint32_t()>;
    // Starts a thread running `work`; throws std::system_error, as std::thread does, when the
    // system cannot create one.
    using WorkerLauncher = std::function<std::thread(std::function<void()> work)>;
    static std::thread LaunchThread(std::function<void()> work);

    Engine(GameModel& model, settings::Settings& settings,
           SeedSource seedSource = CalendarSecondsSeed, WorkerLauncher launcher = LaunchThread);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Waits for a running worker: it still reads the snapshots and writes `MovePoints`.
    virtual ~Engine();

    // Main thread only. While `EngineBusy` is set after the call, the caller ignores the list and
    // polls until it clears, then plays the move points if entry 0 is present.
    ActionList DecideActions(ScreenStatus status);

    // The worker's computation on the snapshots; the empty point means no move.
    CellPoint ComputeMove();

    // Whether card index `index` is outside the cells the current GAME settings allow.
    bool IsExcludedCell(std::int32_t index) const;

    // Set while a worker runs. Cleared by the worker (release) once entry 0 is written.
    std::atomic<bool> EngineBusy{false};

private:
    struct Survey {
        bool hasSuper = false; // a super joker is on the reel
        bool hasMatch = false; // a reel symbol can mark an allowed open cell of its column
        bool anyOpen = false;  // some allowed cell is still open (restricted rules only)
    };

    Survey SurveyCard(const GameRules& rules) const;
    static bool ShouldPlan(const Survey& survey, const GameRules& rules);
    ActionList AnswerWithoutPlan(const ScreenStatus& status, const GameRules& rules, bool hasSuper);
    bool CentreCellIsLastMove(const GameRules& rules, bool hasSuper) const;
    void StartWorker();
    void RunWorker();

    GameModel& model_;
    settings::Settings& settings_;
    SeedSource seedSource_;
    WorkerLauncher launcher_;
    std::thread worker_;

    // Copies of the model's card, reel and the status, refreshed only while no worker runs: the
    // worker reads them.
    CardList SnapshotCard;
    ReelList SnapshotReel;
    ScreenStatus SnapshotStatus;

    // The snapshots as they were when the last worker was started.
    CardList StartedCard;
    ReelList StartedReel;
    ScreenStatus StartedStatus;
};

} // namespace engine
