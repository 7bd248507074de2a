#pragma once

#include "platform/cursors.h"
#include "platform/resources.h"
#include "platform/shell.h"
#include "platform/text_service.h"
#include "ui/dialog_window.h"
#include "ui/text_controls.h"

#include <cstdint>
#include <string>

namespace app {

// A font as the platform's logical font asks for it: character height and average width in
// pixels and a weight from 100 (thin) to 900 (black).
struct LogicalFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t weight = 400;
};

// The small font of the About box's two notices.
inline constexpr LogicalFont kNoticeFont{11, 5, 200};

// The nearest font the text service draws: the point size whose character height comes
// closest to the logical height (the smaller on a tie, so the text still fits), bold from weight
// 600 on, in the default face. The text service has no width of its own; the face's own
// proportions stand.
platform::Font NearestDrawableFont(const LogicalFont& font);

// The two notices of the About box, built once and shared by every box.
const std::string& CopyWarningText();
const std::string& TrademarkNoticeText();

// The About box: the program's name, the maker's web and e-mail addresses as links, and the
// copying warning and trademark notice. Over a link the cursor is a hand; a click on it opens
// the maker's home page or contact page. OK and Escape close it.
class CAboutDlg : public ui::DialogWindow {
public:
    // The shell, the cursors and the resources (may be null: no icon) must outlive the box.
    CAboutDlg(platform::Shell& shell, platform::Cursors& cursors, ui::DialogWindow* parent,
              platform::Resources* resources = nullptr);
    ~CAboutDlg() override;

    // The font the notices ask for, while the box is open.
    const LogicalFont& RequestedNoticeFont() const { return noticeFont_; }
    // The hand shown over the links; kDefaultCursor before the box opens or when the system
    // has none.
    platform::CursorHandle HandCursor() const { return handCursor_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange() override;
    void OnPaint() override;
    void OnDialogMouseMove(platform::Point point) override;
    void OnDialogLeftButtonDown(platform::Point point) override;

private:
    // Whether `point` (client coordinates) lies in the rectangle of control `id`.
    bool InControl(int id, platform::Point point) const;

    platform::Shell& shell_;
    platform::Cursors& cursors_;
    platform::Resources* resources_;
    const LogicalFont noticeFont_ = kNoticeFont;
    platform::CursorHandle handCursor_ = platform::kDefaultCursor;

    ui::PictureControl icon_;
    ui::LabelControl title_;
    ui::LabelControl ownership_;
    ui::LabelControl contactCaption_;
    ui::LabelControl websiteCaption_;
    ui::LabelControl warning_;
    ui::LabelControl trademarks_;
    ui::CaptionButton ok_;
};

} // namespace app
