#include "engine/game_model.h"
#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/embedded_resources.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_window.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/game_screen_layout.h"
#include "screen/loop_state.h"
#include "settings/settings.h"
#include "tolvin_template_bitmaps.h"
#include "tools/probe/probe_commands.h"

#include <sstream>
#include <string>

namespace {

// Screens are placed away from the screen's origin so that no part of the window lies at a
// negative coordinate, and the screen is large enough for any picture the size limit lets in.
constexpr std::int32_t kWindowLeft = 16;
constexpr std::int32_t kWindowTop = 16;
constexpr std::int32_t kMaxPictureSide = 8192;

std::string PointsJson(const engine::PointList& points) {
    std::ostringstream out;
    out << '[';
    for (std::size_t i = 0; i < points.size(); ++i) {
        out << (i > 0 ? "," : "") << '[' << points[i].x << ',' << points[i].y << ']';
    }
    out << ']';
    return out.str();
}

std::string ReadingJson(screen::GameScreen& reader, const engine::GameModel& model) {
    std::ostringstream out;
    out << "{\"screen_type\":" << reader.ScreenType << ",\"origin\":[" << reader.GameOrigin.x << ','
        << reader.GameOrigin.y << "],\"status\":\"" << reader.ScreenStatus
        << "\",\"element_rects\":[";
    for (std::size_t i = 0; i < reader.ElementRects.size(); ++i) {
        const platform::Rect& rect = reader.ElementRects[i];
        out << (i > 0 ? "," : "") << '[' << rect.left << ',' << rect.top << ',' << rect.right << ','
            << rect.bottom << ']';
    }
    out << "],\"card\":[";
    for (std::size_t i = 0; i < model.Card.size(); ++i) {
        const engine::mainType& cell = model.Card[i];
        out << (i > 0 ? "," : "") << '[' << cell.number << ',' << cell.x << ',' << cell.y << ']';
    }
    out << "],\"reel\":[";
    for (std::size_t i = 0; i < model.Reel.size(); ++i) {
        out << (i > 0 ? "," : "") << model.Reel[i];
    }
    out << "],\"mark_points\":" << PointsJson(model.MarkPoints);
    if (reader.ScreenType == screen::layout::kEndOfGameScreen) {
        out << ",\"score\":" << reader.ReadScore() << ",\"tokens\":" << reader.ReadTokensWon();
    }
    out << '}';
    return out.str();
}

} // namespace

void RunScreenCommand(const std::vector<std::string>& args, std::ostream& out) {
    const screen::CxImage image = ReadPicture(args.at(0));
    const platform::Bitmap picture = image.ToBitmap();
    if (picture.width < 2 || picture.height < 2 || picture.width > kMaxPictureSide ||
        picture.height > kMaxPictureSide || picture.bitsPerPixel < 16) {
        throw ProbeError("IMAGE must be a colour picture of 2 to 8192 pixels a side");
    }

    // The picture is what TakeSnapshot copies of a window: its outer rectangle plus one column
    // and one row. A simulated desktop shows it in one window, with the program's own template
    // pictures as the templates.
    platform::sim::SimClock clock;
    platform::sim::SimDesktop desktop(clock, kWindowLeft + picture.width + 1,
                                      kWindowTop + picture.height + 1);
    platform::EmbeddedResources templates(resources::TemplateBitmaps());
    platform::sim::SimWindowOptions options;
    options.className = "TolvinProbeWindow";
    options.title = "Tumbra Quarn";
    options.rect = {kWindowLeft, kWindowTop, kWindowLeft + picture.width - 1,
                    kWindowTop + picture.height - 1};
    options.painter = platform::sim::ShowPicture(picture);
    const platform::WindowHandle window = desktop.Windows().AddWindow(options);
    desktop.Windows().SetForegroundWindow(window);

    screen::Capture capture(desktop.Windows(), desktop.Screen(), templates);
    LoopState loopState;
    settings::Settings settings;
    engine::GameModel model;
    input::CrtRandomSource random(1);
    input::MouseAutomation mouse(desktop.Input(), desktop.Windows(), clock, random);
    screen::GameScreen reader(desktop.Windows(), desktop.Input(), clock, capture, loopState,
                              settings, model, mouse);

    // The search regions rotate until one shows a screen; one full rotation is enough.
    constexpr int kRegionCount = 7;
    for (int i = 0; i < kRegionCount && !reader.LocateGameArea(); ++i) {
    }
    reader.ReadScreen();
    out << ReadingJson(reader, model) << '\n';
}
