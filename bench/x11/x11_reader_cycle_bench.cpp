// One whole reading cycle on the X display named by DISPLAY: a top-level window shows the
// practice game's in-game screen, and the reader, on the program's own X11 services, template
// pictures and digit table, finds the window, copies it through the X server and reads it, with
// the anchor already known (the search around it). Beside it, its two parts alone: the shared
// memory copy of the window, and the same reading on a copy kept in memory, with no X traffic.
// Skipped when no display opens.
//
// The CPU time is this process's alone; the real time also holds the X server's part of the
// copy and of the window queries. "x_requests" counts the requests a cycle sends.

#include "engine/game_model.h"
#include "game/canvas.h"
#include "game/layout.h"
#include "game/renderer.h"
#include "game/template_catalog.h"
#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/embedded_resources.h"
#include "platform/sim/clock.h"
#include "platform/sim/input.h"
#include "platform/sim/sim_schedule.h"
#include "platform/sim/window_system.h"
#include "platform/system_clock.h"
#include "platform/x11/input.h"
#include "platform/x11/screen_capture.h"
#include "platform/x11/window_system.h"
#include "screen/game_screen.h"
#include "screen/loop_state.h"
#include "settings/settings.h"
#include "tests/x11/x11_window_picture.h"
#include "tolvin_template_bitmaps.h"

// clang-format off
#include <benchmark/benchmark.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

// Where the window's inside lies on the screen, and where the game's content lies inside it,
// as a browser page shows it below its bars.
constexpr int kWindowX = 100;
constexpr int kWindowY = 50;
constexpr int kContentX = 8;
constexpr int kContentY = 80;
constexpr unsigned kInsideWidth = kContentX + game::kContentWidth + 16;
constexpr unsigned kInsideHeight = kContentY + game::kContentHeight + 16;
constexpr unsigned long kFrameGrey = 0x282828;
// In-game screen type and the search region around the known anchor.
constexpr std::int32_t kInGameScreen = 4;
constexpr std::int32_t kAroundTheAnchor = 7;

// The window showing the game, made on a connection of its own as another program would.
class GameWindowOnDisplay {
public:
    explicit GameWindowOnDisplay(Display* display) : display_(display) {
        const int screen = DefaultScreen(display);
        window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), kWindowX, kWindowY,
                                      kInsideWidth, kInsideHeight, 0, BlackPixel(display, screen),
                                      kFrameGrey);
        XSizeHints hints{};
        hints.flags = USPosition | PPosition | PWinGravity;
        hints.x = kWindowX;
        hints.y = kWindowY;
        hints.win_gravity = NorthWestGravity;
        XSetWMNormalHints(display, window_, &hints);
        std::string instance = "tolvin-bench";
        std::string className = "TumbraHostWindow";
        XClassHint classHint{instance.data(), className.data()};
        XSetClassHint(display, window_, &classHint);
        XStoreName(display, window_, "Tumbra Quarn");
        ShowInGameScreen();
    }
    ~GameWindowOnDisplay() {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }
    GameWindowOnDisplay(const GameWindowOnDisplay&) = delete;
    GameWindowOnDisplay& operator=(const GameWindowOnDisplay&) = delete;

    // Maps the window and waits until the window manager (if any) has taken it in and it shows.
    bool Map() {
        XMapRaised(display_, window_);
        const Atom wmState = XInternAtom(display_, "WM_STATE", False);
        const Atom managerCheck = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
        const bool managed = HasProperty(DefaultRootWindow(display_), managerCheck);
        for (int tries = 0; tries < 300; ++tries) {
            XSync(display_, False);
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, window_, &attributes) != 0 &&
                attributes.map_state == IsViewable && (!managed || HasProperty(window_, wmState))) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    platform::WindowHandle Handle() const { return window_; }

private:
    // The in-game screen as the window's background, which the server paints on every expose.
    void ShowInGameScreen() {
        game::Canvas canvas(game::kContentWidth, game::kContentHeight);
        game::RenderView(game::SceneView(game::Scene::PlayingWithSymbols), canvas);
        x11test::SetBackgroundPicture(
            display_, window_, kInsideWidth, kInsideHeight, [&](int x, int y) -> platform::Colour {
                const int cx = x - kContentX;
                const int cy = y - kContentY;
                if (cx >= 0 && cy >= 0 && cx < canvas.Width() && cy < canvas.Height()) {
                    return canvas.At(cx, cy);
                }
                return static_cast<platform::Colour>(kFrameGrey);
            });
    }

    bool HasProperty(Window window, Atom property) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display_, window, property, 0, 1, False, AnyPropertyType, &type, &format,
                           &items, &after, &data);
        if (data != nullptr) {
            XFree(data);
        }
        return type != None;
    }

    Display* display_;
    Window window_;
};

// The reader on the given services, as the program builds it.
struct Reader {
    Reader(platform::WindowSystem& windows, platform::Input& input,
           platform::ScreenCapture& screenCapture)
        : capture{windows, screenCapture, templates}, mouse{input, windows, clock, random},
          reader{windows, input, clock, capture, loop, settings, model, mouse} {}

    // Locate cycles until the in-game screen is found; the search regions rotate through the
    // window, so one full rotation is enough.
    bool Locate() {
        for (int i = 0; i < 8; ++i) {
            if (reader.LocateGameArea() && reader.ScreenType == kInGameScreen) {
                return true;
            }
        }
        return false;
    }

    // One cycle, checked to have read the in-game screen around the anchor.
    bool ReadInGameScreen() {
        const std::string status = reader.ReadScreen();
        return status[10] == 'X' && model.Card.size() == 25 &&
               reader.RegionIndex == kAroundTheAnchor;
    }

    platform::EmbeddedResources templates{resources::TemplateBitmaps()};
    platform::SystemClock clock;
    screen::Capture capture;
    LoopState loop;
    settings::Settings settings;
    engine::GameModel model;
    input::CrtRandomSource random{7};
    input::MouseAutomation mouse;
    screen::GameScreen reader;
};

// The program's X11 services on a connection.
struct X11Services {
    explicit X11Services(platform::x11::X11Connection& connection)
        : windows(connection), input(connection), screenCapture(connection) {}

    platform::x11::X11WindowSystem windows;
    platform::x11::X11Input input;
    platform::x11::X11ScreenCapture screenCapture;
};

// A screen that shows one picture, copied once from the display, at its place.
class StoredScreen : public platform::ScreenCapture {
public:
    StoredScreen(platform::Bitmap picture, platform::Point corner)
        : picture_(std::move(picture)), corner_(corner) {}

    bool CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           platform::Bitmap& out) override {
        if (x1 != corner_.x || y1 != corner_.y || x2 - x1 + 1 != picture_.width ||
            y2 - y1 + 1 != picture_.height) {
            return false;
        }
        out = picture_;
        return true;
    }
    void DrawFrame(platform::WindowHandle, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   platform::Colour) override {}

private:
    platform::Bitmap picture_;
    platform::Point corner_;
};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The display with the game window shown on it, and the program's services there; the
// benchmark is skipped (and `ready` false) when any of it fails.
struct GameOnDisplay {
    explicit GameOnDisplay(benchmark::State& state)
        : connection(platform::x11::X11Connection::Open()), display(XOpenDisplay(nullptr)) {
        if (connection == nullptr || display == nullptr) {
            state.SkipWithError("no X display");
            return;
        }
        window.emplace(display.get());
        if (!window->Map()) {
            state.SkipWithError("the game window did not show");
            return;
        }
        services.emplace(*connection);
        if (!services->windows.WindowRect(window->Handle(), rect)) {
            state.SkipWithError("the game window has no rectangle");
            return;
        }
        ready = true;
    }

    // The window copied through the program's capture, as a cycle copies it.
    bool CopyWindow(platform::Bitmap& picture) {
        return services->screenCapture.CaptureScreenRect(rect.left, rect.top, rect.right,
                                                         rect.bottom, picture);
    }

    std::unique_ptr<platform::x11::X11Connection> connection;
    std::unique_ptr<Display, DisplayCloser> display;
    std::optional<GameWindowOnDisplay> window;
    std::optional<X11Services> services;
    platform::Rect rect;
    bool ready = false;
};

void BM_ReaderCycleOnX11(benchmark::State& state) {
    GameOnDisplay game(state);
    if (!game.ready) {
        return;
    }
    X11Services& x = *game.services;
    Reader r(x.windows, x.input, x.screenCapture);
    if (!r.Locate() || r.reader.GameWindow != game.window->Handle()) {
        state.SkipWithError("the in-game screen was not located in the window");
        return;
    }
    const unsigned long requestsBefore = game.connection->RequestsSent();
    for (auto _ : state) {
        if (!r.ReadInGameScreen()) {
            state.SkipWithError("the in-game screen was not read around the anchor");
            break;
        }
    }
    state.counters["x_requests"] =
        static_cast<double>(game.connection->RequestsSent() - requestsBefore) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["width"] = game.rect.Width() + 1;
    state.counters["height"] = game.rect.Height() + 1;
}
BENCHMARK(BM_ReaderCycleOnX11)->Unit(benchmark::kMicrosecond);

// The copy of the window that each cycle makes, alone.
void BM_WindowCaptureOnX11(benchmark::State& state) {
    GameOnDisplay game(state);
    if (!game.ready) {
        return;
    }
    platform::Bitmap picture;
    if (!game.CopyWindow(picture) || !game.services->screenCapture.UsesSharedMemory()) {
        state.SkipWithError("the window cannot be copied through shared memory");
        return;
    }
    for (auto _ : state) {
        game.CopyWindow(picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_WindowCaptureOnX11)->Unit(benchmark::kMicrosecond);

// The reading alone: the same cycle on a copy of the window kept in memory, in a desktop held
// in memory too, so that no X request is made.
void BM_ReadScreenFromMemory(benchmark::State& state) {
    GameOnDisplay game(state);
    if (!game.ready) {
        return;
    }
    const platform::Rect& rect = game.rect;
    platform::Bitmap picture;
    if (!game.CopyWindow(picture)) {
        state.SkipWithError("the window cannot be copied");
        return;
    }
    platform::sim::SimClock clock;
    platform::sim::SimSchedule schedule(clock);
    platform::sim::SimWindowSystem windows(schedule, 1280, 1024);
    platform::sim::SimInput input(windows, schedule, clock);
    platform::sim::SimWindowOptions options;
    options.className = "TumbraHostWindow";
    options.title = "Tumbra Quarn";
    options.rect = rect;
    windows.AddWindow(options);
    StoredScreen stored(std::move(picture), platform::Point{rect.left, rect.top});
    Reader r(windows, input, stored);
    if (!r.Locate()) {
        state.SkipWithError("the in-game screen was not located in the copy");
        return;
    }
    for (auto _ : state) {
        if (!r.ReadInGameScreen()) {
            state.SkipWithError("the in-game screen was not read around the anchor");
            break;
        }
    }
}
BENCHMARK(BM_ReadScreenFromMemory)->Unit(benchmark::kMicrosecond);

} // namespace
