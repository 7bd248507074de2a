/*
 * Describes the About box as constant data: a table of controls with their rectangles, texts and
 * link addresses, and a template that wraps the table with caption, size and font.
 * AboutBoxTemplate hands out that one template, and users find a control in it by id. The two
 * notice controls carry no text here, so whoever shows the box has to supply it. A link's visible
 * text and the address it opens are separate fields and have to be kept in step by hand.
 */
#include "app/about_template.h"

#include "app/program_identity.h"
#include "app/web_addresses.h"
#include "ui/dialog_window.h"

namespace app {

namespace {

using platform::ControlKind;
using platform::DialogControl;

// 237 x 140 dialog units: the icon and the two lines about the program at the top with OK
// beside them, the contact and web links in two columns below, the two notices at the bottom,
// which the box fills in as it opens.
constexpr DialogControl kControls[] = {
    {.id = kAboutIconId,
     .kind = ControlKind::Static,
     .rect = {10, 10, 21, 20},
     .iconId = kApplicationIconId,
     .note = "the application icon"},
    {.id = kAboutTitleId,
     .kind = ControlKind::Static,
     .text = kProgramTitle,
     .rect = {40, 10, 130, 9},
     .note = "the program's name and version"},
    {.id = kAboutOwnershipId,
     .kind = ControlKind::Static,
     .text = kAboutOwnershipText,
     .rect = {40, 22, 130, 9},
     .note = "the maker and the years"},
    {.id = ui::kIdOk,
     .kind = ControlKind::PushButton,
     .text = "OK",
     .rect = {180, 7, 50, 14},
     .defaultButton = true},
    {.id = kAboutContactCaptionId,
     .kind = ControlKind::Static,
     .text = "Contact",
     .rect = {10, 40, 105, 9},
     .centred = true,
     .note = "centred caption over the support e-mail address"},
    {.id = kAboutWebsiteCaptionId,
     .kind = ControlKind::Static,
     .text = "Website",
     .rect = {122, 40, 105, 9},
     .centred = true,
     .note = "centred caption over the web address"},
    {.id = kAboutContactLinkId,
     .kind = ControlKind::Link,
     .text = kSupportEmailText,
     .rect = {10, 50, 105, 10},
     .centred = true,
     .address = kContactSupportAddress,
     .note = "the support e-mail address; a click opens the contact page"},
    {.id = kAboutWebsiteLinkId,
     .kind = ControlKind::Link,
     .text = kMakerWebsiteText,
     .rect = {122, 50, 105, 10},
     .centred = true,
     .address = kMakerHomeAddress,
     .note = "the web address; a click opens the home page"},
    {.id = kAboutWarningId,
     .kind = ControlKind::Static,
     .rect = {7, 66, 223, 38},
     .centred = true,
     .sunken = true,
     .font = kAboutNoticeFont,
     .note = "text box: the warning against copying the program"},
    {.id = kAboutTrademarksId,
     .kind = ControlKind::Static,
     .rect = {7, 108, 223, 26},
     .centred = true,
     .sunken = true,
     .font = kAboutNoticeFont,
     .note = "text box: the trademark notice"},
};

// The size has to leave room for the outermost controls: the notices and OK end at 7 + 223 = 230
// and 180 + 50 = 230 of 237 units across, and the lower notice ends at 108 + 26 = 134 of 140 down.
// Moving or widening a control past these edges means changing the width or height too.
constexpr platform::DialogTemplate kTemplate{
    .id = kAboutDialogId,
    .caption = kAboutCaption,
    .width = 237,
    .height = 140,
    .fontName = "MS Sans Serif",
    .fontPointSize = 8,
    .modalFrame = true,
    .titleBar = true,
    .systemMenu = true,
    .controls = kControls,
};

} // namespace

// Returns the same object on each call. It is a compile-time constant, so it is ready even for
// code that runs during static initialisation.
const platform::DialogTemplate& AboutBoxTemplate() {
    return kTemplate;
}

} // namespace app
