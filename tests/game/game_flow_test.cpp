// A scripted run of several games, played the way the companion program plays: each step
// recognises the screen from its anchor picture, tests the screen's elements in the rectangles
// computed from the anchor, and clicks the first one present; on the card it marks what the
// reel allows. The run must pass through all seven screens and meet every element.
#include "game/practice_game.h"
#include "game/template_catalog.h"
#include "game_test_helpers.h"
#include "screen/colour_count.h"
#include "screen/template_search.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::Crop;
using testing::LoadTemplate;

struct Recognised {
    int screen = 0;
    Spot origin{0, 0};
};

class Reader {
public:
    Reader() {
        for (const TemplateCut& cut : TemplateCuts()) {
            templates_[cut.number] = LoadTemplate(cut.number);
        }
    }

    std::optional<Spot> Find(const screen::CxImage& frame, int number, int tolerance, Box box) {
        // The whole frame is searched as it is; a part of it is cut out first.
        const bool whole = box.left <= 0 && box.top <= 0 &&
                           box.right >= static_cast<int>(frame.Width()) - 1 &&
                           box.bottom >= static_cast<int>(frame.Height()) - 1;
        const auto found =
            whole ? screen::MatchTemplate(frame, templates_.at(number), tolerance)
                  : screen::MatchTemplate(Crop(frame, box), templates_.at(number), tolerance);
        if (!found) {
            return std::nullopt;
        }
        found_.insert(number);
        return whole ? Spot{found->x, found->y} : Spot{found->x + box.left, found->y + box.top};
    }

    bool EndOfGameProbes(const screen::CxImage& frame, Spot a) {
        const auto dark = screen::CountColourPixels(
            Crop(frame, {a.x + 35, a.y - 8, a.x + 140, a.y + 10}), 0x212121, 5);
        const auto orange = screen::CountColourPixels(
            Crop(frame, {a.x + 20, a.y + 12, a.x + 30, a.y + 28}), 0x0096FF, 35);
        return dark >= 50 && orange >= 10;
    }

    // Searches around the last anchor first, as the reader does once located, and the whole
    // frame when that fails.
    Recognised Locate(const screen::CxImage& frame) {
        if (located_) {
            const Box near{lastAnchor_.x - 25, lastAnchor_.y - 25, lastAnchor_.x + 25,
                           lastAnchor_.y + 25};
            const Recognised r = LocateIn(frame, near);
            if (r.screen != 0) {
                return r;
            }
        }
        const Recognised r = LocateIn(frame, {0, 0, kContentWidth - 1, kContentHeight - 1});
        located_ = r.screen != 0;
        return r;
    }

    Recognised LocateIn(const screen::CxImage& frame, Box all) {
        all.left = std::max(all.left, 0);
        all.top = std::max(all.top, 0);
        for (int number : {998, 997, 996}) {
            if (const auto a = Find(frame, number, 35, all)) {
                if (EndOfGameProbes(frame, *a)) {
                    lastAnchor_ = *a;
                    return {5, *a};
                }
                break;
            }
        }
        const struct {
            int number;
            int tolerance;
            int screen;
            Spot offset;
        } order[] = {{994, 0, 1, {0, 0}},  {189, 0, 2, {0, 0}},  {182, 25, 3, {0, 0}},
                     {157, 25, 4, {0, 0}}, {171, 25, 6, {0, 0}}, {196, 25, 6, {-365, 5}},
                     {173, 25, 7, {0, 0}}, {174, 25, 7, {0, 0}}};
        for (const auto& o : order) {
            if (const auto a = Find(frame, o.number, o.tolerance, all)) {
                lastAnchor_ = *a;
                return {o.screen, {a->x + o.offset.x, a->y + o.offset.y}};
            }
        }
        return {};
    }

    // The element tests of the screen: which elements are present, and where to click them.
    std::map<int, Box> Elements(const screen::CxImage& frame, Recognised r) {
        const int X = r.origin.x;
        const int Y = r.origin.y;
        std::map<int, Box> present;
        // Some elements are clicked in a rectangle placed around the match (x, y).
        auto test = [&](int element, Box rect, std::initializer_list<int> numbers, int tolerance,
                        Box around = {0, 0, -1, -1}) {
            for (int number : numbers) {
                if (const auto m = Find(frame, number, tolerance, rect)) {
                    present[element] = around.right < around.left
                                           ? rect
                                           : Box{m->x + around.left, m->y + around.top,
                                                 m->x + around.right, m->y + around.bottom};
                    return;
                }
            }
        };
        switch (r.screen) {
        case 1:
            test(1, {X + 90, Y + 117, X + 310, Y + 209}, {995}, 25, {-20, -13, 101, 12});
            break;
        case 2:
            test(2, {X + 53, Y - 70, X + 205, Y - 27}, {190, 191}, 25);
            break;
        case 3:
            test(4, {X - 381, Y - 75, X - 4, Y - 5}, {187}, 25, {-34, -8, 29, 56});
            test(3, {X - 372, Y - 314, X - 13, Y - 154}, {185, 186}, 25, {-29, -8, 39, 56});
            test(5, {X + 20, Y - 86, X + 91, Y - 21}, {183, 184}, 25);
            break;
        case 4:
            test(11, {X - 376, Y - 73, X - 10, Y}, {194, 195}, 25, {-43, -64, 24, 5});
            test(10, {X + 20, Y - 86, X + 91, Y - 21}, {175, 176}, 25);
            break;
        case 5:
            if (const auto a = Find(frame, 998, 35, {X - 82, Y - 66, X + 216, Y + 86})) {
                if (EndOfGameProbes(frame, *a)) {
                    present[9] = {a->x + 30, a->y - 12, a->x + 152, a->y + 15};
                }
            }
            break;
        case 6:
            test(0, {X + 119, Y - 16, X + 303, Y + 19}, {172, 181}, 25);
            test(7, {X + 4, Y - 11, X + 77, Y + 11}, {177}, 25);
            test(6, {X + 6, Y - 11, X + 77, Y + 10}, {178}, 25);
            break;
        case 7:
            test(8, {X - 24, Y - 21, X + 96, Y + 24}, {173, 174}, 25, {-5, -9, 78, 11});
            break;
        }
        return present;
    }

    const std::set<int>& FoundTemplates() const { return found_; }

private:
    std::map<int, screen::CxImage> templates_;
    std::set<int> found_;
    bool located_ = false;
    Spot lastAnchor_{0, 0};
};

// The jokers and stripe marks as the reader sees them on screen 4.
void ReadReelPictures(Reader& reader, const screen::CxImage& frame) {
    for (int slot = 0; slot < 5; ++slot) {
        if (!reader.Find(frame, 193, 25, SlotBox(slot))) {
            reader.Find(frame, 192, 25, SlotBox(slot));
        }
    }
}

// The templates a run must meet: all but the home icon (on every screen) and two of the three
// end-of-game shades (the reader tries 998 first, which finds them all).
std::set<int> ExpectedTemplates() {
    std::set<int> expected;
    for (const TemplateCut& cut : TemplateCuts()) {
        if (cut.number != 988 && cut.number != 997 && cut.number != 996) {
            expected.insert(cut.number);
        }
    }
    return expected;
}

bool SeenEverything(const Reader& reader, const std::set<int>& elements) {
    if (elements.size() < 12) {
        return false;
    }
    for (int number : ExpectedTemplates()) {
        if (reader.FoundTemplates().count(number) == 0) {
            return false;
        }
    }
    return true;
}

TEST(GameFlow, ScriptedGamesPassThroughAllScreensAndMeetEveryElement) {
    PracticeGame game(2024);
    Reader reader;
    std::set<int> screens;
    std::set<int> elements;
    std::vector<std::uint32_t> pixels(kContentWidth * kContentHeight);
    bool hovered = false;
    for (int step = 0; step < 3000 && !SeenEverything(reader, elements); ++step) {
        Canvas canvas(kContentWidth, kContentHeight);
        RenderView(game.View(), canvas);
        const screen::CxImage frame = testing::ToImage(canvas);
        const Recognised r = reader.Locate(frame);
        ASSERT_EQ(r.screen, static_cast<int>(game.CurrentScreen())) << "step " << step;
        screens.insert(r.screen);
        const auto present = reader.Elements(frame, r);
        for (const auto& [element, rect] : present) {
            elements.insert(element);
        }
        if (r.screen == 6 && !hovered && !game.View().wheelSpinning) {
            // A pointer resting on the wheel brings up a tooltip over the wheel button; the
            // screen is still recognised, by the gift icon.
            game.MovePointer(kWheelCentre.x, kWheelCentre.y);
            RenderView(game.View(), canvas);
            const Recognised covered = reader.Locate(testing::ToImage(canvas));
            EXPECT_EQ(covered.screen, 6);
            EXPECT_EQ(covered.origin.x, kWheelAnchor.x);
            EXPECT_EQ(covered.origin.y, kWheelAnchor.y);
            game.MovePointer(r.origin.x + 314, r.origin.y - 40);
            hovered = true;
            continue;
        }
        // The third game is played badly on purpose: no marks, so no free wheel spin.
        const bool marking = game.View().gamesPlayed != 2;
        if (r.screen == 4) {
            ReadReelPictures(reader, frame);
        }
        bool acted = false;
        for (int element = 0; element <= 9 && !acted; ++element) {
            if (present.count(element) != 0) {
                const Box b = present.at(element);
                game.Click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
                acted = true;
            }
        }
        if (!acted && r.screen == 4 && marking) {
            for (int slot = 0; slot < 5 && !acted; ++slot) {
                const ReelSymbol symbol = game.View().reel[static_cast<std::size_t>(slot)];
                for (int i = 0; i < 25 && !acted; ++i) {
                    const bool open = !game.View().card.marked[static_cast<std::size_t>(i)];
                    const bool match =
                        (symbol.kind == SymbolKind::Number && i % 5 == slot &&
                         game.View().card.numbers[static_cast<std::size_t>(i)] == symbol.number) ||
                        (symbol.kind == SymbolKind::Joker && i % 5 == slot) ||
                        symbol.kind == SymbolKind::SuperJoker;
                    if (open && match) {
                        // The cell's click point: its box's corner moved by (15, 15).
                        game.Click(CellBox(i).left + 15, CellBox(i).top + 15);
                        acted = true;
                    }
                }
            }
        }
        if (!acted && present.count(10) != 0) {
            const Box b = present.at(10);
            game.Click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
            acted = true;
        }
        if (!acted && present.count(11) != 0) {
            // The first mark found, at its centre.
            const Box b = present.at(11);
            game.Click(b.left + 43, b.top + 64);
        }
        // Nothing to do: wait longer.
        game.Advance(acted ? 300 : 900);
    }
    EXPECT_GE(game.View().gamesPlayed, 4);
    EXPECT_EQ(screens, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(elements, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    std::string missing;
    for (int number : ExpectedTemplates()) {
        if (reader.FoundTemplates().count(number) == 0) {
            missing += " " + std::to_string(number);
        }
    }
    EXPECT_TRUE(missing.empty()) << "templates never seen:" << missing;
}

} // namespace
} // namespace game
