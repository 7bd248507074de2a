/*
 * Drives a skinned dialog on simulated cursors with real bitmaps and system fonts, and compares
 * its geometry, control states and painted pixels with fixed expectations for a 96 DPI layout and
 * several larger ones. The fixture owns the services, opens a dialog on them, and offers helpers
 * that paint, click and set texts. A test changes state first and then paints through a helper,
 * because changes are queued as invalidations and reach the pictures at the next update. Pixel
 * checks take the skin bitmap as reference, shifted down by 232 rows once the window is collapsed.
 */
#include "platform/bitmap.h"
#include "platform/embedded_resources.h"
#include "platform/sim/cursors.h"
#include "platform/text_service.h"
#include "screen/loop_state.h"
#include "tests/ui/ui_test_helpers.h"
#include "tolvin_ui_bitmaps.h"
#include "ui/main_window_template.h"
#include "ui/skin_dialog.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#ifdef TOLVIN_UI_PNG_DIR
#include "tests/ui/picture_png.h"
#endif

namespace ui {
namespace {

using platform::Colour;
using platform::Rect;
using testing::SamePixels;

constexpr Colour kBlack = platform::MakeColour(0, 0, 0);
constexpr Colour kWhite = platform::MakeColour(255, 255, 255);
// Lies inside the collapse button's expanded place at 96 DPI, {121, 266, 217, 300}. After a
// collapse the client area is 96 rows high, so y = 280 falls outside it and this point no longer
// hits the button.
const platform::Point kOnCollapseButton{150, 280};

// Right and bottom are exclusive, so touching rectangles share no pixel: row 206 is outside text
// item 2 (193 to 206) and inside item 4 (206 to 221). The 64-bit parameters take the unsigned
// pixel counters of the callers and still compare correctly with negative edges.
bool Contains(const Rect& rect, std::int64_t x, std::int64_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Saves a picture for a person to look at, where the build can write PNG files.
void SavePicture([[maybe_unused]] const screen::CxImage& picture,
                 [[maybe_unused]] const std::string& name) {
#ifdef TOLVIN_UI_PNG_DIR
    EXPECT_TRUE(uitest::SavePicturePng(picture, std::string(TOLVIN_UI_PNG_DIR) + "/" + name));
#endif
}

// The main window's skinned dialog on a simulated screen, with the program's own pictures and
// the system's fonts, laid out as the main window lays it out.
class SkinDialogTest : public ::testing::Test {
protected:
    // Replaces any earlier dialog, so references and pointers taken from that one end here. The
    // layout step comes after Create and produces the places the tests expect. The window's corner
    // is put at (100, 50), which window rectangles include; client, text and control rectangles do
    // not.
    void Open(std::int32_t dpiX = 96, std::int32_t dpiY = 96,
              std::uint32_t skinId = kMainWindowSkinBitmapId) {
        dialog = std::make_unique<CSkinDialog>(MainWindowTemplate(), skinId, nullptr,
                                               SkinDialogServices{bitmaps, cursors, loop});
        DialogMetrics metrics;
        metrics.dpiX = dpiX;
        metrics.dpiY = dpiY;
        metrics.position = {100, 50};
        metrics.text = text.get();
        dialog->Create(metrics);
        dialog->LayOutMainWindow();
    }

    // Returns a reference to the dialog's own picture, which later paints change. A test that
    // compares before and after has to copy the result into a value first.
    const screen::CxImage& Paint() {
        dialog->UpdateWindowAndControls();
        return dialog->Picture();
    }

    // A missing bitmap is reported with its id but does not stop the helper, so the caller's pixel
    // comparison still runs.
    screen::CxImage Bitmap(std::uint32_t id) {
        platform::Bitmap bitmap;
        EXPECT_TRUE(bitmaps.LoadBitmapResource(id, bitmap)) << id;
        return screen::CxImage::FromBitmap(bitmap);
    }

    // The face the button showed at its last paint is the bitmap `faceId`.
    bool Shows(CBitmapBtn& button, std::uint32_t faceId) {
        // A button's picture holds its last paint, so a face change that is still pending must be
        // painted before the comparison.
        dialog->UpdateWindowAndControls();
        return SamePixels(button.Picture(), Bitmap(faceId));
    }

    // Sends a whole click: the pointer arrives, then the button goes down and up at one point. It
    // needs an expanded window at 96 DPI, where that point is on the button.
    void ClickCollapse() {
        dialog->MouseMove(kOnCollapseButton, {});
        dialog->LeftButtonDown(kOnCollapseButton, {true});
        dialog->LeftButtonUp(kOnCollapseButton, {});
    }

    // The texts are stored without asking for a repaint, so the caller needs a paint that is
    // already pending or an Invalidate. A failed assertion leaves this helper but not the calling
    // test.
    void SetTexts() {
        const char* const texts[] = {"Searching for game area", "00:12:34", "Games: 12",
                                     "HiScore: 3400", "Tokens: 25"};
        for (int item = 0; item < CSkinDialog::kTextItemCount; ++item) {
            ASSERT_TRUE(dialog->SetSkinText(item, texts[item], false));
        }
    }

    // Checks the picture against the skin from `skinRow` on: the skin's own pixels outside the
    // text rectangles; inside them only ink of the item's colour, and enough of it for a word.
    void ExpectSkinWithTexts(const screen::CxImage& picture, std::int32_t skinRow, int itemCount) {
        const screen::CxImage& skin = dialog->Skin();
        std::vector<int> strongInk(static_cast<std::size_t>(itemCount), 0);
        int strayPixels = 0;
        int wrongInk = 0;
        for (std::uint32_t y = 0; y < picture.Height(); ++y) {
            for (std::uint32_t x = 0; x < picture.Width(); ++x) {
                const Colour drawn = picture.GetPixelColour(x, y);
                // Picture row y shows skin row y + skinRow: after a collapse, row 0 is compared
                // with skin row 232.
                const Colour under = skin.GetPixelColour(x, y + skinRow);
                int item = -1;
                for (int i = 0; i < itemCount; ++i) {
                    if (Contains(dialog->TextRect(i), x, y)) {
                        item = i;
                    }
                }
                if (item < 0) {
                    strayPixels += drawn != under;
                    continue;
                }
                // Items 0 and 1, the two on the bottom line, are written in black and the others
                // in white.
                const Colour ink = item < 2 ? kBlack : kWhite;
                bool nearInk = true;
                for (int shift : {0, 8, 16}) {
                    const int d = static_cast<int>((drawn >> shift) & 0xFF);
                    const int u = static_cast<int>((under >> shift) & 0xFF);
                    const int i = static_cast<int>((ink >> shift) & 0xFF);
                    // Smoothed glyph edges mix ink and skin, so a channel may move towards the ink
                    // but not away from it. With black ink over a skin value of 120, a drawn 60
                    // passes and a drawn 130 is counted. The count is per channel, so one pixel
                    // can add up to three.
                    wrongInk += ink == kBlack ? d > u : d < u;
                    nearInk = nearInk && std::abs(d - i) <= 64;
                }
                // Strong ink has every channel within 64 of the ink colour: at most 64 for black,
                // at least 191 for white. It must also differ from the skin, otherwise naturally
                // dark or bright skin pixels would pass for text.
                strongInk[static_cast<std::size_t>(item)] += nearInk && drawn != under;
            }
        }
        EXPECT_EQ(strayPixels, 0);
        EXPECT_EQ(wrongInk, 0);
        for (int i = 0; i < itemCount; ++i) {
            EXPECT_GE(strongInk[static_cast<std::size_t>(i)], 10) << "text item " << i;
        }
    }

    // The dialog is handed these services, and the text service as a raw pointer, so they must
    // outlive it. Members are destroyed in reverse order of declaration, which is why the dialog
    // stays last.
    platform::EmbeddedResources bitmaps{resources::UiBitmaps()};
    platform::sim::SimCursors cursors;
    LoopState loop;
    std::unique_ptr<platform::TextService> text = platform::CreateSystemTextService();
    std::unique_ptr<CSkinDialog> dialog;
};

TEST_F(SkinDialogTest, AFreshWindowAt96DpiIsTheSkinWithItsButtonsInTheSockets) {
    Open();
    EXPECT_EQ(dialog->ClientRect(), (Rect{0, 0, 227, 328}));
    EXPECT_EQ(dialog->RecordedClientRect(), (Rect{0, 0, 227, 328}));
    EXPECT_EQ(dialog->TextRect(0), (Rect{9, 307, 152, 324}));
    EXPECT_EQ(dialog->TextRect(1), (Rect{168, 307, 227, 322}));
    EXPECT_EQ(dialog->TextRect(2), (Rect{14, 193, 111, 206}));
    EXPECT_EQ(dialog->TextRect(3), (Rect{117, 193, 227, 206}));
    EXPECT_EQ(dialog->TextRect(4), (Rect{14, 206, 222, 221}));
    EXPECT_TRUE(dialog->IsExpanded());
    EXPECT_EQ(dialog->CollapseOffset(), 0);

    EXPECT_EQ(dialog->ShowHintButton().WindowRect(), (Rect{11, 230, 107, 264}));
    EXPECT_EQ(dialog->PlayHintButton().WindowRect(), (Rect{11, 266, 107, 300}));
    EXPECT_EQ(dialog->AutoPlayButton().WindowRect(), (Rect{121, 230, 217, 264}));
    EXPECT_EQ(dialog->CollapseButton().WindowRect(), (Rect{121, 266, 217, 300}));
    EXPECT_EQ(dialog->Control(kShowHintButtonId), &dialog->ShowHintButton());
    EXPECT_EQ(dialog->Control(kCollapseButtonId), &dialog->CollapseButton());

    const ControlWindow* display = dialog->Control(kDisplayControlId);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->WindowRect(), (Rect{8, 11, 220, 188}));
    EXPECT_TRUE(display->IsVisible());
    EXPECT_EQ(dialog->Control(kHiddenStaticId)->WindowRect(), (Rect{152, 311, 223, 325}));
    EXPECT_FALSE(dialog->Control(kHiddenStaticId)->IsVisible());
    EXPECT_FALSE(dialog->Control(kTestButtonId)->IsVisible());

    EXPECT_TRUE(Shows(dialog->AutoPlayButton(), kAutoPlayFaces.normal));
    EXPECT_TRUE(Shows(dialog->PlayHintButton(), kPlayHintFaces.normal));
    EXPECT_TRUE(Shows(dialog->ShowHintButton(), kShowHintFaces.normal));
    EXPECT_TRUE(Shows(dialog->CollapseButton(), kCollapseFaces.normal));
    // No text has been set yet, so the dialog's picture must equal the skin exactly. The button
    // checks above have already brought the painting up to date.
    EXPECT_TRUE(SamePixels(dialog->Picture(), dialog->Skin()));
}

TEST_F(SkinDialogTest, TheExpandedPaintIsTheSkinWithBlackAndWhiteTexts) {
    Open();
    SetTexts();
    ExpectSkinWithTexts(Paint(), 0, 5);
    SavePicture(dialog->ComposedPicture(), "skin_dialog_expanded.png");
}

TEST_F(SkinDialogTest, TheCollapsedPaintShowsTheSkinFromRow232) {
    Open();
    SetTexts();
    Paint();
    ClickCollapse();
    ASSERT_FALSE(dialog->IsExpanded());
    // The collapse takes 232 rows away: 328 - 232 = 96. The bottom text line moves up with the
    // edge, from 307 to 75.
    EXPECT_EQ(dialog->ClientRect(), (Rect{0, 0, 227, 96}));
    EXPECT_EQ(dialog->TextRect(0), (Rect{9, 75, 152, 92}));
    // Items 2 to 4 now lie above the client area.
    ExpectSkinWithTexts(Paint(), 232, 2);
    // New faces forget the hover of the click.
    EXPECT_TRUE(Shows(dialog->CollapseButton(), kExpandFaces.normal));
    SavePicture(dialog->ComposedPicture(), "skin_dialog_collapsed.png");
}

class SkinDialogCollapseTest : public SkinDialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SkinDialogCollapseTest, CollapseThenExpandRestoresTheWindow) {
    Open();
    const Rect window = dialog->WindowRect();
    CBitmapBtn* const buttons[] = {&dialog->AutoPlayButton(), &dialog->PlayHintButton(),
                                   &dialog->ShowHintButton(), &dialog->CollapseButton()};
    std::vector<Rect> places;
    for (CBitmapBtn* button : buttons) {
        places.push_back(button->WindowRect());
    }

    dialog->OnCollapse();
    EXPECT_EQ(dialog->WindowRect(),
              (Rect{window.left, window.top, window.right, window.bottom - 232}));
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Buttons move up with the client area and keep their size. The upper pair goes from 230
        // to -2, partly above the window, and the lower pair from 266 to 34.
        EXPECT_EQ(buttons[i]->WindowRect().top, places[i].top - 232);
        EXPECT_EQ(buttons[i]->WindowRect().Height(), 34);
    }
    EXPECT_FALSE(dialog->Control(kDisplayControlId)->IsVisible());
    EXPECT_FALSE(dialog->ShowHintButton().IsEnabled());
    EXPECT_EQ(dialog->CollapseButton().Text(), "Expand");
    EXPECT_TRUE(Shows(dialog->CollapseButton(), kExpandFaces.normal));
    EXPECT_EQ(dialog->CollapseOffset(), 232);

    // Set between the two toggles, because expanding consults the loop state to decide whether the
    // show-hint button may be enabled again. While auto-play runs it has to stay disabled.
    loop.AutoPlayOn = GetParam();
    dialog->OnCollapse();
    EXPECT_TRUE(dialog->IsExpanded());
    EXPECT_EQ(dialog->WindowRect(), window);
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(buttons[i]->WindowRect(), places[i]);
    }
    EXPECT_TRUE(dialog->Control(kDisplayControlId)->IsVisible());
    EXPECT_EQ(dialog->ShowHintButton().IsEnabled(), !GetParam());
    EXPECT_EQ(dialog->CollapseButton().Text(), "Collapse");
    EXPECT_TRUE(Shows(dialog->CollapseButton(), kCollapseFaces.normal));
    EXPECT_EQ(dialog->TextRect(2), (Rect{14, 193, 111, 206}));
    EXPECT_TRUE(SamePixels(Paint(), dialog->Skin()));
}

INSTANTIATE_TEST_SUITE_P(AutoPlay, SkinDialogCollapseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Running" : "Idle";
                         });

TEST_F(SkinDialogTest, TheAutoPlayStateSwitchesFacesAndThePlayButtons) {
    Open();
    Paint();
    // Leaves one item waiting for a repaint, so that the single paint made inside
    // ShowAutoPlayState can be counted.
    dialog->SetSkinText(2, "Games: 1", true);
    const int paints = dialog->PaintCount();
    dialog->ShowAutoPlayState(true);
    // What was pending is painted at once, then the whole window is asked for again.
    EXPECT_EQ(dialog->PaintCount(), paints + 1);
    EXPECT_EQ(dialog->Invalidations(), (std::vector<Invalidation>{{{0, 0, 227, 328}, true}}));
    EXPECT_FALSE(dialog->ShowHintButton().IsEnabled());
    EXPECT_FALSE(dialog->PlayHintButton().IsEnabled());
    EXPECT_TRUE(Shows(dialog->AutoPlayButton(), kStopFaces.normal));

    dialog->ShowAutoPlayState(false);
    EXPECT_TRUE(dialog->ShowHintButton().IsEnabled());
    EXPECT_TRUE(dialog->PlayHintButton().IsEnabled());
    EXPECT_TRUE(Shows(dialog->AutoPlayButton(), kAutoPlayFaces.normal));

    // While collapsed the show-hint button stays disabled.
    dialog->OnCollapse();
    dialog->ShowAutoPlayState(true);
    dialog->ShowAutoPlayState(false);
    EXPECT_FALSE(dialog->ShowHintButton().IsEnabled());
    EXPECT_TRUE(dialog->PlayHintButton().IsEnabled());
    EXPECT_TRUE(Shows(dialog->ShowHintButton(), kShowHintFaces.disabled));
}

TEST_F(SkinDialogTest, SetSkinTextRepaintsOnlyItsItemOrWaitsForTheNextPaint) {
    Open();
    // Copied on purpose: the later paint changes the picture that Paint refers to.
    const screen::CxImage before = Paint();

    // Valid indexes run from 0 to 4. The first value past the end, a negative one and a far one
    // are refused, and none of them may queue a repaint.
    for (int index : {5, -1, 1000}) {
        EXPECT_FALSE(dialog->SetSkinText(index, "Games: 9", true)) << index;
    }
    EXPECT_TRUE(dialog->Invalidations().empty());

    EXPECT_TRUE(dialog->SetSkinText(2, "Games: 7", true));
    EXPECT_EQ(dialog->TextItem(2), "Games: 7");
    EXPECT_EQ(dialog->Invalidations(), (std::vector<Invalidation>{{{14, 193, 111, 206}, true}}));
    EXPECT_FALSE(dialog->ShowHintButton().NeedsPaint());
    const screen::CxImage& repainted = Paint();
    int changed = 0;
    for (std::uint32_t y = 0; y < repainted.Height(); ++y) {
        for (std::uint32_t x = 0; x < repainted.Width(); ++x) {
            if (repainted.GetPixelColour(x, y) != before.GetPixelColour(x, y)) {
                ++changed;
                EXPECT_TRUE(Contains(dialog->TextRect(2), x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(changed, 20);

    const screen::CxImage withGames = dialog->Picture();
    // With false the text is stored but nothing is queued, so the next paint leaves the picture as
    // it was. The new score appears once the whole window is invalidated.
    EXPECT_TRUE(dialog->SetSkinText(3, "HiScore: 9", false));
    EXPECT_TRUE(dialog->Invalidations().empty());
    EXPECT_TRUE(SamePixels(Paint(), withGames));
    dialog->Invalidate();
    EXPECT_FALSE(SamePixels(Paint(), withGames));
}

TEST_F(SkinDialogTest, TheTextFontIsMadeAtTheFirstPaintAndKeptAfterwards) {
    Open();
    EXPECT_FALSE(dialog->CurrentTextFont().has_value());
    Paint();
    ASSERT_TRUE(dialog->CurrentTextFont().has_value());
    EXPECT_EQ(dialog->CurrentTextFont()->font.face, "Arial");
    EXPECT_EQ(dialog->CurrentTextFont()->font.points, 10);
    // The height is points times DPI over 72, negated: 10 * 96 / 72 gives 13 after rounding, and
    // 12 points below give 16. A negative height asks for character height rather than cell
    // height.
    EXPECT_EQ(dialog->CurrentTextFont()->height, -13);
    EXPECT_EQ(dialog->CurrentTextFont()->weight, 400);

    // A font made explicitly must survive the next paint; the default is created when there is
    // none yet.
    dialog->CreateTextFont("Arial", 12, true, false);
    dialog->Invalidate();
    Paint();
    EXPECT_EQ(dialog->CurrentTextFont()->height, -16);
    EXPECT_EQ(dialog->CurrentTextFont()->weight, 700);
    EXPECT_TRUE(dialog->CurrentTextFont()->font.bold);
}

// Sizes are those of the whole window, frame included: 233 by 373 holds the 227 by 328 client
// area.
struct DpiCase {
    std::int32_t dpiX;
    std::int32_t dpiY;
    std::int32_t windowWidth;
    std::int32_t windowHeight;
};

class SkinDialogDpiTest : public SkinDialogTest, public ::testing::WithParamInterface<DpiCase> {};

TEST_P(SkinDialogDpiTest, AboveNinetySixDpiTheWindowAndDisplayGrow) {
    const DpiCase& dpi = GetParam();
    Open(dpi.dpiX, dpi.dpiY);
    EXPECT_EQ(dialog->WindowRect().left, 100);
    EXPECT_EQ(dialog->WindowRect().top, 50);
    EXPECT_EQ(dialog->WindowRect().Width(), dpi.windowWidth);
    EXPECT_EQ(dialog->WindowRect().Height(), dpi.windowHeight);
    // The frame takes 6 pixels of the width and 45 of the height.
    const std::int32_t clientHeight = dpi.windowHeight - 45;
    EXPECT_EQ(dialog->RecordedClientRect(), (Rect{0, 0, dpi.windowWidth - 6, clientHeight}));
    EXPECT_EQ(dialog->TextRect(0).top, clientHeight - 21);
    const Rect display =
        (dpi.dpiX + dpi.dpiY) / 2 > 96 ? Rect{8, 11, 228, 191} : Rect{8, 11, 220, 188};
    EXPECT_EQ(dialog->Control(kDisplayControlId)->WindowRect(), display);
}

INSTANTIATE_TEST_SUITE_P(Screens, SkinDialogDpiTest,
                         ::testing::Values(DpiCase{96, 96, 233, 373}, DpiCase{97, 96, 233, 373},
                                           DpiCase{120, 120, 233, 387}, DpiCase{121, 121, 233, 396},
                                           DpiCase{120, 122, 233, 396}, DpiCase{144, 144, 233, 396},
                                           DpiCase{145, 145, 233, 455}),
                         [](const ::testing::TestParamInfo<DpiCase>& info) {
                             return "Dpi" + std::to_string(info.param.dpiX) + "x" +
                                    std::to_string(info.param.dpiY);
                         });

TEST_F(SkinDialogTest, WithoutItsSkinTheWindowKeepsItsSizeAndStillWritesItsTexts) {
    // No skin loads for this id, so even at 120 DPI the height remains 373 instead of the 387
    // expected with a skin.
    Open(120, 120, 9999);
    EXPECT_FALSE(dialog->Skin().IsValid());
    EXPECT_EQ(dialog->WindowRect().Width(), 233);
    EXPECT_EQ(dialog->WindowRect().Height(), 373);
    dialog->SetSkinText(0, "Searching for game area", false);
    const screen::CxImage picture = Paint();
    // Nothing is erased: the client area keeps its first black, under the black text.
    int notBlack = 0;
    for (std::uint32_t y = 0; y < picture.Height(); ++y) {
        for (std::uint32_t x = 0; x < picture.Width(); ++x) {
            notBlack += picture.GetPixelColour(x, y) != kBlack;
        }
    }
    EXPECT_EQ(notBlack, 0);
    // Black text on black cannot show that anything was written. Item 2 is white, so a changed
    // picture proves that texts are still drawn without a skin.
    dialog->SetSkinText(2, "Games: 3", false);
    dialog->Invalidate();
    EXPECT_FALSE(SamePixels(Paint(), picture));
}

} // namespace
} // namespace ui
