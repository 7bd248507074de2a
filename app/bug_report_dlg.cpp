/*
 * Runs the bug-report form and writes its text file. Save report leads to SaveReport, which
 * refuses a blank description, picks a file name not yet taken, creates the folder, writes the
 * report and only then closes the form with OK. Each failure along the way shows a message in the
 * error label and returns with the form still open, so the user can try again. Other commands go
 * to the base dialog.
 */
#include "app/bug_report_dlg.h"

#include "app/bug_report_template.h"
#include "app/program_identity.h"
#include "platform/path_separator.h"
#include "platform/whole_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

// Reports saved within the same second get "-2", "-3", ... after the time.
constexpr int kMaxReportsPerSecond = 100;

constexpr platform::Colour kErrorInk = platform::MakeColour(192, 0, 0);
constexpr platform::Colour kFaceColour = ui::ControlWindow::kFaceColour;

// An empty folder stays empty, which keeps the report path relative; adding a separator would
// point it at the root. Both kinds of slash count as an ending, so "reports/" is not given a
// second one.
std::string FolderPrefix(const std::string& folder) {
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') {
        return folder;
    }
    return folder + platform::kPathSeparator;
}

// The format must take six integers in the order year to second. With "%04d%02d%02d-%02d%02d%02d",
// 5 March 2026 at 14:07:09 becomes "20260305-140709"; snprintf cuts off anything beyond 31
// characters.
std::string TimeStamp(const platform::LocalTime& time, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

// Any status but Missing counts as existing, so a file that is there but cannot be read also keeps
// its name from being reused.
bool Exists(const std::string& path) {
    std::string ignored;
    return platform::ReadWholeFile(path, ignored, 0) != platform::FileReadStatus::Missing;
}

// True for an empty text as well, since there is no character to find.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Lines of the dialog's font, broken to fit; `ink` on `background`, optionally in a sunken
// frame.
ui::LabelStyle Label(platform::Colour ink, platform::Colour background, bool sunken) {
    ui::LabelStyle style;
    style.font = ui::DialogFont(BugReportTemplate());
    style.ink = ink;
    style.background = background;
    style.sunken = sunken;
    style.wrap = true;
    return style;
}

} // namespace

std::string BugReportFileName(const platform::LocalTime& time) {
    return "bug-report-" + TimeStamp(time, "%04d%02d%02d-%02d%02d%02d") + ".txt";
}

CBugReportDlg::CBugReportDlg(std::string_view origin, platform::WindowHandle owner,
                             std::string folder, platform::Clock& clock)
    : DialogWindow(BugReportTemplate(), nullptr), origin_(origin), owner_(owner),
      folder_(std::move(folder)), clock_(clock),
      explanation_(Label(ui::kInkColour, kFaceColour, false)),
      description_(Label(ui::kInkColour, ui::kFieldColour, true)),
      error_(Label(kErrorInk, kFaceColour, false)), save_(ui::DialogFont(BugReportTemplate())),
      cancel_(ui::DialogFont(BugReportTemplate())) {}

void CBugReportDlg::DoDataExchange() {
    AttachControl(kBugReportExplanationId, explanation_);
    AttachControl(kBugReportDescriptionId, description_);
    AttachControl(kBugReportErrorId, error_);
    AttachControl(kBugReportSaveId, save_);
    AttachControl(ui::kIdCancel, cancel_);
}

void CBugReportDlg::OnCommand(int controlId) {
    if (controlId == kBugReportSaveId) {
        SaveReport();
    } else {
        DialogWindow::OnCommand(controlId);
    }
}

void CBugReportDlg::SaveReport() {
    const std::string& description = description_.Text();
    if (IsBlank(description)) {
        ShowError("Please describe what happened first.");
        return;
    }
    // Read once, so the time in the file name and the date inside the report agree.
    const platform::LocalTime now = clock_.Now();
    const std::string stem = FolderPrefix(folder_) + BugReportFileName(now);
    std::string path = stem;
    // Never replace an earlier report.
    for (int copy = 2; Exists(path); ++copy) {
        // The names tried are the plain one and "-2" to "-100", 100 in all; the error comes when
        // "-100" is taken too.
        if (copy > kMaxReportsPerSecond) {
            ShowError("The report could not be saved: too many reports this second.");
            return;
        }
        // Cuts the four characters of ".txt" from the stem, not from the last path tried, so the
        // suffixes do not pile up: "-2.txt" is followed by "-3.txt", not "-2-3.txt".
        path = stem.substr(0, stem.size() - 4) + "-" + std::to_string(copy) + ".txt";
    }
    // The platforms name a folder under the user's own state folder, which a new user does not
    // have yet: the first report makes it. A folder that cannot be made fails the write below.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(folder_), ignored);
    if (!platform::ReplaceWholeFile(path, ReportText(description, now))) {
        ShowError("The report could not be saved in " + folder_ + ".");
        return;
    }
    // Set only after a successful write and before the form ends, so a non-empty path means the
    // report was written.
    savedPath_ = path;
    EndDialog(ui::kIdOk);
}

std::string CBugReportDlg::ReportText(std::string_view description,
                                      const platform::LocalTime& time) const {
    std::string text;
    text += std::string(kProgramName) + " bug report\n";
    text += "Version: " + std::string(ProgramVersion()) + "\n";
    text += "Asked from: " + origin_ + "\n";
    text += "Date: " + TimeStamp(time, "%04d-%02d-%02d %02d:%02d:%02d") + "\n";
    text += "\nWhat happened:\n";
    text += description;
    // The header lines are already in the text, so back() has a character to read whatever the
    // description holds.
    if (text.back() != '\n') {
        text += '\n';
    }
    return text;
}

void CBugReportDlg::ShowError(std::string_view text) {
    error_.SetText(text);
}

} // namespace app
