/*
 * Models the About box without drawing it: Open lets it take clicks, Click then either ends it
 * with OK or Cancel or passes a link's address to the shell, and Text supplies what a control
 * shows. The constant template is looked up by control id for links, enabling and plain texts,
 * while the two notices come from the functions here.
 */
#include "app/about_dlg.h"

#include "app/about_template.h"
#include "app/program_identity.h"
#include "ui/dialog_window.h"

namespace app {

// Built on the first call and kept until the program ends, so the returned reference stays valid
// after a box is gone.
const std::string& CopyWarningText() {
    static const std::string text =
        std::string("Warning: ") + kProgramName +
        " is protected by copyright law and international treaties. Unauthorised reproduction "
        "or distribution of this program, or of any part of it, may result in severe civil and "
        "criminal penalties, and will be prosecuted to the full extent of the law.";
    return text;
}

const std::string& TrademarkNoticeText() {
    static const std::string text =
        "The name of the game site and the names of several other services mentioned in this "
        "product are registered trademarks of their respective owners.";
    return text;
}

CAboutDlg::CAboutDlg(platform::Shell& shell) : shell_(shell) {}

const platform::DialogTemplate& CAboutDlg::Template() const {
    return AboutBoxTemplate();
}

void CAboutDlg::Open() {
    state_ = ui::DialogState::Open;
}

bool CAboutDlg::Click(int controlId) {
    if (state_ != ui::DialogState::Open) {
        return false;
    }
    if (controlId == ui::kIdOk) {
        state_ = ui::DialogState::ClosedWithOk;
        return true;
    }
    if (controlId == ui::kIdCancel) {
        state_ = ui::DialogState::ClosedWithCancel;
        return true;
    }
    // A known control that is not a link is refused just like an unknown id. A link click leaves
    // the state Open, so the box stays up.
    const platform::DialogControl* control = Template().Find(controlId);
    if (control == nullptr || control->kind != platform::ControlKind::Link) {
        return false;
    }
    shell_.OpenDocument(std::string(control->address));
    return true;
}

bool CAboutDlg::IsEnabled(int controlId) const {
    return Template().Find(controlId) != nullptr;
}

std::string CAboutDlg::Text(int controlId) const {
    // Tests for NotOpen rather than Open, so a box that has been closed still answers with the
    // notices.
    if (state_ != ui::DialogState::NotOpen) {
        if (controlId == kAboutWarningId) {
            return CopyWarningText();
        }
        if (controlId == kAboutTrademarksId) {
            return TrademarkNoticeText();
        }
    }
    const platform::DialogControl* control = Template().Find(controlId);
    return control != nullptr ? std::string(control->text) : std::string();
}

} // namespace app
