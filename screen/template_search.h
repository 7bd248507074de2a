#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"
#include "screen/search_plan.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace screen {

// Searches the image for the template. Candidate positions are taken row by row from the top,
// each row from the left; the first candidate whose every pixel matches wins. A pixel matches
// when its blue, green and red each differ from the template's by at most `tolerance`. Returns
// the match's centre, (left + w / 2, top + h / 2), relative to the image; nothing when the
// template is larger than the image, either picture is empty, or nothing matches.
//
// When either picture is palettised the comparison is exact and the tolerance is ignored.
std::optional<platform::Point> MatchTemplate(const CxImage& image, const CxImage& templ,
                                             std::int32_t tolerance);

// The same search, where a candidate matches with up to AllowedDifferences(w, h, percent)
// pixels that do not. When either picture is palettised no pixel may differ.
std::optional<platform::Point> MatchTemplateCounting(const CxImage& image, const CxImage& templ,
                                                     std::int32_t tolerance, double percent);

// A template picture with what the search works out from the picture alone, kept for the
// searches that use the same template again. Searching with it gives the same answers as
// searching with the picture.
class SearchTemplate {
public:
    SearchTemplate() = default;
    explicit SearchTemplate(CxImage image) : image_(std::move(image)) {}

    const CxImage& Image() const { return image_; }
    // The template's colour classes at that tolerance, worked out on first use.
    const detail::TemplateClasses& ClassesAt(std::int32_t tolerance);
    // The plan for a search in `image` (24-bit, the template fits) at that tolerance and
    // allowance. The screen changes little from one reading to the next, so one of the last
    // few plans is used again when the image's sampled pixels are those it was made from.
    const detail::SearchPlan& PlanFor(const CxImage& image, std::int32_t tolerance,
                                      std::uint64_t allowed);

private:
    struct KeptPlan {
        std::int32_t tolerance = 0;
        std::uint64_t allowed = 0;
        std::vector<std::uint32_t> samples;
        detail::SearchPlan plan;
    };
    // A template is searched in a few regions of each reading.
    static constexpr std::size_t kKeptPlans = 4;

    CxImage image_;
    std::map<std::int32_t, detail::TemplateClasses> classes_;
    std::vector<KeptPlan> plans_;
    std::size_t nextPlan_ = 0; // the kept plan that a new one replaces
};

std::optional<platform::Point> MatchTemplate(const CxImage& image, SearchTemplate& templ,
                                             std::int32_t tolerance);
std::optional<platform::Point> MatchTemplateCounting(const CxImage& image, SearchTemplate& templ,
                                                     std::int32_t tolerance, double percent);

// The number of differing pixels that the counting search allows a w x h template: percent / 100
// x (w x h) in double precision, rounded to single precision and truncated towards zero (15 % of
// 23 x 23 allows 79). Negative allowances (below -1) let nothing match, as does a percent that is
// not a number; very large ones let every candidate match.
std::int64_t AllowedDifferences(std::uint32_t width, std::uint32_t height, double percent);

} // namespace screen
