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
    const Rect stripRect = layout::Around(GameOrigin, layout::kReelStrip);
    CxImage strip;
    const std::optional<Point> first =
        FindFirstStripeMark(ElementRects[kStripeMarks], stripRect, strip);
    if (!first) {
        return '.';
    }
    ElementRects[kStripeMarks] = layout::Around(*first, kMarkBox);

    // Each mark found in the picture of the strip is blotted out with a green frame around its
    // centre, so that the next search finds the next one.
    if (strip.IsValid() || capture_.CaptureRegionImage(GameWindow, stripRect.left, stripRect.top,
                                                       stripRect.right, stripRect.bottom, strip)) {
        std::vector<Point> seen;
        while (const std::optional<Point> mark = FindStripeMarkIn(strip)) {
            // A frame that changed nothing would find the same place for ever.
            if (std::find(seen.begin(), seen.end(), *mark) != seen.end()) {
                break;
            }
            seen.push_back(*mark);
            model_.MarkPoints.push_back({stripRect.left + mark->x, stripRect.top + mark->y});
            Capture::DrawFrameOnImage(strip, mark->x - 1, mark->y - 1, mark->x + 1, mark->y + 1);
        }
    }
    return 'X';
}

std::optional<Point> GameScreen::FindFirstStripeMark(const Rect& searched, const Rect& stripRect,
                                                     CxImage& strip) {
    const Rect both{std::min(searched.left, stripRect.left), std::min(searched.top, stripRect.top),
                    std::max(searched.right, stripRect.right),
                    std::max(searched.bottom, stripRect.bottom)};
    const auto cut = [&](const CxImage& from, const Rect& part, CxImage& out) {
        return out.CopyRegion(
            from, std::int64_t{part.left} - both.left, std::int64_t{part.top} - both.top,
            std::int64_t{part.right} - part.left + 1, std::int64_t{part.bottom} - part.top + 1);
    };
    CxImage whole;
    CxImage searchedPicture;
    if (!capture_.CaptureRegionImage(GameWindow, both.left, both.top, both.right, both.bottom,
                                     whole) ||
        !cut(whole, searched, searchedPicture) || !cut(whole, stripRect, strip)) {
        strip = CxImage();
        return FindStripeMark(searched);
    }
    std::optional<Point> found = FindStripeMarkIn(searchedPicture);
    if (found) {
        // The centre lies inside the rectangle, so adding its corner stays in range.
        found->x += searched.left;
        found->y += searched.top;
    }
    return found;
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

std::optional<Point> GameScreen::FindStripeMarkIn(const CxImage& picture) {
    std::optional<Point> found =
        capture_.FindTemplateInImage(picture, layout::kRedStripeMark, kMarkTolerance);
    if (!found && BlueMarksWanted()) {
        found = capture_.FindTemplateInImage(picture, layout::kBlueStripeMark, kMarkTolerance);
    }
    return found;
}

} // namespace screen
