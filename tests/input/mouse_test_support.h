#pragma once

#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Hands out the values it was given, then zeros, and counts what was drawn.
class ScriptedRandom : public input::RandomSource {
public:
    void Script(std::vector<std::int32_t> values) {
        values_ = std::move(values);
        next_ = 0;
        drawn_ = 0;
    }
    std::int32_t Next() override {
        ++drawn_;
        return next_ < values_.size() ? values_[next_++] : 0;
    }
    std::size_t Drawn() const { return drawn_; }

private:
    std::vector<std::int32_t> values_;
    std::size_t next_ = 0;
    std::size_t drawn_ = 0;
};

// A synthetic mouse event as the desktop took it: when, with which flags and values, and where
// the pointer was afterwards.
struct SentEvent {
    std::uint64_t elapsed = 0;
    std::uint32_t flags = 0;
    platform::Point position;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

// A desktop with one game-sized window at (200, 100) and the mouse automation on it.
class MouseFixture {
public:
    static constexpr platform::Point kWindowOrigin{200, 100};

    explicit MouseFixture(std::int32_t screenWidth = 1280, std::int32_t screenHeight = 1024)
        : desktop(clock, screenWidth, screenHeight),
          mouse(desktop.Input(), desktop.Windows(), clock, random) {
        platform::sim::SimWindowOptions options;
        options.className = "Chrome_WidgetWin_1";
        options.title = "Tumbra Quarn";
        options.rect = platform::Rect{kWindowOrigin.x, kWindowOrigin.y, kWindowOrigin.x + 848,
                                      kWindowOrigin.y + 600};
        window = desktop.Windows().AddWindow(options);
    }

    // The synthetic mouse events logged so far.
    std::vector<SentEvent> Sent() {
        std::vector<SentEvent> events;
        for (const auto& record : desktop.Input().Log()) {
            if (record.kind == platform::sim::SimInputKind::Mouse) {
                events.push_back(SentEvent{record.elapsed, record.mouse.flags, record.position,
                                           record.mouse.dx, record.mouse.dy});
            }
        }
        return events;
    }

    platform::Point PointerPosition() {
        platform::Point position;
        desktop.Input().CursorPos(position);
        return position;
    }

    platform::sim::SimClock clock;
    platform::sim::SimDesktop desktop;
    ScriptedRandom random;
    input::MouseAutomation mouse;
    platform::WindowHandle window = platform::kNoWindow;
};
