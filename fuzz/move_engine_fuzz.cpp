// Fuzzes the move engine with sequences of readings as the play loop hands them over: cards of
// game-like or arbitrary numbers and sizes, reels of numbers, blanks, jokers and arbitrary
// symbols, statuses of any length, the mark points, and the GAME settings changed at any moment,
// also while a worker runs. Checks that every answer is a known action code, that a move point
// left by the engine is the click point of a card cell or a mark it was shown, and that no
// worker thread outlives the engine.

#include "engine/action_list.h"
#include "engine/card.h"
#include "engine/cell_point.h"
#include "engine/engine.h"
#include "engine/game_model.h"
#include "engine/move_points.h"
#include "engine/screen_status.h"
#include "settings/settings.h"
#include "tests/engine/engine_test_support.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <thread>
#include <vector>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// The threads of this process, as the kernel counts them.
int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) {
            return std::atoi(line.c_str() + 8);
        }
    }
    return -1;
}

engine::CellPoint ConsumePoint(FuzzedDataProvider& input) {
    return {input.ConsumeIntegralInRange<std::int32_t>(-2, 2000),
            input.ConsumeIntegralInRange<std::int32_t>(-2, 2000)};
}

// Mostly a card as the reader gives it: 25 cells, column c holding numbers of 15c+1..15c+15 or 0
// for a marked cell; sometimes any count of arbitrary numbers.
engine::CardList ConsumeCard(FuzzedDataProvider& input) {
    const bool gameLike = input.ConsumeIntegralInRange(0, 3) != 0;
    const int count = gameLike ? engine::CardCellCount : input.ConsumeIntegralInRange(0, 30);
    engine::CardList card;
    for (int i = 0; i < count; ++i) {
        std::int32_t number = 0;
        if (gameLike) {
            const int column = i % engine::CardSide;
            number = input.ConsumeBool() ? 0 : 15 * column + input.ConsumeIntegralInRange(1, 15);
        } else {
            number = input.ConsumeIntegralInRange<std::int32_t>(-8, 100);
        }
        const engine::CellPoint point = ConsumePoint(input);
        card.emplace_back(number, point.x, point.y);
    }
    return card;
}

engine::ReelList ConsumeReel(FuzzedDataProvider& input) {
    const int count = input.ConsumeIntegralInRange(0, 3) != 0 ? engine::CardSide
                                                              : input.ConsumeIntegralInRange(0, 8);
    engine::ReelList reel;
    for (int slot = 0; slot < count; ++slot) {
        switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0:
            reel.push_back(0);
            break;
        case 1:
            reel.push_back(engine::JokerSymbol);
            break;
        case 2:
            reel.push_back(engine::SuperJokerSymbol);
            break;
        case 3:
            reel.push_back(15 * (slot % engine::CardSide) + input.ConsumeIntegralInRange(1, 15));
            break;
        default:
            reel.push_back(input.ConsumeIntegralInRange<std::int32_t>(-10, 100));
            break;
        }
    }
    return reel;
}

engine::ScreenStatus ConsumeStatus(FuzzedDataProvider& input) {
    const std::size_t length = input.ConsumeIntegralInRange(0, 3) != 0
                                   ? engine::ScreenStatusLength
                                   : input.ConsumeIntegralInRange<std::size_t>(0, 20);
    engine::ScreenStatus status;
    for (std::size_t i = 0; i < length; ++i) {
        // Buttons are rare on the in-game screen, so that most readings reach the planning.
        const bool present = i < 10 ? input.ConsumeIntegralInRange(0, 7) == 0 : input.ConsumeBool();
        status.push_back(present ? 'X' : (input.ConsumeIntegralInRange(0, 15) == 0 ? '?' : '.'));
    }
    return status;
}

// Every point the engine may leave in its result: the cells' and the marks' click points.
class KnownPoints {
public:
    void Add(const engine::CardList& card) {
        for (const engine::mainType& cell : card) {
            points_.push_back(cell.Point());
        }
    }
    void Add(const engine::PointList& marks) {
        points_.insert(points_.end(), marks.begin(), marks.end());
    }
    bool Contains(engine::CellPoint point) const {
        return std::find(points_.begin(), points_.end(), point) != points_.end();
    }

private:
    std::vector<engine::CellPoint> points_;
};

void CheckActions(const engine::ActionList& actions) {
    for (const std::int32_t code : actions) {
        Check((code >= 0 && code <= 10) || code == engine::PlayMovePoints,
              "an action is an element to click or the move points");
    }
}

void CheckMovePoints(const engine::GameModel& model, const KnownPoints& known) {
    for (int i = 0; i < engine::MovePointArray::Size; ++i) {
        const engine::CellPoint point = model.MovePoints.Get(i);
        if (engine::IsPresentPoint(point)) {
            Check(known.Contains(point), "a move point is a cell's or a mark's click point");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int threadsBefore = ThreadCount();
    {
        FuzzedDataProvider input(data, size);
        settings::Settings settings;
        engine::GameModel model;
        KnownPoints known;
        engine::Engine engine(model, settings, [] { return 20261213u; });

        int steps = 0;
        while (input.remaining_bytes() > 0 && ++steps <= 64) {
            switch (input.ConsumeIntegralInRange(0, 6)) {
            case 0:
                model.Card = ConsumeCard(input);
                known.Add(model.Card);
                break;
            case 1:
                model.Reel = ConsumeReel(input);
                break;
            case 2: {
                model.MarkPoints.clear();
                const int count = input.ConsumeIntegralInRange(0, 7);
                for (int i = 0; i < count; ++i) {
                    model.MarkPoints.push_back(ConsumePoint(input));
                }
                known.Add(model.MarkPoints);
                break;
            }
            case 3:
                // The options dialog closed with OK, possibly while a worker runs.
                settings.PlayForVerticals = input.ConsumeBool();
                settings.PlayForHorizontals = input.ConsumeBool();
                settings.PlayForDiagonals = input.ConsumeBool();
                settings.StartPattern = input.ConsumeBool();
                settings.SettingsChanged = true;
                break;
            case 4:
                Check(enginetest::WaitIdle(engine), "a worker finishes");
                CheckMovePoints(model, known);
                break;
            default: {
                const engine::ActionList actions = engine.DecideActions(ConsumeStatus(input));
                CheckActions(actions);
                if (!engine.EngineBusy.load(std::memory_order_acquire)) {
                    CheckMovePoints(model, known);
                }
                break;
            }
            }
        }
        for (std::int32_t index = -2; index < engine::CardCellCount + 2; ++index) {
            engine.IsExcludedCell(index);
        }
        // The engine is destroyed here, possibly with a worker still running.
    }
    // A joined thread may still be counted for a moment while the kernel reaps it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (ThreadCount() != threadsBefore && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    Check(ThreadCount() == threadsBefore, "no worker outlives the engine");
    return 0;
}
