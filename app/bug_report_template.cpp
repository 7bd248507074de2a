/*
 * Holds the bug-report form as constant data, a control table inside a dialog template, which
 * BugReportTemplate returns by reference for the form and its fonts.
 */
#include "app/bug_report_template.h"

#include "app/support_library.h"
#include "ui/dialog_window.h"

namespace app {

namespace {

using platform::ControlKind;
using platform::DialogControl;

// The rows are stacked without overlap: the description ends at 30 + 70 = 100, the error line runs
// from 102 to 119 and the buttons start at 121. Cancel ends at 171 + 42 = 213, level with the
// right edge of the fields at 7 + 206.
constexpr DialogControl kControls[] = {
    {.id = kBugReportExplanationId,
     .kind = ControlKind::Static,
     .text = "Describe what happened. The report is saved as a text file on this computer; "
             "nothing is sent anywhere.",
     .rect = {7, 7, 206, 20},
     .note = "what the form does"},
    {.id = kBugReportDescriptionId,
     .kind = ControlKind::Edit,
     .rect = {7, 30, 206, 70},
     .border = true,
     .note = "what happened, several lines"},
    {.id = kBugReportErrorId,
     .kind = ControlKind::Static,
     .rect = {7, 102, 206, 17},
     .note = "why the last save failed; empty until then"},
    {.id = kBugReportSaveId,
     .kind = ControlKind::PushButton,
     .text = "Save report",
     .rect = {107, 121, 60, 14},
     .defaultButton = true},
    {.id = ui::kIdCancel,
     .kind = ControlKind::PushButton,
     .text = "Cancel",
     .rect = {171, 121, 42, 14}},
};

// The caption is the support library's own title constant, so changing it there renames this
// window too.
constexpr platform::DialogTemplate kTemplate{
    .id = kBugReportDialogId,
    .caption = SupportLibrary::kBugReportWindowTitle,
    .width = 220,
    .height = 142,
    .fontName = "MS Sans Serif",
    .fontPointSize = 8,
    .modalFrame = true,
    .titleBar = true,
    .systemMenu = true,
    .controls = kControls,
};

} // namespace

const platform::DialogTemplate& BugReportTemplate() {
    return kTemplate;
}

} // namespace app
