/*
 * Passes page requests to the shell and shows bug reports in a modeless form, at most one at a
 * time.
 */
#include "app/tolvin_support.h"

#include "app/bug_report_dlg.h"
#include "app/web_addresses.h"

namespace app {

TolvinSupport::TolvinSupport(platform::Shell& shell, ui::DialogHost& host, platform::Clock& clock,
                             std::string reportFolder)
    : shell_(shell), host_(host), clock_(clock), reportFolder_(std::move(reportFolder)) {}

void TolvinSupport::RequestAFeature() {
    shell_.OpenDocument(kFeatureRequestAddress);
}

void TolvinSupport::HelpFile() {
    shell_.OpenDocument(kInstructionsAddress);
}

void TolvinSupport::Forum() {
    shell_.OpenDocument(kForumAddress);
}

void TolvinSupport::BugReport(std::string_view text, platform::WindowHandle owner) {
    if (IsBugReportOpen()) {
        return;
    }
    auto form = std::make_unique<CBugReportDlg>(text, owner, reportFolder_, clock_);
    // Read before the move below empties `form`. Only a weak reference is kept, so this object
    // doesn't prolong the form's life and a new report can open once it expires.
    openForm_ = form->Liveness();
    host_.ShowModeless(std::move(form), kBugReportWindowClass);
}

} // namespace app
