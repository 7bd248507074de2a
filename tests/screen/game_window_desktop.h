#pragma once

#include "engine/game_model.h"
#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/input.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/types.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/loop_state.h"
#include "settings/settings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace screen::testing {

// A simulated desktop with the reader's window side on it, and the windows a test puts there.
struct GameWindowDesktop {
    // The browser frame around its content window: tabs and address bar above, a thin border
    // on the other sides.
    static constexpr std::int32_t kFrameBorder = 8;
    static constexpr std::int32_t kFrameTop = 80;

    platform::sim::SimClock clock;
    platform::sim::SimDesktop desktop;
    platform::sim::SimWindowSystem& windows = desktop.Windows();
    Capture capture{desktop.Windows(), desktop.Screen(), desktop.Resources()};
    LoopState loop;
    settings::Settings settings;
    engine::GameModel model;
    input::CrtRandomSource random{1};
    input::MouseAutomation mouse{desktop.Input(), desktop.Windows(), clock, random};
    GameScreen reader{desktop.Windows(), desktop.Input(), clock, capture, loop,
                      settings,          model,           mouse};

    explicit GameWindowDesktop(std::uint32_t startTick = 0)
        : clock(startTick), desktop(clock, 1600, 1200) {}

    platform::WindowHandle Add(const std::string& className, const std::string& title,
                               platform::Rect rect, platform::WindowHandle parent = 0) {
        platform::sim::SimWindowOptions options;
        options.className = className;
        options.title = title;
        options.rect = rect;
        options.parent = parent;
        return windows.AddWindow(options);
    }

    // A browser frame (screen rectangle `frame`) whose child of class `contentClass` fills it
    // inside the frame's border and follows every resize, as a browser lays out its page.
    platform::WindowHandle
    AddBrowser(platform::Rect frame, const std::string& frameClass = "Chrome_WidgetWin_1",
               const std::string& contentClass = "Chrome_RenderWidgetHostHWND",
               platform::WindowHandle* contentOut = nullptr) {
        const platform::WindowHandle browser = Add(frameClass, "Tumbra Quarn - Browser", frame);
        const platform::WindowHandle content =
            Add(contentClass, "", ContentOf({0, 0, frame.Width(), frame.Height()}), browser);
        windows.SetMoveHandler(browser, [this, content](const platform::Rect& screenRect) {
            windows.MoveWindow(content, ContentOf(screenRect));
        });
        if (contentOut != nullptr) {
            *contentOut = content;
        }
        return browser;
    }

    static platform::Rect ContentOf(platform::Rect frame) {
        return {frame.left + kFrameBorder, frame.top + kFrameTop, frame.right - kFrameBorder,
                frame.bottom - kFrameBorder};
    }

    // The start of a locate cycle: choose the window and keep it up to date. A failed choice
    // forgets the game area, as the locate cycle does.
    bool Cycle() {
        if (!reader.FindGameWindow()) {
            reader.GameOrigin = {0, 0};
            reader.AreaLocated = false;
            return false;
        }
        reader.TrackGameWindow();
        return true;
    }

    // The cycle that finds the game area at `origin`, as the screen recognition would.
    bool CycleLocatingAt(platform::Point origin) {
        if (!Cycle()) {
            return false;
        }
        reader.GameOrigin = origin;
        reader.AreaLocated = true;
        return true;
    }

    platform::Rect RectOf(platform::WindowHandle window) {
        platform::Rect rect;
        windows.WindowRect(window, rect);
        return rect;
    }

    // The synthetic key events sent so far, with the window in front when each was sent.
    std::vector<platform::sim::SimInputRecord> KeysSent() {
        std::vector<platform::sim::SimInputRecord> keys;
        for (const auto& record : desktop.Input().Log()) {
            if (record.kind == platform::sim::SimInputKind::Key) {
                keys.push_back(record);
            }
        }
        return keys;
    }
};

} // namespace screen::testing
