#include "engine/engine.h"
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {

namespace {

// The allowed cells as a picture, rows separated by '/': 'A' allowed, '-' excluded.
std::string AllowedPicture(const Engine& engine) {
    std::string picture;
    for (int index = 0; index < CardCellCount; ++index) {
        if (index > 0 && index % CardSide == 0) {
            picture += '/';
        }
        picture += engine.IsExcludedCell(index) ? '-' : 'A';
    }
    return picture;
}

TEST(EngineRulesTest, AllowedCellsFollowTheGameSettings) {
    const std::string all = "AAAAA/AAAAA/AAAAA/AAAAA/AAAAA";
    const std::string pattern = "A-A-A/-AAA-/AA-AA/-AAA-/A-A-A";
    const std::string diagonals = "A---A/-A-A-/--A--/-A-A-/A---A";
    const struct {
        bool horizontals;
        bool diagonals;
        bool startPattern;
        std::string expected;
    } cases[] = {
        {false, false, false, all},      {true, false, false, all},
        {false, true, false, diagonals}, {true, true, false, diagonals},
        {false, false, true, pattern},   {false, true, true, pattern}, // start pattern wins
        {true, true, true, pattern},
    };
    for (const auto& c : cases) {
        GameModel model;
        settings::Settings settings;
        settings.PlayForHorizontals = c.horizontals;
        settings.PlayForDiagonals = c.diagonals;
        settings.StartPattern = c.startPattern;
        const Engine engine(model, settings);
        EXPECT_EQ(AllowedPicture(engine), c.expected)
            << c.horizontals << c.diagonals << c.startPattern;
    }
}

} // namespace

} // namespace engine
