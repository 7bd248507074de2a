#pragma once

#include "app/base_template_app.h"
#include "app/base_template_dlg.h"
#include "app/main_menus.h"
#include "app/main_thread_random.h"
#include "app/program_state.h"
#include "app/tolvin_support.h"
#include "game/practice_game.h"
#include "game/sim_browser/sim_browser.h"
#include "input/mouse_automation.h"
#include "platform/embedded_resources.h"
#include "platform/input.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_cursors.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_file_open_dialog.h"
#include "platform/sim/sim_popup_menus.h"
#include "platform/sim/sim_timers.h"
#include "platform/sim/sim_tray_icon.h"
#include "platform/text_service.h"
#include "recog/glyph_templates.h"
#include "screen/capture.h"
#include "tolvin_template_bitmaps.h"
#include "tolvin_ui_bitmaps.h"
#include "ui/main_window_template.h"
#include "ui/sim/sim_dialog_host.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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

// The program's pictures: the templates and the window's own, as the program has them built in.
inline void AddProgramBitmaps(platform::sim::SimResources& resources) {
    for (const auto& table : {resources::TemplateBitmaps(), resources::UiBitmaps()}) {
        platform::EmbeddedResources embedded(table);
        for (const platform::EmbeddedBitmap& entry : table) {
            platform::Bitmap bitmap;
            if (embedded.LoadBitmapResource(entry.id, bitmap)) {
                resources.AddBitmap(entry.id, std::move(bitmap));
            }
        }
    }
}

// The simulated desktop with the whole program on it: its main window hosted as a dialog
// window, its timers on the virtual clock, and, when a test opens it, the practice game in a
// browser window beside it. Tests act only as a user does: the pointer, the mouse button, the
// menus, the notification-area icon, the options dialog.
class ProgramDesktop : public MainWindowRunner {
public:
    static constexpr platform::Point kMainWindowPosition{20, 20};
    static constexpr platform::Point kBrowserPosition{300, 60};

    explicit ProgramDesktop(const std::string& name) {
        AddProgramBitmaps(desktop.Resources());
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("tolvin-app-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        iniPath = (folder / "PlayTolvin.ini").string();
        exeDirectory = folder.string();
        tray.SetCallback([this](const platform::TrayIconRecord& icon, std::uint32_t message) {
            if (window != nullptr && icon.owner == window->Handle()) {
                window->OnTrayNotify(icon.id, message);
                host.Synchronise();
            }
        });
        popups.SetCommandSink(host.PopupCommandSink());
    }
    ProgramDesktop(const ProgramDesktop&) = delete;
    ProgramDesktop& operator=(const ProgramDesktop&) = delete;
    ~ProgramDesktop() override {
        gate.held = false;
        if (window != nullptr && !window->IsEnded()) {
            host.ClickClose();
        }
        window.reset();
    }

    // Lines of the settings file, written before the program starts.
    void WriteIni(const std::string& text) { std::ofstream(iniPath) << text; }

    // Passes the main window's timer expiries on and notes them with their virtual time.
    class TimerLog : public platform::TimerSink {
    public:
        explicit TimerLog(ProgramDesktop& program) : program_(program) {}
        void OnTimer(std::uint32_t id) override {
            expiries.push_back({id, program_.clock.Elapsed()});
            if (program_.window != nullptr) {
                program_.window->OnTimer(id);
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
        ProgramDesktop& program_;
    };

    // Starts the program: its main window opens and initialises.
    void Start() {
        window = std::make_unique<CBaseTemplateDlg>(state, Services());
        handle = host.OpenMainWindow(*window, kMainWindowPosition, &MainMenu(), &timerLog);
    }

    // MainWindowRunner: opens the window and hands it to the test's script.
    void RunMainWindow(CBaseTemplateDlg& dialog) override {
        handle = host.OpenMainWindow(dialog, kMainWindowPosition, &MainMenu(), &dialog);
        if (script) {
            script(dialog);
        }
        if (!dialog.IsEnded()) {
            host.ClickClose();
        }
    }

    void OpenBrowser(std::uint64_t seed = 7) {
        browser = std::make_unique<game::SimBrowser>(
            desktop, seed, game::SimBrowser::FittedFrame(kBrowserPosition));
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
    void ClickButton(int controlId) { UserClick(host.ControlCentre(*window, controlId)); }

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

    MainWindowServices Services() {
        return MainWindowServices{desktop.Windows(),
                                  desktop.Input(),
                                  clock,
                                  timers,
                                  desktop.Resources(),
                                  cursors,
                                  desktop.Sound(),
                                  desktop.Shell(),
                                  tray,
                                  popups,
                                  fileOpen,
                                  host,
                                  support,
                                  capture,
                                  mouse,
                                  random,
                                  iniPath,
                                  exeDirectory,
                                  recog::GlyphTemplates,
                                  [this] { return gate.Seed(); }};
    }

    platform::sim::SimClock clock{1000};
    platform::sim::SimDesktop desktop{clock, 1600, 1200};
    platform::sim::SimTimers timers{clock};
    std::unique_ptr<platform::TextService> text = platform::CreateSystemTextService();
    platform::sim::SimCursors cursors;
    platform::sim::SimTrayIcon tray;
    platform::sim::SimPopupMenus popups;
    platform::sim::SimFileOpenDialog fileOpen;
    ui::sim::SimDialogHost host{desktop, timers, text.get()};
    TolvinSupport support{desktop.Shell(), host, clock,
                          (std::filesystem::temp_directory_path() / "tolvin-app-reports").string()};
    screen::Capture capture{desktop.Windows(), desktop.Screen(), desktop.Resources()};
    MainThreadRandom random;
    input::MouseAutomation mouse{desktop.Input(), desktop.Windows(), clock, random};
    WorkerGate gate;
    ProgramState state;
    std::string iniPath;
    std::string exeDirectory;
    std::function<void(CBaseTemplateDlg&)> script;
    TimerLog timerLog{*this};
    std::unique_ptr<game::SimBrowser> browser;
    std::unique_ptr<CBaseTemplateDlg> window;
    platform::WindowHandle handle = platform::kNoWindow;
};

} // namespace app::testing
