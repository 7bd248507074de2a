#pragma once

#include "app/support_library.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "ui/dialog_host.h"

#include <memory>
#include <string>

namespace app {

// Our support library: the feature-request page, the forum and the instructions open in the
// browser; a bug report is written by the user in a form of ours and saved as a text file in
// the report folder.
class TolvinSupport : public SupportLibrary {
public:
    // The shell, the host and the clock must outlive the library.
    TolvinSupport(platform::Shell& shell, ui::DialogHost& host, platform::Clock& clock,
                  std::string reportFolder);

    void RequestAFeature() override;
    void HelpFile() override;
    void Forum() override;
    // Shows the bug-report form, unless one is still open.
    void BugReport(std::string_view text, platform::WindowHandle owner) override;

    bool IsBugReportOpen() const { return !openForm_.expired(); }

private:
    platform::Shell& shell_;
    ui::DialogHost& host_;
    platform::Clock& clock_;
    std::string reportFolder_;
    std::weak_ptr<const void> openForm_;
};

} // namespace app
