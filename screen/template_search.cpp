#include "screen/template_search.h"

#include "screen/mask_search.h"
#include "screen/search_plan.h"

#include <cmath>

namespace screen {

namespace {

using platform::Point;

// Below this many pixel comparisons for a full scan, planning costs more than it saves.
constexpr std::uint64_t kSmallSearch = 1u << 14;

Point CentreOf(const CxImage& templ, Point topLeft) {
    return {topLeft.x + static_cast<std::int32_t>(templ.Width() / 2),
            topLeft.y + static_cast<std::int32_t>(templ.Height() / 2)};
}

// The slow path for palettised pictures: pixel reads and exact colours.
std::optional<Point> PalettisedSearch(const CxImage& image, const CxImage& templ) {
    for (std::uint32_t top = 0; top + templ.Height() <= image.Height(); ++top) {
        for (std::uint32_t left = 0; left + templ.Width() <= image.Width(); ++left) {
            bool matches = true;
            for (std::uint32_t dy = 0; matches && dy < templ.Height(); ++dy) {
                for (std::uint32_t dx = 0; dx < templ.Width(); ++dx) {
                    if (templ.GetPixelColour(dx, dy) != image.GetPixelColour(left + dx, top + dy)) {
                        matches = false;
                        break;
                    }
                }
            }
            if (matches) {
                return Point{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top)};
            }
        }
    }
    return std::nullopt;
}

// The first candidate with at most `allowed` differing pixels; its top-left corner. The
// template's colour classes come from `kept` when given.
std::optional<Point> Search(const CxImage& image, const CxImage& templ, std::int32_t tolerance,
                            std::int64_t allowed, SearchTemplate* kept) {
    const std::uint64_t area = std::uint64_t{templ.Width()} * templ.Height();
    const std::uint64_t candidates =
        std::uint64_t{image.Width() - templ.Width() + 1} * (image.Height() - templ.Height() + 1);
    // A negative tolerance matches no pixel, one of 255 or more every pixel: either way every
    // candidate fares alike, and the first decides.
    const bool allDiffer = tolerance < 0;
    const bool allMatch = tolerance >= 255;
    if (allowed < 0) {
        return std::nullopt;
    }
    if (allMatch || static_cast<std::uint64_t>(allowed) >= area) {
        return Point{0, 0};
    }
    if (allDiffer) {
        return std::nullopt; // area > allowed
    }
    const auto limit = static_cast<std::uint64_t>(allowed);
    if (candidates * area <= kSmallSearch) {
        for (std::uint32_t top = 0; top + templ.Height() <= image.Height(); ++top) {
            for (std::uint32_t left = 0; left + templ.Width() <= image.Width(); ++left) {
                if (detail::CandidateMatches(image, templ, left, top, tolerance, limit)) {
                    return Point{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top)};
                }
            }
        }
        return std::nullopt;
    }
    if (kept != nullptr) {
        return detail::MaskSearch(image, templ, kept->PlanFor(image, tolerance, limit));
    }
    return detail::MaskSearch(image, templ,
                              detail::MakeSearchPlan(image, templ,
                                                     detail::ClassifyTemplate(templ, tolerance),
                                                     tolerance, limit));
}

std::optional<Point> Match(const CxImage& image, const CxImage& templ, std::int32_t tolerance,
                           std::int64_t allowed, SearchTemplate* kept = nullptr) {
    if (!image.IsValid() || !templ.IsValid() || templ.Width() > image.Width() ||
        templ.Height() > image.Height()) {
        return std::nullopt;
    }
    const std::optional<Point> topLeft = image.IsPalettised() || templ.IsPalettised()
                                             ? PalettisedSearch(image, templ)
                                             : Search(image, templ, tolerance, allowed, kept);
    if (!topLeft) {
        return std::nullopt;
    }
    return CentreOf(templ, *topLeft);
}

} // namespace

const detail::TemplateClasses& SearchTemplate::ClassesAt(std::int32_t tolerance) {
    auto kept = classes_.find(tolerance);
    if (kept == classes_.end()) {
        kept = classes_.emplace(tolerance, detail::ClassifyTemplate(image_, tolerance)).first;
    }
    return kept->second;
}

const detail::SearchPlan& SearchTemplate::PlanFor(const CxImage& image, std::int32_t tolerance,
                                                  std::uint64_t allowed) {
    std::vector<std::uint32_t> samples = detail::SamplePixels(image);
    for (const KeptPlan& kept : plans_) {
        if (kept.tolerance == tolerance && kept.allowed == allowed && kept.samples == samples) {
            return kept.plan;
        }
    }
    KeptPlan made{tolerance, allowed, std::move(samples), {}};
    made.plan =
        detail::MakeSearchPlan(made.samples, image_, ClassesAt(tolerance), tolerance, allowed);
    if (plans_.size() < kKeptPlans) {
        plans_.reserve(kKeptPlans);
        plans_.push_back(std::move(made));
        return plans_.back().plan;
    }
    KeptPlan& replaced = plans_[nextPlan_];
    nextPlan_ = (nextPlan_ + 1) % kKeptPlans;
    replaced = std::move(made);
    return replaced.plan;
}

std::int64_t AllowedDifferences(std::uint32_t width, std::uint32_t height, double percent) {
    const double area = static_cast<double>(width) * height;
    const double value = percent / 100.0 * area;
    if (std::isnan(value)) {
        return -1;
    }
    // Beyond these bounds the answer is plain, and converting would overflow.
    if (value >= 1e18) {
        return static_cast<std::int64_t>(area);
    }
    if (value <= -1e18) {
        return -1;
    }
    return static_cast<std::int64_t>(static_cast<float>(value));
}

std::optional<platform::Point> MatchTemplate(const CxImage& image, const CxImage& templ,
                                             std::int32_t tolerance) {
    return Match(image, templ, tolerance, 0);
}

std::optional<platform::Point> MatchTemplateCounting(const CxImage& image, const CxImage& templ,
                                                     std::int32_t tolerance, double percent) {
    return Match(image, templ, tolerance,
                 AllowedDifferences(templ.Width(), templ.Height(), percent));
}

std::optional<platform::Point> MatchTemplate(const CxImage& image, SearchTemplate& templ,
                                             std::int32_t tolerance) {
    return Match(image, templ.Image(), tolerance, 0, &templ);
}

std::optional<platform::Point> MatchTemplateCounting(const CxImage& image, SearchTemplate& templ,
                                                     std::int32_t tolerance, double percent) {
    const CxImage& picture = templ.Image();
    return Match(image, picture, tolerance,
                 AllowedDifferences(picture.Width(), picture.Height(), percent), &templ);
}

} // namespace screen
