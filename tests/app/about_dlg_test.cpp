#include "app/about_dlg.h"
#include "app/about_template.h"
#include "app/program_identity.h"
#include "app/web_addresses.h"
#include "platform/embedded_resources.h"
#include "platform/sim/clock.h"
#include "platform/sim/cursors.h"
#include "platform/sim/shell.h"
#include "platform/text_service.h"
#include "tolvin_ui_bitmaps.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#ifdef TOLVIN_UI_PNG_DIR
#include "tests/ui/picture_png.h"
#endif

namespace app {
namespace {

using platform::Point;
using platform::Rect;

// Saves a picture for a person to look at, where the build can write PNG files.
void SavePicture([[maybe_unused]] const screen::CxImage& picture,
                 [[maybe_unused]] const std::string& name) {
#ifdef TOLVIN_UI_PNG_DIR
    EXPECT_TRUE(uitest::SavePicturePng(picture, std::string(TOLVIN_UI_PNG_DIR) + "/" + name));
#endif
}

bool Contains(const Rect& rect, Point point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

Point Centre(const Rect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Blue ink on the grey face, its anti-aliased edges included.
bool IsBlueInk(platform::Colour colour) {
    return platform::BlueOf(colour) > platform::RedOf(colour) + 40 &&
           platform::BlueOf(colour) > platform::GreenOf(colour) + 40;
}

bool IsDarkInk(platform::Colour colour) {
    return platform::RedOf(colour) < 100 && platform::GreenOf(colour) < 100 &&
           platform::BlueOf(colour) < 100;
}

// The About box over the system's fonts and the program's own pictures, with a shell that
// records what it opens.
class AboutBoxTest : public ::testing::Test {
protected:
    std::unique_ptr<CAboutDlg> Open() {
        auto box = std::make_unique<CAboutDlg>(shell, cursors, nullptr, &bitmaps);
        ui::DialogMetrics metrics;
        metrics.text = text.get();
        box->Create(metrics);
        return box;
    }

    Rect RectOf(int id) const { return box->Control(id)->WindowRect(); }

    void Click(Point point) {
        box->MouseMove(point, {});
        box->LeftButtonDown(point, {true});
        box->LeftButtonUp(point, {});
    }

    std::vector<std::string> Opened() const {
        std::vector<std::string> targets;
        for (const auto& opened : shell.OpenedDocuments()) {
            targets.push_back(opened.target);
        }
        return targets;
    }

    platform::sim::SimClock clock;
    platform::sim::SimShell shell{clock};
    platform::sim::SimCursors cursors;
    platform::EmbeddedResources bitmaps{resources::UiBitmaps()};
    std::unique_ptr<platform::TextService> text = platform::CreateSystemTextService();
    std::unique_ptr<CAboutDlg> box = Open();
};

TEST_F(AboutBoxTest, TheLinksLieApartFromEveryShownControlAndInsideTheBox) {
    const Rect client = box->ClientRect();
    for (int link : {kAboutWebsiteLinkId, kAboutContactLinkId}) {
        const Rect rect = RectOf(link);
        EXPECT_FALSE(box->Control(link)->IsVisible());
        EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= client.right &&
                    rect.bottom <= client.bottom);
        // A shown control over a link would take its mouse messages.
        EXPECT_EQ(box->WindowFromPoint({box->ClientOrigin().x + Centre(rect).x,
                                        box->ClientOrigin().y + Centre(rect).y})
                      .kind,
                  ui::WindowUnderPoint::Kind::Dialog);
    }
    EXPECT_LT(RectOf(kAboutContactLinkId).right, RectOf(kAboutWebsiteLinkId).left);
}

TEST_F(AboutBoxTest, TheHandShowsOnlyOverTheTwoLinks) {
    const platform::CursorHandle hand = box->HandCursor();
    ASSERT_NE(hand, platform::kDefaultCursor);
    const Rect website = RectOf(kAboutWebsiteLinkId);
    const Rect contact = RectOf(kAboutContactLinkId);
    const struct {
        const char* where;
        Point point;
        bool hand;
    } cases[] = {
        {"website link", Centre(website), true},
        {"between the links", {(contact.right + website.left) / 2, Centre(website).y}, false},
        {"contact link", Centre(contact), true},
        {"on OK", Centre(RectOf(ui::kIdOk)), false},
        {"website link's top-left pixel", {website.left, website.top}, true},
        {"just past the website link", {website.right, website.top}, false},
        {"contact link's bottom-right pixel", {contact.right - 1, contact.bottom - 1}, true},
        {"just below the contact link", {contact.left, contact.bottom}, false},
        {"on the warning", Centre(RectOf(kAboutWarningId)), false},
        {"on the Website caption", Centre(RectOf(kAboutWebsiteCaptionId)), false},
    };
    for (const auto& c : cases) {
        box->MouseMove(c.point, {});
        EXPECT_EQ(box->Cursor(), c.hand ? hand : platform::kDefaultCursor) << c.where;
    }
}

TEST_F(AboutBoxTest, TheHandCursorLivesAsLongAsTheBox) {
    const platform::CursorHandle hand = box->HandCursor();
    EXPECT_TRUE(cursors.IsAlive(hand));
    EXPECT_EQ(cursors.AliveCount(), 1u);
    box.reset();
    EXPECT_EQ(cursors.AliveCount(), 0u);
}

TEST_F(AboutBoxTest, AClickOnALinkOpensItsPageAndAClickElsewhereNothing) {
    const Rect website = RectOf(kAboutWebsiteLinkId);
    const Rect contact = RectOf(kAboutContactLinkId);
    const struct {
        const char* where;
        Point point;
        std::vector<std::string> opened;
    } cases[] = {
        {"website link", Centre(website), {kMakerHomeAddress}},
        {"contact link", {contact.left, contact.bottom - 1}, {kContactSupportAddress}},
        {"between the links", {(contact.right + website.left) / 2, Centre(website).y}, {}},
        {"on the Contact caption", Centre(RectOf(kAboutContactCaptionId)), {}},
        {"on the trademark notice", Centre(RectOf(kAboutTrademarksId)), {}},
        {"on the face just below the website link", {Centre(website).x, website.bottom}, {}},
    };
    for (const auto& c : cases) {
        const std::size_t before = shell.OpenedDocuments().size();
        Click(c.point);
        const std::vector<std::string> all = Opened();
        EXPECT_EQ(
            std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
            c.opened)
            << c.where;
        EXPECT_FALSE(box->IsEnded()) << c.where;
    }
}

TEST_F(AboutBoxTest, OkEscapeAndCloseEndTheBox) {
    Click(Centre(RectOf(ui::kIdOk)));
    EXPECT_EQ(box->Result(), std::optional<int>(ui::kIdOk));

    box = Open();
    box->DeliverCommand(ui::kIdCancel); // Escape
    EXPECT_EQ(box->Result(), std::optional<int>(ui::kIdCancel));

    box = Open();
    box->DeliverClose();
    EXPECT_EQ(box->Result(), std::optional<int>(ui::kIdCancel));
    EXPECT_TRUE(Opened().empty());
}

TEST_F(AboutBoxTest, EveryBoxShowsTheSameTwoNotices) {
    const std::unique_ptr<CAboutDlg> second = Open();
    for (const CAboutDlg* shown : {box.get(), second.get()}) {
        EXPECT_EQ(shown->Control(kAboutWarningId)->Text(), CopyWarningText());
        EXPECT_EQ(shown->Control(kAboutTrademarksId)->Text(), TrademarkNoticeText());
    }
    EXPECT_NE(CopyWarningText().find("criminal penalties"), std::string::npos);
    EXPECT_NE(TrademarkNoticeText().find("registered trademarks"), std::string::npos);
    EXPECT_EQ(box->RequestedNoticeFont().height, 11);
    EXPECT_EQ(box->RequestedNoticeFont().width, 5);
    EXPECT_EQ(box->RequestedNoticeFont().weight, 200);
}

TEST(AboutBoxFontTest, TheNoticesAreDrawnAtThePointSizeNearestTheRequestedHeight) {
    const struct {
        LogicalFont requested;
        std::int32_t points;
        bool bold;
    } cases[] = {
        {kNoticeFont, 8, false}, // 10 and 12 pixels are as near; the smaller fits
        {{13, 6, 400}, 10, false}, {{12, 5, 700}, 9, true},  {{10, 4, 200}, 8, false},
        {{0, 0, 400}, 1, false},   {{-5, 0, 400}, 1, false},
    };
    for (const auto& c : cases) {
        const platform::Font font = NearestDrawableFont(c.requested);
        EXPECT_EQ(font.points, c.points) << c.requested.height;
        EXPECT_EQ(font.bold, c.bold) << c.requested.height;
    }
}

TEST_F(AboutBoxTest, ThePaintShowsTheLinksInBlueAndTheTextsInBlack) {
    box->UpdateWindowAndControls();
    const screen::CxImage picture = box->ComposedPicture();
    SavePicture(picture, "about_box.png");

    const Rect links[] = {RectOf(kAboutWebsiteLinkId), RectOf(kAboutContactLinkId)};
    const Rect icon = RectOf(kAboutIconId);
    int blueInLink[2] = {0, 0};
    int blueElsewhere = 0;
    for (std::int32_t y = 0; y < static_cast<std::int32_t>(picture.Height()); ++y) {
        for (std::int32_t x = 0; x < static_cast<std::int32_t>(picture.Width()); ++x) {
            if (Contains(icon, {x, y}) ||
                !IsBlueInk(picture.GetPixelColour(static_cast<std::uint32_t>(x),
                                                  static_cast<std::uint32_t>(y)))) {
                continue;
            }
            if (Contains(links[0], {x, y})) {
                ++blueInLink[0];
            } else if (Contains(links[1], {x, y})) {
                ++blueInLink[1];
            } else {
                ++blueElsewhere;
            }
        }
    }
    EXPECT_GT(blueInLink[0], 40);
    EXPECT_GT(blueInLink[1], 40);
    EXPECT_EQ(blueElsewhere, 0);

    // The plain texts, the notices and OK are written in black on their controls.
    for (int id : {kAboutTitleId, kAboutOwnershipId, kAboutContactCaptionId, kAboutWebsiteCaptionId,
                   kAboutWarningId, kAboutTrademarksId, ui::kIdOk}) {
        const Rect rect = RectOf(id);
        int dark = 0;
        for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
            for (std::int32_t x = rect.left; x < rect.right; ++x) {
                dark += IsDarkInk(picture.GetPixelColour(static_cast<std::uint32_t>(x),
                                                         static_cast<std::uint32_t>(y)));
            }
        }
        EXPECT_GT(dark, 10) << id;
    }
    // The icon is the program's own picture.
    platform::Bitmap expected;
    ASSERT_TRUE(bitmaps.LoadBitmapResource(kApplicationIconId, expected));
    EXPECT_EQ(picture.GetPixelColour(static_cast<std::uint32_t>(icon.left + 16),
                                     static_cast<std::uint32_t>(icon.top + 16)),
              screen::CxImage::FromBitmap(expected).GetPixelColour(16, 16));
}

} // namespace
} // namespace app
