#pragma once

#include "engine/game_model.h"
#include "game/canvas.h"
#include "game/digit_font.h"
#include "game/game_view.h"
#include "game/layout.h"
#include "game/renderer.h"
#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/bitmap.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_window.h"
#include "platform/types.h"
#include "recog/reading_profile.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/image/bmp_reader.h"
#include "screen/image/cx_image.h"
#include "screen/loop_state.h"
#include "settings/settings.h"
#include "tests/screen/framed_game_picture.h"
#include "tests/screen/practice_glyphs.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace screen::testing {

// The practice game's template pictures, as the program has them built in.
inline void AddPracticeTemplates(platform::sim::SimResources& resources) {
    for (const auto& entry : std::filesystem::directory_iterator(TOLVIN_TEMPLATE_DIR)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".bmp" || stem.empty() ||
            stem.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        platform::Bitmap bitmap;
        if (screen::ReadBmpFile(bytes, bitmap)) {
            resources.AddBitmap(static_cast<std::uint32_t>(std::stoul(stem)), std::move(bitmap));
        }
    }
}

// A simulated desktop with the whole reader on it and one window that shows the practice game
// inside a frame, as a browser shows a page.
struct ReaderDesktop {
    // Where the game's content area lies in the window.
    static constexpr platform::Point kContent{8, 80};
    static constexpr platform::Rect kFrame{100, 50, 100 + 872, 50 + 696};

    platform::sim::SimClock clock{1000};
    platform::sim::SimDesktop desktop{clock, 1600, 1200};
    Capture capture{desktop.Windows(), desktop.Screen(), desktop.Resources()};
    LoopState loop;
    settings::Settings settings;
    engine::GameModel model;
    input::CrtRandomSource random{7};
    input::MouseAutomation mouse{desktop.Input(), desktop.Windows(), clock, random};
    std::vector<std::int32_t> glyphs = PracticeGlyphTable();
    GameScreen reader{desktop.Windows(), desktop.Input(), clock, capture, loop,
                      settings,          model,           mouse, glyphs};
    platform::Bitmap picture; // the window's content, drawn by its painter
    platform::WindowHandle window = platform::kNoWindow;

    explicit ReaderDesktop(platform::Rect frame = kFrame) {
        AddPracticeTemplates(desktop.Resources());
        platform::sim::SimWindowOptions options;
        options.className = "TumbraHostWindow";
        options.title = "Tumbra Quarn";
        options.rect = frame;
        options.background = platform::MakeColour(40, 40, 40);
        options.painter = [this](platform::Bitmap& canvas) {
            platform::sim::ShowPicture(picture)(canvas);
        };
        window = desktop.Windows().AddWindow(options);
        desktop.Windows().SetForegroundWindow(window);
    }
    ReaderDesktop(const ReaderDesktop&) = delete;
    ReaderDesktop& operator=(const ReaderDesktop&) = delete;

    // Shows the game's view with its content area at `content` in the window.
    void Show(const game::GameView& view, platform::Point content = kContent) {
        platform::Rect rect;
        desktop.Windows().WindowRect(window, rect);
        picture = FramedGamePicture(view, rect.Width(), rect.Height(), content);
    }

    // A point of the game's content in window coordinates.
    static platform::Point At(game::Spot spot, platform::Point content = kContent) {
        return {spot.x + content.x, spot.y + content.y};
    }

    // Locate cycles until the game is found, at most one full rotation.
    bool Locate() {
        for (int i = 0; i < 6; ++i) {
            if (reader.LocateGameArea()) {
                return true;
            }
        }
        return false;
    }
};

} // namespace screen::testing
