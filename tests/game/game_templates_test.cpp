// The template pictures cut from the practice game are found where a reader expects them: each
// at its place on its own screen, inside the element rectangle computed from the screen's
// anchor, and on no other screen.
#include "game/layout.h"
#include "game/template_catalog.h"
#include "game_test_helpers.h"
#include "screen/colour_count.h"
#include "screen/template_search.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace game {
namespace {

using testing::Crop;
using testing::DrawImage;
using testing::LoadTemplate;

// What a template stands for on its screen: the anchor of the screen (element -1) or the
// element whose rectangle, computed from the anchor, must hold it.
struct Role {
    int element;
    Spot anchor;
};

// The reader's element rectangles, relative to the anchor (X, Y) of the screen.
Box ElementRect(int element, Spot a) {
    const int X = a.x;
    const int Y = a.y;
    switch (element) {
    case 0:
        return {X + 119, Y - 16, X + 303, Y + 19};
    case 1:
        return {X + 90, Y + 117, X + 310, Y + 209};
    case 2:
        return {X + 53, Y - 70, X + 205, Y - 27};
    case 3:
        return {X - 372, Y - 314, X - 13, Y - 154};
    case 4:
        return {X - 381, Y - 75, X - 4, Y - 5};
    case 5:
        return {X + 20, Y - 86, X + 91, Y - 21};
    case 6:
        return {X + 6, Y - 11, X + 77, Y + 10};
    case 7:
        return {X + 4, Y - 11, X + 77, Y + 11};
    case 8:
        return {X - 24, Y - 21, X + 96, Y + 24};
    case 9:
        return {X - 82, Y - 66, X + 216, Y + 86};
    case 10:
        return {X + 20, Y - 86, X + 91, Y - 21};
    case 11:
        return {X - 376, Y - 73, X - 10, Y};
    default:
        return {0, 0, -1, -1};
    }
}

const std::map<int, Role>& Roles() {
    static const std::map<int, Role> roles = {
        {994, {-1, kWelcomeAnchor}}, {995, {1, kWelcomeAnchor}}, {189, {-1, kRoomAnchor}},
        {190, {2, kRoomAnchor}},     {191, {2, kRoomAnchor}},    {182, {-1, kShopAnchor}},
        {185, {3, kShopAnchor}},     {186, {3, kShopAnchor}},    {187, {4, kShopAnchor}},
        {183, {5, kShopAnchor}},     {184, {5, kShopAnchor}},    {157, {-1, kPlayAnchor}},
        {175, {10, kPlayAnchor}},    {176, {10, kPlayAnchor}},   {194, {11, kPlayAnchor}},
        {195, {11, kPlayAnchor}},    {998, {-1, kOverAnchor}},   {997, {-1, kOverAnchor}},
        {996, {-1, kOverAnchor}},    {171, {-1, kWheelAnchor}},  {172, {0, kWheelAnchor}},
        {181, {0, kWheelAnchor}},    {178, {6, kWheelAnchor}},   {177, {7, kWheelAnchor}},
        {173, {-1, kLevelAnchor}},   {174, {-1, kLevelAnchor}},
    };
    return roles;
}

// Each scene drawn once for all the tests.
const screen::CxImage& SceneImage(Scene scene) {
    static std::map<Scene, screen::CxImage> images;
    auto found = images.find(scene);
    if (found == images.end()) {
        found = images.emplace(scene, DrawImage(SceneView(scene))).first;
    }
    return found->second;
}

Screen ScreenOf(Scene scene) {
    return SceneView(scene).screen;
}

std::optional<Spot> Find(const screen::CxImage& image, const screen::CxImage& templ,
                         int tolerance) {
    const auto found = screen::MatchTemplate(image, templ, tolerance);
    if (!found) {
        return std::nullopt;
    }
    return Spot{found->x, found->y};
}

TEST(GameTemplates, EveryCutIsCommittedAtItsSize) {
    for (const TemplateCut& cut : TemplateCuts()) {
        const screen::CxImage templ = LoadTemplate(cut.number);
        ASSERT_TRUE(templ.IsValid()) << cut.number;
        EXPECT_EQ(templ.Width(), static_cast<std::uint32_t>(cut.width)) << cut.number;
        EXPECT_EQ(templ.Height(), static_cast<std::uint32_t>(cut.height)) << cut.number;
        EXPECT_EQ(templ.BitsPerPixel(), 24U) << cut.number;
    }
}

TEST(GameTemplates, FoundFirstAtItsPlaceOnItsScreen) {
    for (const TemplateCut& cut : TemplateCuts()) {
        const screen::CxImage& frame = SceneImage(cut.scene);
        const auto found = Find(frame, LoadTemplate(cut.number), cut.tolerance);
        ASSERT_TRUE(found.has_value()) << cut.number;
        EXPECT_EQ(found->x, CutCentre(cut).x) << cut.number;
        EXPECT_EQ(found->y, CutCentre(cut).y) << cut.number;
    }
}

TEST(GameTemplates, AnchorsSitOnTheScreenAnchorAndElementsInTheirRectangles) {
    for (const TemplateCut& cut : TemplateCuts()) {
        const auto role = Roles().find(cut.number);
        if (role == Roles().end()) {
            continue;
        }
        const Spot centre = CutCentre(cut);
        if (role->second.element < 0) {
            EXPECT_EQ(centre.x, role->second.anchor.x) << cut.number;
            EXPECT_EQ(centre.y, role->second.anchor.y) << cut.number;
            continue;
        }
        // Searched only inside the element's rectangle, as the reader does.
        const Box rect = ElementRect(role->second.element, role->second.anchor);
        const screen::CxImage region = Crop(SceneImage(cut.scene), rect);
        const auto found = Find(region, LoadTemplate(cut.number), cut.tolerance);
        ASSERT_TRUE(found.has_value()) << cut.number;
        EXPECT_EQ(found->x + rect.left, centre.x) << cut.number;
        EXPECT_EQ(found->y + rect.top, centre.y) << cut.number;
    }
}

TEST(GameTemplates, SecondWheelAnchorGivesTheOriginByItsOffset) {
    for (Scene scene : {Scene::WheelFreeSpin, Scene::WheelPaidSpin, Scene::WheelPaidOut}) {
        const auto found = Find(SceneImage(scene), LoadTemplate(196), 25);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->x - 365, kWheelAnchor.x);
        EXPECT_EQ(found->y + 5, kWheelAnchor.y);
    }
}

TEST(GameTemplates, JokerPicturesAreFoundInTheirReelSlot) {
    const screen::CxImage& frame = SceneImage(Scene::PlayingWithSymbols);
    const struct {
        int number;
        int slot;
    } cases[] = {{192, 1}, {193, 3}};
    for (const auto& c : cases) {
        for (int slot = 0; slot < 5; ++slot) {
            const auto found = Find(Crop(frame, SlotBox(slot)), LoadTemplate(c.number), 25);
            EXPECT_EQ(found.has_value(), slot == c.slot) << c.number << " slot " << slot;
        }
    }
}

TEST(GameTemplates, NotFoundOnAnyOtherScreen) {
    for (const TemplateCut& cut : TemplateCuts()) {
        if (cut.number == 988) {
            continue; // the site's home icon is on every screen
        }
        const screen::CxImage templ = LoadTemplate(cut.number);
        for (int s = 0; s < kSceneCount; ++s) {
            const Scene scene = static_cast<Scene>(s);
            if (ScreenOf(scene) == ScreenOf(cut.scene)) {
                continue;
            }
            EXPECT_FALSE(Find(SceneImage(scene), templ, cut.tolerance).has_value())
                << cut.number << " on scene " << s;
        }
    }
}

// The end-of-game anchor counts only with dark text to its right and an orange edge below it.
TEST(GameTemplates, EndOfGameProbesHold) {
    for (Scene scene :
         {Scene::GameOverNoTumbra, Scene::GameOverSomeTumbras, Scene::GameOverManyTumbras}) {
        const screen::CxImage& frame = SceneImage(scene);
        const int X = kOverAnchor.x;
        const int Y = kOverAnchor.y;
        const auto dark =
            screen::CountColourPixels(Crop(frame, {X + 35, Y - 8, X + 140, Y + 10}), 0x212121, 5);
        const auto orange =
            screen::CountColourPixels(Crop(frame, {X + 20, Y + 12, X + 30, Y + 28}), 0x0096FF, 35);
        EXPECT_GE(dark, 50U);
        EXPECT_GE(orange, 10U);
    }
}

// The home icon lies where the reader probes for it, (width - 55, 70) - (width, 375) of the
// browser window, for frames and toolbars of the usual sizes around the content.
TEST(GameTemplates, HomeIconIsInTheProbeRegionOfABrowserWindow) {
    const screen::CxImage& content = SceneImage(Scene::ShopOpen);
    const screen::CxImage icon = LoadTemplate(988);
    const struct {
        int side;
        int top;
    } chromes[] = {{0, 20}, {1, 21}, {8, 85}, {8, 130}, {20, 200}};
    for (const auto& chrome : chromes) {
        const int width = kContentWidth + 2 * chrome.side;
        screen::CxImage window;
        window.Create(static_cast<std::uint32_t>(width),
                      static_cast<std::uint32_t>(kContentHeight + chrome.top + chrome.side), 24);
        for (std::uint32_t y = 0; y < content.Height(); ++y) {
            for (std::uint32_t x = 0; x < content.Width(); ++x) {
                window.SetPixelColour(x + chrome.side, y + chrome.top,
                                      content.GetPixelColour(x, y));
            }
        }
        const Box probe{width - 55, 70, width - 1, 375};
        const auto found = screen::MatchTemplateCounting(Crop(window, probe), icon, 25, 15.0);
        ASSERT_TRUE(found.has_value()) << chrome.side << "," << chrome.top;
        // The counting search may accept the icon a few pixels off its exact place.
        EXPECT_NEAR(found->x + probe.left, chrome.side + (kHomeIcon.left + kHomeIcon.right) / 2, 3);
        EXPECT_NEAR(found->y + probe.top, chrome.top + (kHomeIcon.top + kHomeIcon.bottom) / 2, 3);
    }
}

} // namespace
} // namespace game
