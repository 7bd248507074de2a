#pragma once

#include "app/base_template_dlg.h"
#include "app/program.h"
#include "app/program_state.h"
#include "app/sim/sim_platform.h"
#include "hosts/sim_browser/sim_browser.h"
#include "platform/input.h"
#include "platform/sim/input.h"
#include "platform/timers.h"
#include "platform/types.h"
#include "recog/glyph_templates.h"
#include "tests/app/foreground_requests.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace app::testing {

// Holds the engine's workers at their start while `held` is set, so that a test decides when
// the engine stops being busy; otherwise a fixed seed.
struct WorkerGate {
    std::atomic<bool> held{false};

    std::uint32_t Seed() {
        while (held.load(std::memory_order_acquire)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return 20261213u;
    }
};

// The whole program on the simulated desktop (its platform), on virtual time, and, when a test
// opens it, the practice game in a browser window beside it. The program runs as it does on a
// real desktop; the tests script only the user (the pointer, the mouse button, the menus, the
// notification-area icon, the options dialog) and the faults (the game going away, a held
// engine). Its main window is opened and driven step by step, so that a test can run the
// virtual clock between its actions.
class ProgramDesktop : public sim::SimPlatform {
public:
    static constexpr platform::Point kBrowserPosition{300, 60};

    // `requests`: what the command line asks of the run; `glyphTemplates`: the digit templates
    // the program reads numbers with.
    explicit ProgramDesktop(const std::string& name, RunRequests requests = {},
                            std::span<const std::int32_t> glyphTemplates = recog::GlyphTemplates)
        : SimPlatform(std::filesystem::temp_directory_path() / ("tolvin-app-" + name)),
          program_(Services(programWindows),
                   ProgramChoices{.engineSeed = [this] { return gate.Seed(); },
                                  .glyphTemplates = glyphTemplates,
                                  .requests = requests,
                                  .engineLauncher =
                                      [this](std::function<void()> work) {
                                          return LaunchWorker(std::move(work));
                                      }}) {}
    ProgramDesktop(const ProgramDesktop&) = delete;
    ProgramDesktop& operator=(const ProgramDesktop&) = delete;
    ~ProgramDesktop() override {
        gate.held = false;
        if (window != nullptr && !window->IsEnded()) {
            host.CloseMainWindow();
        }
    }

    // Lines of the settings file, written before the program starts.
    void WriteIni(const std::string& text) { std::ofstream(iniPath) << text; }

    // Passes the main window's timer expiries on and notes them with their virtual time.
    class TimerLog : public platform::TimerSink {
    public:
        explicit TimerLog(ProgramDesktop& desktop) : desktop_(desktop) {}
        void OnTimer(std::uint32_t id) override {
            expiries.push_back({id, desktop_.clock.Elapsed()});
            if (desktop_.window != nullptr) {
                desktop_.window->OnTimer(id);
            }
        }
        // The virtual times at which timer `id` fired, from `since` on.
        std::vector<std::uint64_t> Times(std::uint32_t id, std::uint64_t since) const {
            std::vector<std::uint64_t> times;
            for (const auto& [timer, at] : expiries) {
                if (timer == id && at >= since) {
                    times.push_back(at);
                }
            }
            return times;
        }
        std::vector<std::pair<std::uint32_t, std::uint64_t>> expiries;

    private:
        ProgramDesktop& desktop_;
    };

    // Starts the program: its main window opens and initialises; its timer expiries go
    // through the log.
    void Start() {
        window = &program_.CreateMainWindow();
        handle = OpenMainWindow(*window, timerLog);
    }

    void OpenBrowser(std::uint64_t seed = 7, int spinsPerGame = game::PracticeGame::kSpinsPerGame) {
        browser = std::make_unique<game::SimBrowser>(
            desktop, seed, game::SimBrowser::FittedFrame(kBrowserPosition), spinsPerGame);
    }

    // The program starts beside the practice game and runs until it monitors the game.
    bool StartWithGame(std::uint64_t seed = 7) {
        OpenBrowser(seed);
        Start();
        return RunUntil([this] { return Status() == "Monitoring game..."; }, 10000);
    }

    // Where a point of the game's content lies on the screen.
    platform::Point OnPage(platform::Point content) {
        platform::Rect page;
        desktop.Windows().WindowRect(browser->Content(), page);
        return {page.left + content.x, page.top + content.y};
    }

    // The program's own clicks so far: synthetic presses of the primary button.
    std::vector<platform::sim::SimInputRecord> ProgramClicks() {
        std::vector<platform::sim::SimInputRecord> clicks;
        for (const auto& record : desktop.Input().Log()) {
            if (record.kind == platform::sim::SimInputKind::Mouse && !record.dropped &&
                (record.mouse.flags & platform::kMouseLeftDown) != 0) {
                clicks.push_back(record);
            }
        }
        return clicks;
    }

    // The user moves the mouse to `point` and clicks the primary button there.
    void UserClick(platform::Point point) {
        desktop.Input().UserMovePointer(point);
        desktop.Input().UserSetKey(platform::kVkLeftButton, true);
        desktop.Input().UserSetKey(platform::kVkLeftButton, false);
        host.Synchronise();
    }
    void ClickButton(int controlId) { UserClick(user.ControlCentre(*window, controlId)); }

    // Runs the program on virtual time. The engine's worker takes no virtual time: after each
    // expiry the run waits for a worker that is not held to finish, so that the same run
    // always sees the same moves at the same virtual moments.
    void RunFor(std::uint64_t ms) {
        timers.RunUntil(
            [this] {
                WaitForEngine();
                return false;
            },
            ms);
    }
    bool RunUntil(const std::function<bool()>& done, std::uint64_t limitMs) {
        return timers.RunUntil(
            [&] {
                WaitForEngine();
                return done();
            },
            limitMs);
    }
    void WaitForEngine() {
        if (window == nullptr || gate.held.load()) {
            return;
        }
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (window->engine.EngineBusy.load(std::memory_order_acquire) &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }

    const std::string& Status() const { return window->TextItem(0); }

    std::thread LaunchWorker(std::function<void()> work) {
        if (refusedWorkers.load() > 0) {
            --refusedWorkers;
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::thread(std::move(work));
    }

    WorkerGate gate;
    // The next this many engine workers cannot be started, as when the system has no thread
    // left.
    std::atomic<int> refusedWorkers{0};
    // The desktop's windows as the program reaches them, with the windows it asked to put in
    // front.
    ForegroundRequests programWindows{desktop.Windows()};
    // Declared before the program, so that the game outlives the program's main window.
    std::unique_ptr<game::SimBrowser> browser;

private:
    Program program_;

public:
    ProgramState& state = program_.State();
    TimerLog timerLog{*this};
    // The main window once started, and its window on the desktop.
    CBaseTemplateDlg* window = nullptr;
    platform::WindowHandle handle = platform::kNoWindow;
};

} // namespace app::testing
