#include "screen/mask_search.h"

#include "screen/class_count_bound.h"
#include "screen/row_masks.h"

#include <bit>
#include <vector>

namespace screen::detail {

namespace {

// The 64 bits of a mask starting `shift` bits into words[0]. (words[1] << 1) << (63 - shift)
// is words[1] << (64 - shift), and 0 when shift is 0, without an oversized shift.
inline std::uint64_t BitsAt(const std::uint64_t* words, std::uint32_t shift) {
    return (words[0] >> shift) | ((words[1] << 1) << (63 - shift));
}

// Bit-sliced counters of differing pixels, 64 candidates wide. Each counter starts at
// 2^bits - (allowed + 1), so it carries out of its top bit exactly when its candidate has
// more than `allowed` differing pixels.
class DifferenceCounters {
public:
    explicit DifferenceCounters(std::uint64_t allowed) {
        bits_ = 1;
        while (bits_ < 64 && (std::uint64_t{1} << bits_) < allowed + 1) {
            ++bits_;
        }
        const std::uint64_t start = (bits_ == 64 ? 0 : (std::uint64_t{1} << bits_)) - (allowed + 1);
        for (std::uint32_t b = 0; b < bits_; ++b) {
            start_[b] = ((start >> b) & 1) ? ~std::uint64_t{0} : 0;
        }
    }

    void Reset() {
        for (std::uint32_t b = 0; b < bits_; ++b) {
            count_[b] = start_[b];
        }
    }

    // Adds one to the counters of the candidates in `differing`; returns those that went over.
    std::uint64_t Add(std::uint64_t differing) {
        std::uint64_t carry = differing;
        for (std::uint32_t b = 0; b < bits_ && carry != 0; ++b) {
            const std::uint64_t next = count_[b] & carry;
            count_[b] ^= carry;
            carry = next;
        }
        return carry;
    }

private:
    std::uint32_t bits_ = 1;
    std::uint64_t start_[64] = {};
    std::uint64_t count_[64] = {};
};

// The exact search: a candidate survives a template pixel when the image pixel under it lies
// in the pixel's class box. Masks are computed as the steps first need them, since most groups
// end within a few steps and touch few classes.
std::uint64_t ExactSurvivors(RowMasks& masks, const SearchPlan& plan, std::uint32_t top,
                             std::uint32_t group, std::uint64_t alive) {
    for (const PlannedPixel& pixel : plan.order) {
        const std::uint64_t* words =
            masks.Get(top + pixel.dy, pixel.colourClass) + group + pixel.dx / 64;
        alive &= BitsAt(words, pixel.dx % 64);
        if (alive == 0) {
            break;
        }
    }
    return alive;
}

// Where a counting step reads its mask, relative to the first mask of the candidate row.
struct CountingStep {
    std::size_t offset; // words
    std::uint32_t shift;
};

// The counting search: a candidate is out once more than the allowance of its pixels lie
// outside their class boxes. Every class of every row is needed here, so the masks of a
// candidate row's rows are computed before its groups and read by offset.
std::uint64_t CountingSurvivors(const std::uint64_t* rowMasks,
                                const std::vector<CountingStep>& steps,
                                DifferenceCounters& counters, std::uint32_t group,
                                std::uint64_t alive) {
    counters.Reset();
    for (const CountingStep& step : steps) {
        const std::uint64_t differing = ~BitsAt(rowMasks + step.offset + group, step.shift) & alive;
        if (differing != 0) {
            alive &= ~counters.Add(differing);
            if (alive == 0) {
                break;
            }
        }
    }
    return alive;
}

} // namespace

std::optional<platform::Point> MaskSearch(const CxImage& image, const CxImage& templ,
                                          const SearchPlan& plan) {
    const std::uint32_t candidatesPerRow = image.Width() - plan.width + 1;
    const std::uint32_t groups = (candidatesPerRow + 63) / 64;
    const std::uint64_t lastGroup = candidatesPerRow % 64 == 0
                                        ? ~std::uint64_t{0}
                                        : (std::uint64_t{1} << (candidatesPerRow % 64)) - 1;
    RowMasks masks(image, plan.classBoxes);
    DifferenceCounters counters(plan.allowed);
    ClassCountBound bound(plan, masks, image.Width());
    const bool counting = plan.allowed > 0;
    std::vector<CountingStep> countingSteps;
    if (counting) {
        const std::size_t classes = plan.classBoxes.size();
        for (const PlannedPixel& pixel : plan.order) {
            countingSteps.push_back(
                {(pixel.dy * classes + pixel.colourClass) * masks.WordsPerMask() + pixel.dx / 64,
                 pixel.dx % 64});
        }
    }

    std::uint32_t rowsReady = 0;
    for (std::uint32_t top = 0; top + plan.height <= image.Height(); ++top) {
        if (counting) {
            for (; rowsReady < top + plan.height; ++rowsReady) {
                masks.ComputeRow(rowsReady);
            }
        }
        if (bound.IsUseful()) {
            bound.MoveTo(top);
        }
        for (std::uint32_t group = 0; group < groups; ++group) {
            std::uint64_t alive = group + 1 == groups ? lastGroup : ~std::uint64_t{0};
            if (bound.IsUseful()) {
                alive &= bound.Candidates(group);
                if (alive == 0) {
                    continue;
                }
            }
            alive = counting ? CountingSurvivors(masks.RowData(top), countingSteps, counters,
                                                 group, alive)
                             : ExactSurvivors(masks, plan, top, group, alive);
            // A class box may hold colours that no member is within the tolerance of: confirm.
            for (; alive != 0; alive &= alive - 1) {
                const std::uint32_t left = group * 64 + std::countr_zero(alive);
                if (CandidateMatches(image, templ, left, top, plan.tolerance, plan.allowed)) {
                    return platform::Point{static_cast<std::int32_t>(left),
                                           static_cast<std::int32_t>(top)};
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace screen::detail
