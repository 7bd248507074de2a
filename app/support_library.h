#pragma once

#include "platform/types.h"

#include <string_view>

namespace app {

// The maker's support services that the main window's menus call. The program uses no result
// of theirs; the one effect it looks for is the bug-report window, a top-level window of class
// kBugReportWindowClass with the caption kBugReportWindowTitle, during which the play loop
// pauses its screen search.
class SupportLibrary {
public:
    static constexpr const char* kBugReportWindowClass = "libBRDlg";
    static constexpr const char* kBugReportWindowTitle = "Send Bug Report";

    virtual ~SupportLibrary() = default;
    virtual void RequestAFeature() = 0;
    virtual void HelpFile() = 0;
    virtual void Forum() = 0;
    // `text` says where the report was asked for ("hlpmenu" from the Help menu); `owner` is the
    // window the report window belongs to.
    virtual void BugReport(std::string_view text, platform::WindowHandle owner) = 0;
};

} // namespace app
