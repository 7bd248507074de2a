// One whole reading cycle on the X display named by DISPLAY: a top-level window shows the
// practice game's in-game screen, and the reader, on the program's own X11 services, template
// pictures and digit table, finds the window, copies it through the X server and reads it, with
// the anchor already known (the search around it). Skipped when no display opens.
//
// The CPU time is this process's alone; the real time also holds the X server's part of the
// copy and of the window queries.

#include "engine/game_model.h"
#include "game/canvas.h"
#include "game/layout.h"
#include "game/renderer.h"
#include "game/template_catalog.h"
#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/embedded_resources.h"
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

#include <chrono>
#include <memory>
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

// The reader as the program builds it on X11.
struct ReaderOnDisplay {
    explicit ReaderOnDisplay(platform::x11::X11Connection& connection)
        : windows(connection), input(connection), screenCapture(connection) {}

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

    platform::x11::X11WindowSystem windows;
    platform::x11::X11Input input;
    platform::x11::X11ScreenCapture screenCapture;
    platform::EmbeddedResources templates{resources::TemplateBitmaps()};
    platform::SystemClock clock;
    screen::Capture capture{windows, screenCapture, templates};
    LoopState loop;
    settings::Settings settings;
    engine::GameModel model;
    input::CrtRandomSource random{7};
    input::MouseAutomation mouse{input, windows, clock, random};
    screen::GameScreen reader{windows, input, clock, capture, loop, settings, model, mouse};
};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

void BM_ReaderCycleOnX11(benchmark::State& state) {
    const std::unique_ptr<platform::x11::X11Connection> connection =
        platform::x11::X11Connection::Open();
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (connection == nullptr || display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    GameWindowOnDisplay window(display.get());
    if (!window.Map()) {
        state.SkipWithError("the game window did not show");
        return;
    }
    ReaderOnDisplay r(*connection);
    if (!r.Locate() || r.reader.GameWindow != window.Handle()) {
        state.SkipWithError("the in-game screen was not located in the window");
        return;
    }
    platform::Rect rect;
    r.windows.WindowRect(window.Handle(), rect);
    for (auto _ : state) {
        const std::string status = r.reader.ReadScreen();
        if (status[10] != 'X' || r.model.Card.size() != 25 ||
            r.reader.RegionIndex != kAroundTheAnchor) {
            state.SkipWithError("the in-game screen was not read around the anchor");
            break;
        }
    }
    state.counters["width"] = rect.Width() + 1;
    state.counters["height"] = rect.Height() + 1;
}
BENCHMARK(BM_ReaderCycleOnX11)->Unit(benchmark::kMicrosecond);

} // namespace
