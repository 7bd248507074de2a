#include "engine/engine.h"

#include "engine/move_choice.h"
#include "settings/settings.h"

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Status positions 0..9 are buttons, answered lowest first; 10 is the spin control; 11 says
// that the reader found marks.
constexpr int ButtonCount = 10;
constexpr std::int32_t SpinControl = 10;
constexpr std::size_t MarksFound = 11;

} // namespace

std::thread Engine::LaunchThread(std::function<void()> work) {
    return std::thread(std::move(work));
}

Engine::Engine(GameModel& model, settings::Settings& settings, SeedSource seedSource,
               WorkerLauncher launcher)
    : model_(model), settings_(settings), seedSource_(std::move(seedSource)),
      launcher_(launcher ? std::move(launcher) : WorkerLauncher(LaunchThread)) {
    ResetMovePoints(model_.MovePoints);
}

Engine::~Engine() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool Engine::IsExcludedCell(std::int32_t index) const {
    return engine::IsExcludedCell(ReadGameRules(settings_), index);
}

ActionList Engine::DecideActions(ScreenStatus status) {
    const GameRules rules = ReadGameRules(settings_);
    const bool busy = EngineBusy.load(std::memory_order_acquire);

    // The worker reads the snapshots, so they are refreshed only while none runs.
    if (!busy) {
        SnapshotCard = model_.Card;
        SnapshotStatus = status;
        SnapshotReel = model_.Reel;
    }
    // A settings change stays pending until a worker has started under the new settings.
    const bool changed = SnapshotStatus != StartedStatus ||
                         !CardsEqual(SnapshotCard, StartedCard) ||
                         !ReelsEqual(SnapshotReel, StartedReel) ||
                         settings_.SettingsChanged.load(std::memory_order_acquire);

    for (int i = 0; i < ButtonCount; ++i) {
        if (IsElementPresent(status, static_cast<std::size_t>(i))) {
            StartedStatus.clear(); // the next plan after a button starts a new worker
            ResetMovePoints(model_.MovePoints);
            return {i};
        }
    }

    const Survey survey = SurveyCard(rules);
    if (ShouldPlan(survey, rules)) {
        if (!busy && changed) {
            StartWorker();
        }
        if (model_.MovePoints.HasFirstPoint()) {
            return {PlayMovePoints};
        }
        return {};
    }
    return AnswerWithoutPlan(status, rules, survey.hasSuper);
}

Engine::Survey Engine::SurveyCard(const GameRules& rules) const {
    Survey survey;
    survey.hasSuper =
        std::find(SnapshotReel.begin(), SnapshotReel.end(), SuperJokerSymbol) != SnapshotReel.end();
    const CardList& card = model_.Card;
    for (std::size_t slot = 0; slot < SnapshotReel.size(); ++slot) {
        const std::int32_t symbol = SnapshotReel[slot];
        if (symbol == 0) {
            continue;
        }
        if (!RestrictsCells(rules)) {
            survey.hasMatch = true; // any symbol is reason enough to plan
            continue;
        }
        for (std::size_t j = 0; j < card.size(); ++j) {
            const std::int32_t number = card[j].number;
            if (number == 0 || engine::IsExcludedCell(rules, static_cast<std::int32_t>(j))) {
                continue;
            }
            survey.anyOpen = true;
            if (j % CardSide == slot &&
                (number == symbol || symbol == SuperJokerSymbol || symbol == JokerSymbol)) {
                survey.hasMatch = true;
            }
        }
    }
    return survey;
}

bool Engine::ShouldPlan(const Survey& survey, const GameRules& rules) {
    if (RestrictsCells(rules) && survey.hasSuper) {
        return survey.hasMatch || survey.anyOpen;
    }
    return survey.hasMatch;
}

ActionList Engine::AnswerWithoutPlan(const ScreenStatus& status, const GameRules& rules,
                                     bool hasSuper) {
    // Entry 0 belongs to a running worker: a point written here could mix with its point. The
    // caller ignores the list while the engine is busy, so nothing is lost.
    const bool busy = EngineBusy.load(std::memory_order_acquire);

    if (RestrictsCells(rules) && CentreCellIsLastMove(rules, hasSuper)) {
        if (busy) {
            return {};
        }
        model_.MovePoints.Set(0, model_.Card[CentreCell].Point());
        return {PlayMovePoints};
    }
    if (IsElementPresent(status, static_cast<std::size_t>(SpinControl))) {
        return {SpinControl};
    }
    if (IsElementPresent(status, MarksFound)) {
        if (busy) {
            return {};
        }
        // Only five entries: further marks are left for a later read.
        const std::size_t count =
            std::min(model_.MarkPoints.size(), static_cast<std::size_t>(MovePointArray::Size));
        for (std::size_t i = 0; i < count; ++i) {
            model_.MovePoints.Set(static_cast<int>(i), model_.MarkPoints[i]);
        }
        return {PlayMovePoints};
    }
    return {};
}

// All allowed cells are marked and the reel can mark the centre: in start-pattern mode that one
// mark completes the middle row, the middle column and both diagonals at once.
bool Engine::CentreCellIsLastMove(const GameRules& rules, bool hasSuper) const {
    const CardList& card = model_.Card;
    for (std::size_t j = 0; j < card.size(); ++j) {
        if (card[j].number != 0 && !engine::IsExcludedCell(rules, static_cast<std::int32_t>(j))) {
            return false;
        }
    }
    if (card.size() <= static_cast<std::size_t>(CentreCell) || SnapshotReel.size() <= 2) {
        return false;
    }
    const std::int32_t centre = card[CentreCell].number;
    const std::int32_t middleSlot = SnapshotReel[2];
    return centre != 0 && (hasSuper || middleSlot == JokerSymbol || middleSlot == centre);
}

void Engine::StartWorker() {
    StartedStatus = SnapshotStatus;
    StartedCard = SnapshotCard;
    StartedReel = SnapshotReel;
    ResetMovePoints(model_.MovePoints);
    // The previous worker has cleared EngineBusy and is at its end, so this join is immediate.
    if (worker_.joinable()) {
        worker_.join();
    }
    EngineBusy.store(true, std::memory_order_release);
    try {
        worker_ = launcher_([this] { RunWorker(); });
    } catch (const std::system_error&) {
        // No new attempt until something changes: the started copies are already updated.
        EngineBusy.store(false, std::memory_order_release);
        return;
    }
    settings_.SettingsChanged.store(false, std::memory_order_release);
}

void Engine::RunWorker() {
    model_.MovePoints.Set(0, ComputeMove());
    EngineBusy.store(false, std::memory_order_release);
}

CellPoint Engine::ComputeMove() {
    CrtRandom random(seedSource_());
    return ChooseMove(SnapshotCard, SnapshotReel, ReadGameRules(settings_), random);
}

} // namespace engine
