#include "ui/skin_dialog.h"

#include "platform/bitmap.h"
#include "ui/main_window_template.h"

#include <cstddef>

namespace ui {

namespace {

constexpr platform::Colour kBlack = platform::MakeColour(0, 0, 0);
constexpr platform::Colour kWhite = platform::MakeColour(255, 255, 255);

void LoadFaces(CBitmapBtn& button, const ButtonFaces& faces) {
    button.LoadBitmaps(faces.normal, faces.hover, faces.pressed, faces.disabled);
}

screen::CxImage LoadSkin(platform::Resources& resources, std::uint32_t id) {
    platform::Bitmap bitmap;
    if (!resources.LoadBitmapResource(id, bitmap)) {
        return {};
    }
    return screen::CxImage::FromBitmap(bitmap);
}

platform::Rect Shifted(const platform::Rect& rect, std::int32_t down) {
    return {rect.left, rect.top + down, rect.right, rect.bottom + down};
}

platform::Rect At(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return {left, top, left + width, top + height};
}

// How much higher than the skin the window is made on a screen of `averageDpi` above 96.
double HeightFactor(std::int32_t averageDpi) {
    if (averageDpi <= 120) {
        return 1.18;
    }
    return averageDpi <= 144 ? 1.21 : 1.39;
}

} // namespace

CSkinDialog::CSkinDialog(const platform::DialogTemplate& dialogTemplate, std::uint32_t skinBitmapId,
                         DialogWindow* parent, SkinDialogServices services)
    : DialogWindow(dialogTemplate, parent), services_(services),
      autoPlayButton_(services.resources, services.cursors),
      playHintButton_(services.resources, services.cursors),
      showHintButton_(services.resources, services.cursors),
      collapseButton_(services.resources, services.cursors),
      skin_(LoadSkin(services.resources, skinBitmapId)) {}

bool CSkinDialog::OnInitDialog() {
    DialogWindow::OnInitDialog();
    expanded_ = 1;
    clientRect_ = ClientRect();
    LoadFaces(autoPlayButton_, kAutoPlayFaces);
    LoadFaces(playHintButton_, kPlayHintFaces);
    LoadFaces(showHintButton_, kShowHintFaces);
    LoadFaces(collapseButton_, kCollapseFaces);
    return true;
}

void CSkinDialog::DoDataExchange() {
    AttachControl(kAutoPlayButtonId, autoPlayButton_);
    AttachControl(kPlayHintButtonId, playHintButton_);
    AttachControl(kShowHintButtonId, showHintButton_);
    AttachControl(kCollapseButtonId, collapseButton_);
}

bool CSkinDialog::SetSkinText(int index, std::string_view text, bool repaint) {
    if (index < 0 || index >= kTextItemCount) {
        return false;
    }
    const auto item = static_cast<std::size_t>(index);
    textItems_[item] = std::string(text);
    if (repaint) {
        InvalidateRect(textRects_[item], true);
    }
    return true;
}

void CSkinDialog::ShowAutoPlayState(bool running) {
    if (running) {
        LoadFaces(autoPlayButton_, kStopFaces);
        showHintButton_.EnableWindow(false);
        playHintButton_.EnableWindow(false);
    } else {
        LoadFaces(autoPlayButton_, kAutoPlayFaces);
        showHintButton_.EnableWindow(expanded_ != 0);
        playHintButton_.EnableWindow(true);
    }
    UpdateWindow();
    Invalidate(true);
}

void CSkinDialog::ShowExpandedState(bool expanded) {
    LoadFaces(collapseButton_, expanded ? kCollapseFaces : kExpandFaces);
    UpdateWindow();
    Invalidate(true);
}

void CSkinDialog::CreateTextFont(std::string_view faceName, std::int32_t points, bool bold,
                                 bool italic) {
    TextFont font;
    font.font = {std::string(faceName), points, bold};
    font.italic = italic;
    font.height = -platform::CharacterHeightPixels(points);
    font.weight = bold ? 700 : 400;
    textFont_ = std::move(font);
}

void CSkinDialog::OnPaint() {
    PaintContext* dc = BeginPaint();
    if (dc == nullptr) {
        EndPaint();
        return;
    }
    const platform::Rect client = ClientRect();
    const std::int32_t skinRow = expanded_ != 0 ? 0 : collapseOffset_;
    dc->Blit(0, 0, client.Width(), client.Height(), skin_, 0, skinRow);

    if (!textFont_) {
        CreateTextFont("Arial", 10, false, false);
    }
    const platform::TextAlignment leftTop{platform::HorizontalAlignment::Left,
                                          platform::VerticalAlignment::Top};
    for (std::size_t item = 0; item < textItems_.size(); ++item) {
        const platform::Colour colour = item < 2 ? kBlack : kWhite;
        dc->DrawText(textItems_[item], textFont_->font, colour, textRects_[item], leftTop);
    }
    EndPaint();
}

void CSkinDialog::OnSize(std::int32_t width, std::int32_t height) {
    DialogWindow::OnSize(width, height);
    if (height <= 0) {
        return;
    }
    const std::int32_t w = width;
    const std::int32_t h = height;
    clientRect_ = {0, 0, w, h};
    textRects_[0] = {9, h - 21, w - 75, h - 4};
    textRects_[1] = {w - 59, h - 21, w, h - 6};
    textRects_[2] = {w - 213, h - 135, w - 116, h - 122};
    textRects_[3] = {w - 110, h - 135, w, h - 122};
    textRects_[4] = {w - 213, h - 122, w - 5, h - 107};
}

void CSkinDialog::OnCommand(int controlId) {
    if (controlId == kCollapseButtonId) {
        OnCollapse();
    }
}

void CSkinDialog::OnCollapse() {
    if (!IsCreated()) {
        return;
    }
    const platform::Rect window = WindowRect();
    CBitmapBtn* const buttons[] = {&autoPlayButton_, &showHintButton_, &playHintButton_,
                                   &collapseButton_};
    collapseOffset_ = kCollapseDistance;

    const bool collapsing = expanded_ != 0;
    const std::int32_t move = collapsing ? -kCollapseDistance : kCollapseDistance;
    if (ControlWindow* display = Control(kDisplayControlId)) {
        display->ShowWindow(!collapsing);
    }
    for (CBitmapBtn* button : buttons) {
        button->MoveWindow(Shifted(button->WindowRect(), move), true);
    }
    SetWindowSize(window.Width(), window.Height() + move);
    if (collapsing) {
        showHintButton_.EnableWindow(false);
        collapseButton_.SetText("Expand");
        expanded_ = 0;
    } else {
        showHintButton_.EnableWindow(!services_.loop.AutoPlayOn);
        collapseButton_.SetText("Collapse");
        expanded_ = 1;
    }
    ShowExpandedState(expanded_ != 0);
}

void CSkinDialog::LayOutMainWindow() {
    const platform::Rect client = ClientRect();
    if (ControlWindow* hidden = Control(kHiddenStaticId)) {
        hidden->MoveWindow(At(client.Width() - 75, client.Height() - 17, 71, 14), false);
    }
    showHintButton_.MoveWindow(At(11, 230, kButtonWidth, kButtonHeight), true);
    playHintButton_.MoveWindow(At(11, 266, kButtonWidth, kButtonHeight), true);
    autoPlayButton_.MoveWindow(At(121, 230, kButtonWidth, kButtonHeight), true);
    collapseButton_.MoveWindow(At(121, 266, kButtonWidth, kButtonHeight), true);
    AdjustForScreenDpi();
}

void CSkinDialog::AdjustForScreenDpi() {
    const platform::Point dpi = ScreenDpi();
    const std::int32_t averageDpi = (dpi.x + dpi.y) / 2;
    if (averageDpi <= 96) {
        return;
    }
    if (ControlWindow* display = Control(kDisplayControlId)) {
        display->MoveWindow(At(8, 11, 220, 180), true);
    }
    // Without a skin there is no size to scale; the window keeps its own.
    if (!skin_.IsValid()) {
        return;
    }
    const auto width = static_cast<std::int32_t>(skin_.Width() * 1.03);
    const auto height = static_cast<std::int32_t>(skin_.Height() * HeightFactor(averageDpi));
    SetWindowSize(width, height);
}

} // namespace ui
