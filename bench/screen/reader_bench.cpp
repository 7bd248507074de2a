// The reader on the practice game's in-game screen: one locate cycle around the known anchor,
// a whole reading after the window's pixels were copied, and the card and reel alone.
//
// The screen service hands over a prepared copy of the window without copying it, so that what
// is measured is the reader's own work on the snapshot; BM_WindowCopy shows what a copy of the
// window costs on its own.

#include "engine/game_model.h"
#include "game/canvas.h"
#include "game/layout.h"
#include "game/renderer.h"
#include "game/template_catalog.h"
#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/bitmap.h"
#include "platform/screen_capture.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/loop_state.h"
#include "settings/settings.h"
#include "tests/screen/game_screen_desktop.h"

#include <benchmark/benchmark.h>
#include <utility>

namespace {

// A screen whose next copy is a picture prepared beforehand, handed over by moving it.
class PreparedScreen : public platform::ScreenCapture {
public:
    bool CaptureScreenRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                           platform::Bitmap& out) override {
        out = std::move(next);
        return !out.IsEmpty();
    }
    void DrawFrame(platform::WindowHandle, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   platform::Colour) override {}

    platform::Bitmap next;
};

// The reader, located on the in-game screen of the practice game in a window at (100, 50).
struct InGameReader {
    static constexpr platform::Rect kFrame{100, 50, 100 + 872, 50 + 696};
    static constexpr platform::Point kContent{8, 80};

    platform::sim::SimClock clock{1000};
    platform::sim::SimDesktop desktop{clock, 1600, 1200};
    PreparedScreen screen;
    screen::Capture capture{desktop.Windows(), screen, desktop.Resources()};
    LoopState loop;
    settings::Settings settings;
    engine::GameModel model;
    input::CrtRandomSource random{7};
    input::MouseAutomation mouse{desktop.Input(), desktop.Windows(), clock, random};
    std::vector<std::int32_t> glyphs = screen::testing::PracticeGlyphTable();
    screen::GameScreen reader{desktop.Windows(), desktop.Input(), clock, capture, loop,
                              settings,          model,           mouse, glyphs};
    platform::Bitmap window; // the window's pixels as a copy holds them

    InGameReader() {
        screen::testing::AddPracticeTemplates(desktop.Resources());
        platform::sim::SimWindowOptions options;
        options.className = "TumbraHostWindow";
        options.title = "Tumbra Quarn";
        options.rect = kFrame;
        desktop.Windows().SetForegroundWindow(desktop.Windows().AddWindow(options));

        game::Canvas canvas(game::kContentWidth, game::kContentHeight);
        game::RenderView(game::SceneView(game::Scene::PlayingWithSymbols), canvas);
        // right and bottom count as included in a snapshot.
        const std::int32_t width = kFrame.right - kFrame.left + 1;
        const std::int32_t height = kFrame.bottom - kFrame.top + 1;
        window = platform::Bitmap{
            width,
            height,
            24,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0x282828),
            {}};
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                window.pixels[static_cast<std::size_t>((y + kContent.y) * width + x + kContent.x)] =
                    canvas.At(x, y);
            }
        }
        for (int i = 0; i < 6 && !reader.AreaLocated; ++i) {
            screen.next = window;
            reader.LocateGameArea();
        }
    }
};

// The copy handed to the next cycle is prepared outside the timed part.
template <typename Work> void RunOnInGameScreen(benchmark::State& state, Work work) {
    InGameReader r;
    if (!r.reader.AreaLocated || r.reader.ScreenType != 4) {
        state.SkipWithError("the in-game screen was not located");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        r.screen.next = r.window;
        state.ResumeTiming();
        work(r);
    }
}

void BM_LocateGameAreaAroundTheAnchor(benchmark::State& state) {
    RunOnInGameScreen(state, [&](InGameReader& r) {
        if (!r.reader.LocateGameArea() || r.reader.RegionIndex != 7) {
            state.SkipWithError("the located game was lost");
        }
    });
}
BENCHMARK(BM_LocateGameAreaAroundTheAnchor)->Unit(benchmark::kMicrosecond);

void BM_ReadScreenInGame(benchmark::State& state) {
    RunOnInGameScreen(state, [&](InGameReader& r) {
        if (r.reader.ReadScreen()[10] != 'X' || r.model.Card.size() != 25) {
            state.SkipWithError("the in-game screen was not read");
        }
    });
}
BENCHMARK(BM_ReadScreenInGame)->Unit(benchmark::kMicrosecond);

void BM_ReadCardAndReel(benchmark::State& state) {
    InGameReader r;
    r.screen.next = r.window;
    if (!r.reader.LocateGameArea()) {
        state.SkipWithError("the in-game screen was not located");
        return;
    }
    for (auto _ : state) {
        r.reader.ReadCard();
        r.reader.ReadReel();
        benchmark::DoNotOptimize(r.model.Reel.data());
    }
}
BENCHMARK(BM_ReadCardAndReel)->Unit(benchmark::kMicrosecond);

// What one copy of the window's pixels costs in memory traffic alone, for comparison.
void BM_WindowCopy(benchmark::State& state) {
    InGameReader r;
    for (auto _ : state) {
        platform::Bitmap copy = r.window;
        benchmark::DoNotOptimize(copy.pixels.data());
    }
}
BENCHMARK(BM_WindowCopy)->Unit(benchmark::kMicrosecond);

} // namespace
