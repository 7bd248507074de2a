// The main window as the player sees it, painted headless on the simulated desktop: expanded,
// collapsed, during auto-play and with a hint arrow on the card. Each picture is saved as PNG in
// the build folder and compared with the committed reference picture; with
// TOLVIN_UPDATE_REFERENCE_PICTURES=1 in the environment the references are written instead.
// Also the blinking of the hint arrows as the monitor tick repaints the display panel.

#include "game/game_view.h"
#include "game/practice_game.h"
#include "tests/app/program_desktop.h"
#include "tests/ui/picture_png.h"
#include "tests/web/png_file.h"
#include "ui/main_window_template.h"
#include "ui/tolvin_display.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace app::testing {
namespace {

void ExpectReferencePicture(const screen::CxImage& image, const std::string& name) {
    const platform::Bitmap drawn = image.ToBitmap();
    ASSERT_TRUE(uitest::SavePicturePng(image, std::string(TOLVIN_UI_PNG_DIR) + "/" + name));
    const std::string referencePath = std::string(TOLVIN_APP_REFERENCE_DIR) + "/" + name;
    const char* update = std::getenv("TOLVIN_UPDATE_REFERENCE_PICTURES");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(uitest::SavePicturePng(image, referencePath));
        return;
    }
    platform::Bitmap reference;
    ASSERT_TRUE(
        webtest::ReadPng(referencePath, reference.width, reference.height, reference.pixels))
        << referencePath;
    ASSERT_EQ(drawn.width, reference.width) << name;
    ASSERT_EQ(drawn.height, reference.height) << name;
    int differing = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) {
        differing += drawn.pixels[i] != reference.pixels[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << name << ": see " << TOLVIN_UI_PNG_DIR << "/" << name;
}

TEST(MainWindowPictures, ExpandedCollapsedAutoPlayAndHintMatchTheReferences) {
    ProgramDesktop program("pictures");
    // Hints only on demand, so that no arrow blinks in the first pictures.
    program.WriteIni("[GENERAL]\nAlwaysHint:=0\n");
    ASSERT_TRUE(program.StartWithGame(5));
    CBaseTemplateDlg& window = *program.window;
    ExpectReferencePicture(window.ComposedPicture(), "main_window_expanded.png");

    program.ClickButton(ui::kCollapseButtonId);
    ExpectReferencePicture(window.ComposedPicture(), "main_window_collapsed.png");
    program.ClickButton(ui::kCollapseButtonId);

    program.ClickButton(ui::kAutoPlayButtonId);
    ASSERT_TRUE(program.state.loop.AutoPlayOn);
    ExpectReferencePicture(window.ComposedPicture(), "main_window_auto_play.png");

    // On the card with a symbol to use, auto-play is stopped and the user asks for a hint.
    ASSERT_TRUE(program.RunUntil(
        [&] {
            const game::GameView& view = program.browser->Game().View();
            return view.screen == game::Screen::Playing && game::FirstMarkableCell(view) >= 0 &&
                   window.StepReady && window.reader.IsLocated();
        },
        120000));
    program.ClickButton(ui::kAutoPlayButtonId);
    ASSERT_FALSE(program.state.loop.AutoPlayOn);
    // Without AlwaysHint the arrows show at the first paint after the hint only.
    program.ClickButton(ui::kShowHintButtonId);
    const auto hintPainted = [&] { return window.display.PaintCount == 1; };
    ASSERT_TRUE(hintPainted() || program.RunUntil(hintPainted, 2000));
    EXPECT_TRUE(program.state.model.MovePoints.HasFirstPoint());
    ExpectReferencePicture(window.ComposedPicture(), "main_window_hint.png");
}

TEST(MainWindowPictures, HintArrowsBlinkWithEachMonitorTick) {
    ProgramDesktop program("blink");
    ASSERT_TRUE(program.StartWithGame(5));
    CBaseTemplateDlg& window = *program.window;
    // The welcome screen: the engine proposes its PLAY NOW button at every tick.
    ASSERT_TRUE(program.RunUntil(
        [&] { return window.display.HintPoints[0] != ui::TolvinDisplay::kNoMarker; }, 5000));
    std::vector<std::vector<std::uint32_t>> frames;
    for (int tick = 0; tick < 6; ++tick) {
        program.RunFor(500);
        frames.push_back(window.display.Picture().ToBitmap().pixels);
    }
    for (std::size_t i = 2; i < frames.size(); ++i) {
        EXPECT_TRUE(frames[i] == frames[i - 2]) << i;
        EXPECT_FALSE(frames[i] == frames[i - 1]) << i;
    }
}

} // namespace
} // namespace app::testing
