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
#include "recog/glyph_table_writer.h"
#include "recog/reading_profile.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/image/bmp_reader.h"
#include "screen/image/cx_image.h"
#include "screen/loop_state.h"
#include "settings/settings.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace screen::testing {

// A digit of the game's fonts as the reader cuts it: a blank column on each side, the rows from
// the first to the last that hold ink.
inline recog::GlyphSample DigitSample(char character, int width, int height,
                                      const std::function<bool(int, int)>& ink) {
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (ink(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    recog::GlyphSample sample;
    sample.box.Create(static_cast<std::uint32_t>(width + 2),
                      static_cast<std::uint32_t>(bottom - top + 1), 24);
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < width + 2; ++x) {
            const bool on = x >= 1 && x <= width && ink(x - 1, y);
            sample.box.SetPixelColour(static_cast<std::uint32_t>(x),
                                      static_cast<std::uint32_t>(y - top), on ? 0xFFFFFFu : 0u);
        }
    }
    sample.character = character;
    return sample;
}

// A digit template table made from the practice game's own fonts, both styles of each.
inline std::vector<std::int32_t> PracticeGlyphTable() {
    recog::GlyphSetSamples small{recog::kSmallDigitSet, 0, "small digits", {}};
    recog::GlyphSetSamples large{recog::kLargeDigitSet, 1, "large digits", {}};
    for (int digit = 0; digit <= 9; ++digit) {
        const char character = static_cast<char>('0' + digit);
        for (const auto style : {game::SmallDigitStyle::Regular, game::SmallDigitStyle::Bold}) {
            small.glyphs.push_back(
                DigitSample(character, game::SmallDigitWidth(style), game::kSmallDigitHeight,
                            [&](int x, int y) { return game::SmallDigitInk(digit, style, x, y); }));
        }
        for (const auto style :
             {game::LargeDigitStyle::Regular, game::LargeDigitStyle::Alternate}) {
            large.glyphs.push_back(
                DigitSample(character, game::LargeDigitWidth(digit, style), game::kLargeDigitHeight,
                            [&](int x, int y) { return game::LargeDigitInk(digit, style, x, y); }));
        }
    }
    const recog::GlyphSetSamples sets[] = {small, large};
    return recog::BuildGlyphTable(sets);
}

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
        game::Canvas canvas(game::kContentWidth, game::kContentHeight);
        game::RenderView(view, canvas);
        platform::Rect rect;
        desktop.Windows().WindowRect(window, rect);
        picture = platform::Bitmap{
            rect.Width(),
            rect.Height(),
            24,
            std::vector<std::uint32_t>(static_cast<std::size_t>(rect.Width() * rect.Height()),
                                       platform::MakeColour(40, 40, 40)),
            {}};
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                const int wx = x + content.x;
                const int wy = y + content.y;
                if (wx >= 0 && wy >= 0 && wx < rect.Width() && wy < rect.Height()) {
                    picture.pixels[static_cast<std::size_t>(wy * rect.Width() + wx)] =
                        canvas.At(x, y);
                }
            }
        }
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
