#include "screen/game_screen.h"
#include "screen/game_screen_layout.h"

#include <algorithm>
#include <optional>

namespace screen {

namespace {

using platform::Point;
using platform::Rect;

constexpr std::int32_t kMarkTolerance = 25;
constexpr std::size_t kStripeMarks = 11;
// The mark's element rectangle around the first mark found.
constexpr layout::Offsets kMarkBox{-43, -64, 24, 5};

} // namespace

char GameScreen::FindMarkPoints() {
    model_.MarkPoints.clear();
    const std::optional<Point> first = FindStripeMark(ElementRects[kStripeMarks]);
    if (!first) {
        return '.';
    }
    ElementRects[kStripeMarks] = layout::Around(*first, kMarkBox);

    // Each mark found in a picture of the strip is blotted out with a green frame around its
    // centre, so that the next search finds the next one.
    const Rect stripRect = layout::Around(GameOrigin, layout::kReelStrip);
    platform::Bitmap strip;
    if (capture_.CaptureRegion(GameWindow, stripRect.left, stripRect.top, stripRect.right,
                               stripRect.bottom, false, strip)) {
        // The strip is converted for the searches once; each blot is copied into that picture.
        CxImage stripImage = CxImage::FromBitmap(strip);
        std::vector<Point> seen;
        while (const std::optional<Point> mark = FindStripeMarkInStrip(stripImage)) {
            // A frame that changed nothing would find the same place for ever.
            if (std::find(seen.begin(), seen.end(), *mark) != seen.end()) {
                break;
            }
            seen.push_back(*mark);
            model_.MarkPoints.push_back({stripRect.left + mark->x, stripRect.top + mark->y});
            Capture::DrawFrameOnBitmap(strip, mark->x - 1, mark->y - 1, mark->x + 1, mark->y + 1);
            stripImage.CopyPixelsFrom(strip, mark->x - 1, mark->y - 1, mark->x + 1, mark->y + 1);
        }
    }
    return 'X';
}

bool GameScreen::BlueMarksWanted() const {
    return settings_.StartPattern.load() || settings_.PlayForDiagonals.load();
}

std::optional<Point> GameScreen::FindStripeMark(const Rect& rect) {
    std::optional<Point> found =
        capture_.FindTemplate(GameWindow, layout::kRedStripeMark, rect.left, rect.top, rect.right,
                              rect.bottom, kMarkTolerance, false, false);
    if (!found && BlueMarksWanted()) {
        found = capture_.FindTemplate(GameWindow, layout::kBlueStripeMark, rect.left, rect.top,
                                      rect.right, rect.bottom, kMarkTolerance, false, false);
    }
    return found;
}

std::optional<Point> GameScreen::FindStripeMarkInStrip(const CxImage& strip) {
    std::optional<Point> found =
        capture_.FindTemplateInImage(strip, layout::kRedStripeMark, kMarkTolerance);
    if (!found && BlueMarksWanted()) {
        found = capture_.FindTemplateInImage(strip, layout::kBlueStripeMark, kMarkTolerance);
    }
    return found;
}

} // namespace screen
