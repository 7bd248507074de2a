#pragma once

#include "platform/clock.h"
#include "platform/types.h"
#include "ui/dialog_window.h"
#include "ui/text_controls.h"

#include <memory>
#include <string>
#include <string_view>

namespace app {

// The file name of a report saved at `time`: "bug-report-YYYYMMDD-HHMMSS.txt".
std::string BugReportFileName(const platform::LocalTime& time);

// The bug-report form: the user describes what happened, and "Save report" writes a plain text
// report (program version, where the report was asked from, date and time, the description)
// into the report folder, made first when it is missing, and closes the form. Nothing is sent
// anywhere. When the file cannot be
// written the form stays open with the description and says so. Cancel closes it without
// writing.
class CBugReportDlg : public ui::DialogWindow {
public:
    // `origin` says where the report was asked from ("hlpmenu"); `owner` is the window it was
    // asked from, for the host to place the form over. The clock must outlive the form.
    CBugReportDlg(std::string_view origin, platform::WindowHandle owner, std::string folder,
                  platform::Clock& clock);

    platform::WindowHandle OwnerWindow() const { return owner_; }
    // Expires when the form is destroyed.
    std::weak_ptr<const void> Liveness() const { return alive_; }
    // The file the report went to; empty until one is saved.
    const std::string& SavedPath() const { return savedPath_; }

protected:
    void DoDataExchange() override;
    void OnCommand(int controlId) override;

private:
    void SaveReport();
    std::string ReportText(std::string_view description, const platform::LocalTime& time) const;
    void ShowError(std::string_view text);

    std::string origin_;
    platform::WindowHandle owner_;
    std::string folder_;
    platform::Clock& clock_;
    std::string savedPath_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);

    ui::LabelControl explanation_;
    ui::LabelControl description_;
    ui::LabelControl error_;
    ui::CaptionButton save_;
    ui::CaptionButton cancel_;
};

} // namespace app
