/*
 * Checks the About box in two parts: its static template, for link data and layout, and its dialog
 * model, for what clicks do in each state. The model tests run CAboutDlg against a simulated shell
 * that logs the documents it is asked to open, so no real browser or mail program is involved. A
 * box has to be opened before it takes clicks or shows its texts, and the tests check both sides
 * of that step.
 */
#include "app/about_dlg.h"
#include "app/about_template.h"
#include "app/web_addresses.h"
#include "platform/sim/clock.h"
#include "platform/sim/shell.h"
#include "ui/dialog_window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace app {
namespace {

using platform::ControlKind;
using platform::DialogRect;
using ui::DialogState;

// Touching edges do not count as overlap: a control from 0 with width 10 and another from 10 fail
// the test 10 < 0 + 10.
bool Overlap(const DialogRect& a, const DialogRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

TEST(AboutBoxTemplateTest, TheLinksCarryTheirAddressesAndNoTwoControlsOverlapInsideTheBox) {
    const platform::DialogTemplate& box = AboutBoxTemplate();
    const struct {
        int id;
        const char* text;
        const char* address;
    } links[] = {
        {kAboutWebsiteLinkId, kMakerWebsiteText, kMakerHomeAddress},
        {kAboutContactLinkId, kSupportEmailText, kContactSupportAddress},
    };
    for (const auto& link : links) {
        const platform::DialogControl* control = box.Find(link.id);
        // Ends the test here on a missing control, since the checks below dereference the pointer.
        ASSERT_NE(control, nullptr) << link.id;
        EXPECT_EQ(control->kind, ControlKind::Link);
        EXPECT_EQ(control->text, link.text);
        EXPECT_EQ(control->address, link.address);
        EXPECT_TRUE(control->visible);
    }
    for (std::size_t i = 0; i < box.controls.size(); ++i) {
        const DialogRect& rect = box.controls[i].rect;
        EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.left + rect.width <= box.width &&
                    rect.top + rect.height <= box.height)
            << box.controls[i].id;
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (std::size_t j = i + 1; j < box.controls.size(); ++j) {
            EXPECT_FALSE(Overlap(rect, box.controls[j].rect))
                << box.controls[i].id << " and " << box.controls[j].id;
        }
    }
}

// The About box's model over a shell that records what it opens.
class AboutBoxTest : public ::testing::Test {
protected:
    std::vector<std::string> Opened() const {
        std::vector<std::string> targets;
        for (const auto& opened : shell.OpenedDocuments()) {
            targets.push_back(opened.target);
        }
        return targets;
    }

    // The order of these members matters: the shell is built from the clock and the box from the
    // shell, and members are constructed in the order they are declared.
    platform::sim::SimClock clock;
    platform::sim::SimShell shell{clock};
    CAboutDlg box{shell};
};

TEST_F(AboutBoxTest, ALinkOpensItsPageWhileTheBoxIsOpenAndOtherControlsOpenNothing) {
    EXPECT_FALSE(box.Click(kAboutWebsiteLinkId)) << "not open yet";
    box.Open();
    // `taken` is what Click should return, and `opened` holds just the targets that this one click
    // adds.
    const struct {
        int id;
        bool taken;
        std::vector<std::string> opened;
    } cases[] = {
        {kAboutWebsiteLinkId, true, {kMakerHomeAddress}},
        {kAboutContactLinkId, true, {kContactSupportAddress}},
        {kAboutWebsiteCaptionId, false, {}},
        {kAboutTrademarksId, false, {}},
        {kAboutIconId, false, {}},
        {4242, false, {}},
    };
    for (const auto& c : cases) {
        // The shell's log grows across the cases, so the earlier entries are counted first and
        // skipped in the comparison.
        const std::size_t before = shell.OpenedDocuments().size();
        EXPECT_EQ(box.Click(c.id), c.taken) << c.id;
        const std::vector<std::string> all = Opened();
        EXPECT_EQ(
            std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
            c.opened)
            << c.id;
        EXPECT_EQ(box.State(), DialogState::Open) << c.id;
    }
    // Even for controls that exist in an open box, selecting and editing are turned down.
    EXPECT_FALSE(box.Select(kAboutWebsiteLinkId, 0));
    EXPECT_FALSE(box.Edit(kAboutWarningId, "x"));
}

TEST_F(AboutBoxTest, OkAndEscapeCloseTheBoxAndAClosedBoxOpensNothing) {
    box.Open();
    EXPECT_TRUE(box.Click(ui::kIdOk));
    EXPECT_EQ(box.State(), DialogState::ClosedWithOk);
    EXPECT_FALSE(box.Click(kAboutContactLinkId));
    // Once closed with OK, a later Cancel is refused and must not overwrite the result.
    EXPECT_FALSE(box.Click(ui::kIdCancel));
    EXPECT_EQ(box.State(), DialogState::ClosedWithOk);

    // A second box is needed because the first is already closed. Both use the same shell, so the
    // last check covers clicks on either.
    CAboutDlg escaped(shell);
    escaped.Open();
    EXPECT_TRUE(escaped.Click(ui::kIdCancel));
    EXPECT_EQ(escaped.State(), DialogState::ClosedWithCancel);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(AboutBoxTest, EveryBoxShowsTheSameTwoNoticesOnceOpen) {
    // The text is empty before Open, so the notices checked below must come from opening the box.
    EXPECT_EQ(box.Text(kAboutWarningId), "");
    box.Open();
    CAboutDlg second(shell);
    second.Open();
    for (const CAboutDlg* shown : {&box, &second}) {
        EXPECT_EQ(shown->Text(kAboutWarningId), CopyWarningText());
        EXPECT_EQ(shown->Text(kAboutTrademarksId), TrademarkNoticeText());
        EXPECT_EQ(shown->Text(kAboutWebsiteLinkId), kMakerWebsiteText);
    }
    EXPECT_NE(CopyWarningText().find("criminal penalties"), std::string::npos);
    EXPECT_NE(TrademarkNoticeText().find("registered trademarks"), std::string::npos);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(AboutBoxTemplate().Find(kAboutWarningId)->font, (platform::LogicalFont{11, 5, 200}));
}

} // namespace
} // namespace app
