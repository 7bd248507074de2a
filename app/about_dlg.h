#pragma once

#include "platform/shell.h"
#include "ui/dialog_model.h"

#include <string>

namespace app {

// The two notices of the About box, built once and shared by every box.
const std::string& CopyWarningText();
const std::string& TrademarkNoticeText();

// The About box (template 100) as a dialog model: the program's name, the maker's web and
// e-mail addresses as links, and the copying warning and trademark notice, which it fills in as
// it opens. A click on a link opens the link's address; OK and Escape close it.
class CAboutDlg : public ui::DialogModel {
public:
    // The shell must outlive the box.
    explicit CAboutDlg(platform::Shell& shell);

    const platform::DialogTemplate& Template() const override;
    ui::DialogState State() const override { return state_; }
    void Open() override;

    // OK, Escape (kIdCancel) and the two links; the box has no other controls that act.
    bool Click(int controlId) override;
    bool IsEnabled(int controlId) const override;
    // The notices once the box is open, the template's text for the other controls.
    std::string Text(int controlId) const override;

private:
    platform::Shell& shell_;
    ui::DialogState state_ = ui::DialogState::NotOpen;
};

} // namespace app
