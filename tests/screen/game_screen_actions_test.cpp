// The action executor on the simulated desktop: what it clicks, where, and under which guards,
// as the desktop's input log shows it; and a click that advances the practice game.
#include "game/game_view.h"
#include "game/layout.h"
#include "game/practice_game.h"
#include "game/template_catalog.h"
#include "platform/input.h"
#include "tests/screen/game_screen_desktop.h"
#include "tests/screen/image_helpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using screen::testing::ReaderDesktop;

namespace {

// The window points at which the primary button went down.
std::vector<Point> PressesIn(ReaderDesktop& d) {
    std::vector<Point> presses;
    for (const auto& record : d.desktop.Input().Log()) {
        if (record.kind == platform::sim::SimInputKind::Mouse &&
            (record.mouse.flags & platform::kMouseLeftDown) != 0) {
            presses.push_back({record.position.x - ReaderDesktop::kFrame.left,
                               record.position.y - ReaderDesktop::kFrame.top});
        }
    }
    return presses;
}

bool InRect(Point p, const Rect& r) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// A reader that has located the in-game screen and may play.
struct PlayingDesktop : ReaderDesktop {
    PlayingDesktop() {
        loop.AutoPlayOn = true;
        Show(game::SceneView(game::Scene::PlayingWithSymbols));
        Locate();
        reader.ReadScreen();
        desktop.Input().ClearLog();
    }
    void SetMove(std::vector<engine::CellPoint> points) {
        engine::ResetMovePoints(model.MovePoints);
        for (std::size_t i = 0; i < points.size(); ++i) {
            model.MovePoints.Set(static_cast<int>(i), points[i]);
        }
    }
};

} // namespace

TEST(ExecuteActions, ClicksOnlyUnderItsGuards) {
    struct Case {
        const char* name;
        engine::ActionList actions;
        bool autoPlay;
        bool playAgain;
        bool hintMode;
        bool buttonHeld;
        bool otherInFront;
        bool located;
        std::size_t presses;
    };
    const Case cases[] = {
        {"spin", {10}, true, true, false, false, false, true, 1},
        {"auto-play off", {10}, false, true, false, false, false, true, 0},
        {"button held", {10}, true, true, false, true, false, true, 0},
        {"another window in front", {10}, true, true, false, false, true, true, 0},
        {"not located", {10}, true, true, false, false, false, false, 0},
        {"next game, play again off", {9}, true, false, false, false, false, true, 0},
        {"next game, play hint", {9}, true, false, true, false, false, true, 1},
        {"next game, play again on", {9}, true, true, false, false, false, true, 1},
        {"a stop abandons the rest", {10, 9, 10}, true, false, false, false, false, true, 1},
        {"each code in order", {10, 4, 10}, true, true, false, false, false, true, 3},
        {"unknown codes are skipped", {-1, 14, 99, 10}, true, true, false, false, false, true, 1},
    };
    for (const Case& c : cases) {
        PlayingDesktop d;
        d.loop.AutoPlayOn = c.autoPlay;
        d.settings.AlwaysPlayAgain = c.playAgain;
        d.loop.PlayHintMode = c.hintMode;
        if (c.otherInFront) {
            platform::sim::SimWindowOptions other;
            other.className = "Notepad";
            other.title = "notes";
            other.rect = {1200, 900, 1500, 1100};
            d.desktop.Windows().SetForegroundWindow(d.desktop.Windows().AddWindow(other));
        }
        if (!c.located) {
            d.reader.GameOrigin = {0, 0};
        }
        d.desktop.Input().UserSetKey(platform::kVkLeftButton, c.buttonHeld);
        d.desktop.Input().ClearLog();
        d.reader.ExecuteActions(c.actions);
        d.desktop.Input().UserSetKey(platform::kVkLeftButton, false);
        EXPECT_EQ(PressesIn(d).size(), c.presses) << c.name;
    }
}

TEST(ExecuteActions, ClicksInsideTheElementRectangleAndPutsThePointerBack) {
    PlayingDesktop d;
    d.desktop.Input().UserMovePointer({5, 7});
    d.desktop.Input().ClearLog();
    for (int i = 0; i < 20; ++i) {
        d.reader.ExecuteActions({10, 4});
    }
    const std::vector<Point> presses = PressesIn(d);
    ASSERT_EQ(presses.size(), 40u);
    for (std::size_t i = 0; i < presses.size(); ++i) {
        EXPECT_TRUE(InRect(presses[i], d.reader.ElementRects[i % 2 == 0 ? 10 : 4]));
    }
    Point cursor;
    d.desktop.Input().CursorPos(cursor);
    EXPECT_EQ(cursor, (Point{5, 7}));
}

TEST(ExecuteActions, SkipsTargetsThatReachOutOfTheWindow) {
    PlayingDesktop d;
    const Rect window = ReaderDesktop::kFrame;
    const int right = window.right - window.left;
    const int bottom = window.bottom - window.top;
    struct Case {
        engine::CellPoint point;
        bool clicked;
    };
    const Case cases[] = {
        {{2, 50}, false},         {{3, 50}, true},           {{right - 3, 50}, true},
        {{right - 2, 50}, false}, {{100, bottom - 3}, true}, {{100, 2}, false},
    };
    for (const Case& c : cases) {
        d.SetMove({c.point});
        d.desktop.Input().ClearLog();
        d.reader.ExecuteActions({engine::PlayMovePoints});
        const std::vector<Point> presses = PressesIn(d);
        ASSERT_EQ(presses.size(), c.clicked ? 1u : 0u) << c.point.x << ", " << c.point.y;
        if (c.clicked) {
            EXPECT_TRUE(
                InRect(presses[0], {c.point.x - 3, c.point.y - 3, c.point.x + 3, c.point.y + 3}));
        }
        EXPECT_FALSE(d.model.MovePoints.HasFirstPoint());
    }

    // An element whose rectangle reaches out of the window is not clicked; the list goes on.
    d.reader.ElementRects[5] = {-1, 10, 40, 40};
    d.desktop.Input().ClearLog();
    d.reader.ExecuteActions({5, 10});
    ASSERT_EQ(PressesIn(d).size(), 1u);
    EXPECT_TRUE(InRect(PressesIn(d)[0], d.reader.ElementRects[10]));
}

TEST(ExecuteActions, HoldsBackAMoveOfSeveralPointsSoonAfterTheLastMultiClick) {
    const std::vector<engine::CellPoint> two{{200, 200}, {300, 300}};
    const std::vector<engine::CellPoint> one{{200, 200}};
    struct Case {
        const char* name;
        std::vector<engine::CellPoint> move;
        std::uint32_t wait;
        std::size_t presses;
    };
    const Case cases[] = {
        {"two points 500 ms after the spin", two, 500, 0},
        {"two points 800 ms after the spin", two, 800, 0},
        {"two points 900 ms after the spin", two, 900, 2},
        {"one point 100 ms after the spin", one, 100, 1},
    };
    for (const Case& c : cases) {
        PlayingDesktop d;
        d.reader.ExecuteActions({10}); // the spin sets the time of the last multi-click
        const std::uint32_t spinAt = d.reader.LastMultiClickTime;
        d.clock.Advance(spinAt + c.wait - d.clock.TickCount());
        d.SetMove(c.move);
        d.desktop.Input().ClearLog();
        d.reader.ExecuteActions({engine::PlayMovePoints});
        EXPECT_EQ(PressesIn(d).size(), c.presses) << c.name;
        for (int i = 0; i < engine::MovePointArray::Size; ++i) {
            EXPECT_EQ(d.model.MovePoints.Get(i), engine::EmptyPoint) << c.name;
        }
    }

    // A move of several points that was clicked holds back the next one for 800 ms.
    PlayingDesktop d;
    d.reader.ExecuteActions({}); // the first call takes the time
    d.clock.Advance(900);
    d.SetMove(two);
    d.reader.ExecuteActions({engine::PlayMovePoints});
    d.desktop.Input().ClearLog();
    d.SetMove(two);
    d.reader.ExecuteActions({engine::PlayMovePoints});
    EXPECT_TRUE(PressesIn(d).empty());
    d.SetMove(one);
    d.reader.ExecuteActions({engine::PlayMovePoints});
    EXPECT_EQ(PressesIn(d).size(), 1u);
}

TEST(ExecuteActions, AClickOnAnElementAdvancesThePracticeGame) {
    // The game lives in the window: each click goes to it, and the window shows its state.
    ReaderDesktop d;
    game::PracticeGame game(11);
    const auto show = [&] { d.Show(game.View()); };
    d.desktop.Windows().SetMouseHandler(d.window, [&](const platform::sim::SimMouseMessage& m) {
        if (m.action == platform::sim::SimMouseAction::ButtonDown && m.button == 0) {
            game.Click(m.window.x - ReaderDesktop::kContent.x,
                       m.window.y - ReaderDesktop::kContent.y);
        }
    });
    d.loop.AutoPlayOn = true;
    show();
    ASSERT_TRUE(d.Locate());
    // Press the first element shown on each screen until the game is being played.
    for (int step = 0; step < 20 && game.CurrentScreen() != game::Screen::Playing; ++step) {
        show();
        const std::string status = d.reader.ReadScreen();
        const std::size_t first = status.find('X');
        if (first != std::string::npos && first <= 10) {
            d.reader.ExecuteActions({static_cast<std::int32_t>(first)});
        }
        game.Advance(500);
    }
    ASSERT_EQ(game.CurrentScreen(), game::Screen::Playing);

    // The spin control starts the reel; a cell click marks a number of the card.
    show();
    for (int i = 0; i < 6 && d.reader.ScreenType != 4; ++i) {
        d.reader.ReadScreen();
    }
    ASSERT_EQ(d.reader.ScreenStatus[10], 'X');
    d.reader.ExecuteActions({10});
    game.Advance(1000);
    EXPECT_FALSE(game::ReelEmpty(game.View()));
}
