/*
 * Exercises the support menu's actions against simulated services: pages handed to the shell, and
 * a bug report form that writes a dated text file. The support object creates the form and passes
 * it to a fake host, which owns it; the tests then type into its controls and deliver commands as
 * a user would. A form that has ended still counts as open until the host closes it, so a test
 * that wants a second form must call CloseEnded() first. The clock stands still, which fixes the
 * report's date and file name.
 */
#include "app/bug_report_dlg.h"
#include "app/bug_report_template.h"
#include "app/tolvin_support.h"
#include "app/web_addresses.h"
#include "platform/sim/clock.h"
#include "platform/sim/shell.h"
#include "platform/text_service.h"
#include "tests/settings/temp_folder.h"
#include "ui/dialog_host.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace app {
namespace {

// Shows modeless dialogs the way a backend does: creates them, keeps them while their windows
// are open, and destroys those that have ended when the window is closed.
class FakeDialogHost : public ui::DialogHost {
public:
    // The host is the sole owner of a shown dialog. The class name is copied because ShowModeless
    // receives only a view of it.
    struct Shown {
        std::unique_ptr<ui::DialogWindow> dialog;
        std::string className;
    };

    void ShowModeless(std::unique_ptr<ui::DialogWindow> dialog,
                      std::string_view className) override {
        // The text service is lent as a raw pointer. It is declared before `shown`, so it is
        // destroyed after the dialogs and outlives them.
        ui::DialogMetrics metrics;
        metrics.text = text.get();
        dialog->Create(metrics);
        shown.push_back({std::move(dialog), std::string(className)});
    }
    bool RunDialog(ui::DialogModel&, const ui::DialogWindow*) override {
        ADD_FAILURE() << "no dialog model expected";
        return false;
    }

    void CloseEnded() {
        // Erasing an entry destroys its dialog, so a reference obtained earlier from Form() must
        // not be used after this.
        std::erase_if(shown, [](const Shown& s) { return s.dialog->IsEnded(); });
    }

    std::unique_ptr<platform::TextService> text = platform::CreateSystemTextService();
    std::vector<Shown> shown;
};

constexpr platform::WindowHandle kOwner = 0x4711;

class SupportTest : public ::testing::Test {
protected:
    // The cast is unchecked and holds because bug report forms are the only dialogs these tests
    // show. If none is shown, at(0) throws instead of reading past the end.
    CBugReportDlg& Form() {
        EXPECT_EQ(host.shown.size(), 1u);
        return static_cast<CBugReportDlg&>(*host.shown.at(0).dialog);
    }

    // Opens a form, types `description` and presses "Save report".
    CBugReportDlg& SaveReport(const std::string& description) {
        // Call this with no form left in the host: while one is there, BugReport() adds no second,
        // and Form() would return the old one.
        support.BugReport("hlpmenu", kOwner);
        CBugReportDlg& form = Form();
        form.Control(kBugReportDescriptionId)->SetText(description);
        form.DeliverCommand(kBugReportSaveId);
        return form;
    }

    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order; sorting lets the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The order of these members matters: the shell refers to the clock, and the support object to
    // the shell, host and clock, so it is built last and destroyed first.
    TempFolder folder;
    platform::sim::SimClock clock{0, {2026, 12, 13, 6, 15, 0}};
    platform::sim::SimShell shell{clock};
    FakeDialogHost host;
    TolvinSupport support{shell, host, clock, folder.Path().string()};
};

TEST_F(SupportTest, TheThreePagesOpenInTheBrowser) {
    const struct {
        std::function<void(TolvinSupport&)> call;
        const char* address;
    } cases[] = {
        {[](TolvinSupport& s) { s.RequestAFeature(); }, kFeatureRequestAddress},
        {[](TolvinSupport& s) { s.Forum(); }, kForumAddress},
        {[](TolvinSupport& s) { s.HelpFile(); }, kInstructionsAddress},
    };
    for (const auto& c : cases) {
        // The shell's list grows over the loop, so each case checks for exactly one more entry and
        // then looks at the last.
        const std::size_t before = shell.OpenedDocuments().size();
        c.call(support);
        ASSERT_EQ(shell.OpenedDocuments().size(), before + 1) << c.address;
        EXPECT_EQ(shell.OpenedDocuments().back().target, c.address);
    }
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(SupportTest, BugReportShowsOneFormAtATime) {
    support.BugReport("hlpmenu", kOwner);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].className, "libBRDlg");
    EXPECT_EQ(Form().Template().caption, "Send Bug Report");
    EXPECT_EQ(Form().OwnerWindow(), kOwner);
    EXPECT_TRUE(support.IsBugReportOpen());

    support.BugReport("hlpmenu", kOwner);
    EXPECT_EQ(host.shown.size(), 1u);

    // Ended but its window not yet closed: still the one form.
    Form().DeliverCommand(ui::kIdCancel);
    support.BugReport("hlpmenu", kOwner);
    EXPECT_EQ(host.shown.size(), 1u);

    host.CloseEnded();
    EXPECT_FALSE(support.IsBugReportOpen());
    support.BugReport("hlpmenu", kOwner);
    EXPECT_EQ(host.shown.size(), 1u);
    // The count of one would also fit the old form; a form that has not ended shows that a new one
    // was opened.
    EXPECT_FALSE(Form().IsEnded());
    EXPECT_TRUE(shell.OpenedDocuments().empty());
}

TEST_F(SupportTest, BugReportSaveWritesTheReportAndEndsTheForm) {
    CBugReportDlg& form = SaveReport("The reel stopped\r\nafter a super joker.");
    EXPECT_EQ(form.Result(), std::optional<int>(ui::kIdOk));
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"bug-report-20261213-061500.txt"});
    EXPECT_EQ(form.SavedPath(), folder.File("bug-report-20261213-061500.txt"));
    // The header lines end in a bare line feed while the typed CR LF is kept as it is, so the file
    // is compared byte for byte.
    EXPECT_EQ(ReadBytes(folder.File("bug-report-20261213-061500.txt")),
              "Tumbra Quarn Tolvin bug report\n"
              "Version: 1.8\n"
              "Asked from: hlpmenu\n"
              "Date: 2026-12-13 06:15:00\n"
              "\n"
              "What happened:\n"
              "The reel stopped\r\nafter a super joker.\n");
}

TEST_F(SupportTest, BugReportSavedTwiceInOneSecondKeepsBothReports) {
    SaveReport("first");
    // Without this the first form would still count as open and the second report would get no
    // form of its own.
    host.CloseEnded();
    SaveReport("second");
    host.CloseEnded();
    // The suffixed name comes first in the sorted list because '-' (0x2D) sorts before '.' (0x2E).
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"bug-report-20261213-061500-2.txt",
                                                         "bug-report-20261213-061500.txt"}));
    // The first report keeps the plain name with its own text; the later one gives way and takes
    // the suffix.
    EXPECT_NE(ReadBytes(folder.File("bug-report-20261213-061500.txt")).find("first\n"),
              std::string::npos);
    EXPECT_NE(ReadBytes(folder.File("bug-report-20261213-061500-2.txt")).find("second\n"),
              std::string::npos);
}

// A new user has no report folder yet: the first report makes it, with its parents.
TEST_F(SupportTest, BugReportMakesItsMissingFolder) {
    const std::filesystem::path missing = folder.Path() / "state" / "reports";
    TolvinSupport library(shell, host, clock, missing.string());
    library.BugReport("hlpmenu", kOwner);
    Form().Control(kBugReportDescriptionId)->SetText("The card was read wrong.");
    Form().DeliverCommand(kBugReportSaveId);
    EXPECT_EQ(Form().Result(), std::optional<int>(ui::kIdOk));
    EXPECT_NE(ReadBytes((missing / "bug-report-20261213-061500.txt").string())
                  .find("The card was read wrong."),
              std::string::npos);
}

TEST_F(SupportTest, BugReportThatCannotBeSavedKeepsTheFormOpenWithItsError) {
    // A folder under a plain file can be neither made nor written into.
    const std::string plainFile = folder.File("plain");
    WriteBytes(plainFile, "not a folder");
    const struct {
        const char* what;
        std::string folder;
        std::string description;
    } cases[] = {
        {"folder that cannot be made", (std::filesystem::path(plainFile) / "deeper").string(),
         "The card was read wrong."},
        {"nothing described", folder.Path().string(), " \r\n\t"},
    };
    for (const auto& c : cases) {
        // A failed save leaves the form of the previous case open, so it is dropped here;
        // otherwise Form() would find two.
        host.shown.clear();
        TolvinSupport library(shell, host, clock, c.folder);
        library.BugReport("hlpmenu", kOwner);
        CBugReportDlg& form = Form();
        form.Control(kBugReportDescriptionId)->SetText(c.description);
        EXPECT_TRUE(form.Control(kBugReportErrorId)->Text().empty()) << c.what;

        form.DeliverCommand(kBugReportSaveId);
        EXPECT_FALSE(form.IsEnded()) << c.what;
        EXPECT_FALSE(form.Control(kBugReportErrorId)->Text().empty()) << c.what;
        // The typed text must survive a failed save, so that the user can try again without
        // writing it anew.
        EXPECT_EQ(form.Control(kBugReportDescriptionId)->Text(), c.description) << c.what;
        EXPECT_TRUE(form.SavedPath().empty()) << c.what;
        // The second case points at a folder that exists, so it is the blank description, not the
        // folder, that keeps a report from being written.
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"plain"}) << c.what;
    }
}

TEST_F(SupportTest, BugReportCancelWritesNothing) {
    support.BugReport("hlpmenu", kOwner);
    Form().Control(kBugReportDescriptionId)->SetText("Never mind.");
    Form().DeliverCommand(ui::kIdCancel);
    EXPECT_EQ(Form().Result(), std::optional<int>(ui::kIdCancel));
    EXPECT_TRUE(FilesInFolder().empty());
}

} // namespace
} // namespace app
