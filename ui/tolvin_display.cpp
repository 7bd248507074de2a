/*
 * Composes the panel in layers: the skin, then a game element's snapshot or the reduced board,
 * then the arrows. SetScreenState and SetHint store state and ask for a repaint, and the drawing
 * itself happens in OnPaint. SetHint works out the markers from the reader's board rectangle and
 * the model's move points, so both must be current when it is called. HintPoints links the two
 * sides: the snapshot choice reads it, and painting clears its entries once their time is over.
 */
#include "ui/tolvin_display.h"

#include "ui/buffer_dc.h"

#include <algorithm>
#include <limits>

namespace ui {

namespace {

// The arrow is 23 x 23 pixels: drawn this far up and left of a marker point, it is centred on it.
constexpr std::int32_t kArrowCentre = 12;

// The screen elements drawn in place of the board whenever the reader sees them.
constexpr std::size_t kAlwaysShownElements = 10;
// Elements 10 and 11 replace the board only while the hint is the click on them.
constexpr std::size_t kHintedElements[] = {10, 11};

// Elements 10 and 11 sit one and two pixels lower than 0 and 9 so that their positions differ.
// DrawElementSnapshot compares the first marker with these positions to tell which element is
// hinted, so giving both the same point would break that test.
std::array<platform::Point, engine::ScreenStatusLength> MakeElementPositions() {
    std::array<platform::Point, engine::ScreenStatusLength> positions;
    positions.fill({60, 80});
    positions[0] = {60, 60};
    positions[9] = {60, 60};
    positions[10] = {60, 61};
    positions[11] = {60, 62};
    return positions;
}

screen::CxImage LoadPicture(platform::Resources& resources, std::uint32_t id) {
    platform::Bitmap bitmap;
    resources.LoadBitmapResource(id, bitmap);
    return screen::CxImage::FromBitmap(bitmap);
}

// The board's width and height as its inclusive rectangle gives them, and the size it is drawn
// at on the panel.
struct BoardSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int32_t drawnWidth = 0;
    std::int32_t drawnHeight = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

BoardSize SizeOf(const platform::Rect& boardRect) {
    BoardSize size;
    // Widened to 64 bits before subtracting so that extreme coordinates cannot overflow. The edges
    // are inclusive: 100 to 519 is 420 pixels, and right one below left is an empty board.
    size.width = std::int64_t{boardRect.right} - boardRect.left + 1;
    size.height = std::int64_t{boardRect.bottom} - boardRect.top + 1;
    // Each axis is capped alone, so the proportions may change: 420 x 200 is drawn at 210 x 160.
    size.drawnWidth = static_cast<std::int32_t>(
        std::min<std::int64_t>(size.width, TolvinDisplay::kMaxBoardWidth));
    size.drawnHeight = static_cast<std::int32_t>(
        std::min<std::int64_t>(size.height, TolvinDisplay::kMaxBoardHeight));
    return size;
}

// Truncates toward zero; values beyond the 32-bit range stop at its ends.
std::int32_t TruncateToInt32(float value) {
    // The limit is 2 to the power 31, which a float holds exactly, unlike the largest 32-bit
    // integer. Casting a value outside the range would be undefined.
    if (value >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

TolvinDisplay::TolvinDisplay(platform::Resources& resources, screen::GameScreen& reader,
                             const engine::GameModel& model, const settings::Settings& settings,
                             std::int32_t width, std::int32_t height)
    : PanelWindow(width, height), ElementPositions(MakeElementPositions()), reader_(reader),
      model_(model), settings_(settings), background_(LoadPicture(resources, kSkinBitmap)),
      arrow_(LoadPicture(resources, kArrowBitmap)) {
    HintPoints.fill(kNoMarker);
    previousHintPoints_.fill(kNoMarker);
    reader_.BoardPicture = {};
}

void TolvinDisplay::SetScreenState(const engine::ScreenStatus& state) {
    screenState_ = state;
    Invalidate(true);
}

void TolvinDisplay::SetHint(const engine::ActionList& actions) {
    // Restarts the markers' lifetime even when the same hint comes again.
    PaintCount = 0;
    HintPoints.fill(kNoMarker);
    if (!actions.empty()) {
        const std::int32_t code = actions.front();
        if (code == engine::PlayMovePoints) {
            MarkMovePoints();
        } else if (code >= 0 && static_cast<std::size_t>(code) < ElementPositions.size()) {
            HintPoints[0] = ElementPositions[static_cast<std::size_t>(code)];
        }
    }
    // Repeating a hint keeps the blink phase, so frequent calls do not hold the arrows permanently
    // lit. The comparison uses the last places set here, because painting may have cleared
    // HintPoints since.
    if (HintPoints != previousHintPoints_) {
        BlinkPhase = false;
    }
    previousHintPoints_ = HintPoints;
    Invalidate(true);
}

void TolvinDisplay::MarkMovePoints() {
    const platform::Rect& rect = reader_.BoardRect;
    const BoardSize size = SizeOf(rect);
    // Without a board there is nothing to point at.
    if (size.IsEmpty()) {
        return;
    }
    const float scaleX = static_cast<float>(size.drawnWidth) / static_cast<float>(size.width);
    const float scaleY = static_cast<float>(size.drawnHeight) / static_cast<float>(size.height);
    for (std::size_t k = 0; k < kHintCount; ++k) {
        const engine::CellPoint point = model_.MovePoints.Get(static_cast<int>(k));
        if (point == engine::EmptyPoint) {
            // An empty point leaves its slot at kNoMarker, and later points keep their own index.
            continue;
        }
        // With a board from 100 to 519 the scale is 210 / 420 = 0.5, so a move point at x = 300
        // lands at 200 * 0.5 + 1 = 101.
        const float x = static_cast<float>(std::int64_t{point.x} - rect.left) * scaleX +
                        static_cast<float>(BoardOrigin.x);
        const float y = static_cast<float>(std::int64_t{point.y} - rect.top) * scaleY +
                        static_cast<float>(BoardOrigin.y);
        HintPoints[k] = {TruncateToInt32(x), TruncateToInt32(y)};
    }
}

void TolvinDisplay::OnPaint() {
    CBufferDC dc(*this);
    const screen::CxImage& panel = dc.Image();
    dc.Blit(0, 0, static_cast<std::int32_t>(panel.Width()),
            static_cast<std::int32_t>(panel.Height()), background_, kSkinOffset.x, kSkinOffset.y);
    // Before a screen status arrives only the skin shows, and such paints use up none of a hint's
    // time.
    if (screenState_.empty()) {
        return;
    }
    if (!DrawElementSnapshot(dc)) {
        DrawBoardPicture(dc);
    }
    // The markers go over the picture and must be handled before the count and the phase advance,
    // since both decide what this paint shows.
    DrawMarkers(dc);
    ++PaintCount;
    BlinkPhase = !BlinkPhase;
}

bool TolvinDisplay::OnEraseBackground(PaintContext&) {
    return false;
}

bool TolvinDisplay::DrawElementSnapshot(PaintContext& dc) const {
    const auto draw = [&](std::size_t element) {
        const platform::Point at = ElementPositions[element];
        CTransBmp(screen::CxImage::FromBitmap(reader_.ElementSnapshots[element]))
            .DrawTransparent(dc, at.x, at.y);
    };
    // The lowest present index wins, and one snapshot at most is drawn.
    for (std::size_t element = 0; element < kAlwaysShownElements; ++element) {
        if (engine::IsElementPresent(screenState_, element)) {
            draw(element);
            return true;
        }
    }
    for (const std::size_t element : kHintedElements) {
        // Once DrawMarkers has cleared the first marker this no longer matches, and the next paint
        // goes back to the board.
        if (engine::IsElementPresent(screenState_, element) &&
            HintPoints[0] == ElementPositions[element]) {
            draw(element);
            return true;
        }
    }
    return false;
}

void TolvinDisplay::DrawBoardPicture(PaintContext& dc) const {
    // The same size calculation as in MarkMovePoints keeps the arrows on their cells.
    const BoardSize size = SizeOf(reader_.BoardRect);
    if (size.IsEmpty()) {
        return;
    }
    CTransBmp(screen::CxImage::FromBitmap(reader_.BoardPicture))
        .DrawTransparentStretched(dc, BoardOrigin.x, BoardOrigin.y, size.drawnWidth,
                                  size.drawnHeight);
}

void TolvinDisplay::DrawMarkers(PaintContext& dc) {
    for (platform::Point& point : HintPoints) {
        if (point.x < 0 || point.y < 0) {
            continue;
        }
        if (!BlinkPhase || !settings_.AlwaysHint) {
            arrow_.DrawTransparent(dc, point.x - kArrowCentre, point.y - kArrowCentre);
        }
        // The count is 0 during the first paint after SetHint, so it exceeds 5 on the seventh. A
        // new hint shows its arrows on paints 1, 3, 5 and 7, then loses them.
        if (PaintCount > 5 || !settings_.AlwaysHint) {
            point = kNoMarker;
        }
    }
}

} // namespace ui
