#include "app/about_dlg.h"

#include "app/about_template.h"
#include "app/program_identity.h"
#include "app/web_addresses.h"

#include <cstdlib>

namespace app {

namespace {

constexpr platform::Colour kLinkColour = platform::MakeColour(0, 0, 255);

ui::LabelStyle PlainLabel(platform::HorizontalAlignment horizontal) {
    ui::LabelStyle style;
    style.font = ui::DialogFont(AboutBoxTemplate());
    style.horizontal = horizontal;
    return style;
}

ui::LabelStyle NoticeBox() {
    ui::LabelStyle style;
    style.font = NearestDrawableFont(kNoticeFont);
    style.horizontal = platform::HorizontalAlignment::Centre;
    style.vertical = platform::VerticalAlignment::Centre;
    style.wrap = true;
    style.sunken = true;
    return style;
}

} // namespace

platform::Font NearestDrawableFont(const LogicalFont& font) {
    platform::Font drawable;
    drawable.bold = font.weight >= 600;
    const auto distance = [&](std::int32_t points) {
        return std::llabs(platform::CharacterHeightPixels(points) - font.height);
    };
    std::int32_t best = 1;
    for (std::int32_t points = 2; platform::CharacterHeightPixels(points) <= font.height + 2;
         ++points) {
        if (distance(points) < distance(best)) {
            best = points;
        }
    }
    drawable.points = best;
    return drawable;
}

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

CAboutDlg::CAboutDlg(platform::Shell& shell, platform::Cursors& cursors, ui::DialogWindow* parent,
                     platform::Resources* resources)
    : DialogWindow(AboutBoxTemplate(), parent), shell_(shell), cursors_(cursors),
      resources_(resources), title_(PlainLabel(platform::HorizontalAlignment::Left)),
      ownership_(PlainLabel(platform::HorizontalAlignment::Left)),
      contactCaption_(PlainLabel(platform::HorizontalAlignment::Centre)),
      websiteCaption_(PlainLabel(platform::HorizontalAlignment::Centre)), warning_(NoticeBox()),
      trademarks_(NoticeBox()), ok_(ui::DialogFont(AboutBoxTemplate())) {}

CAboutDlg::~CAboutDlg() {
    cursors_.DestroyCursor(handCursor_);
}

void CAboutDlg::DoDataExchange() {
    AttachControl(kAboutIconId, icon_);
    AttachControl(kAboutTitleId, title_);
    AttachControl(kAboutOwnershipId, ownership_);
    AttachControl(kAboutContactCaptionId, contactCaption_);
    AttachControl(kAboutWebsiteCaptionId, websiteCaption_);
    AttachControl(kAboutWarningId, warning_);
    AttachControl(kAboutTrademarksId, trademarks_);
    AttachControl(ui::kIdOk, ok_);
}

bool CAboutDlg::OnInitDialog() {
    DialogWindow::OnInitDialog();
    warning_.SetText(CopyWarningText());
    trademarks_.SetText(TrademarkNoticeText());
    if (resources_ != nullptr) {
        platform::Bitmap icon;
        if (resources_->LoadBitmapResource(kApplicationIconId, icon)) {
            icon_.SetPicture(icon);
        }
    }
    if (handCursor_ == platform::kDefaultCursor) {
        handCursor_ = cursors_.LoadHandCursor();
    }
    return true;
}

void CAboutDlg::OnPaint() {
    ui::PaintContext* dc = BeginPaint();
    if (dc == nullptr) {
        return;
    }
    const platform::Font font = ui::DialogFont(Template());
    const platform::TextAlignment centred{platform::HorizontalAlignment::Centre,
                                          platform::VerticalAlignment::Centre};
    if (const ui::ControlWindow* website = Control(kAboutWebsiteLinkId)) {
        dc->DrawText(kMakerWebsiteText, font, kLinkColour, website->WindowRect(), centred);
    }
    if (const ui::ControlWindow* contact = Control(kAboutContactLinkId)) {
        dc->DrawText(kSupportEmailText, font, kLinkColour, contact->WindowRect(), centred);
    }
    EndPaint();
}

bool CAboutDlg::InControl(int id, platform::Point point) const {
    const ui::ControlWindow* control = Control(id);
    return control != nullptr && control->WindowRect().Contains(point);
}

void CAboutDlg::OnDialogMouseMove(platform::Point point) {
    if (InControl(kAboutWebsiteLinkId, point) || InControl(kAboutContactLinkId, point)) {
        SetDialogCursor(handCursor_);
    }
}

void CAboutDlg::OnDialogLeftButtonDown(platform::Point point) {
    if (InControl(kAboutWebsiteLinkId, point)) {
        shell_.OpenDocument(kMakerHomeAddress);
    } else if (InControl(kAboutContactLinkId, point)) {
        shell_.OpenDocument(kContactSupportAddress);
    }
}

} // namespace app
