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

    // Adds to each candidate's counter a number from 0 to 15 given bit by bit, `sum[i]` holding
    // bit i of every candidate's number; returns the candidates that went over. A counter is
    // below 2^bits and the number below 16, so a counter of four bits or more carries out of
    // its top bit at most once, and one of fewer bits goes over also when the number has a bit
    // above its top.
    std::uint64_t AddSum(const std::uint64_t (&sum)[4]) {
        std::uint64_t carry = 0;
        std::uint32_t b = 0;
        for (; b < bits_ && b < 4; ++b) {
            const std::uint64_t half = count_[b] ^ sum[b];
            const std::uint64_t next = (count_[b] & sum[b]) | (half & carry);
            count_[b] = half ^ carry;
            carry = next;
        }
        for (std::uint32_t high = b; high < 4; ++high) {
            carry |= sum[high];
        }
        for (; b < bits_ && carry != 0; ++b) {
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
    const std::uint64_t* masks = rowMasks + group;
    auto differing = [&](const CountingStep& step) {
        return ~BitsAt(masks + step.offset, step.shift) & alive;
    };
    // Eight steps at a time are summed per candidate with carry-save adders and added to the
    // counters at once: far fewer dependent counter updates than one per step. A candidate that
    // goes over within the eight is only ruled out at their end, which changes no answer.
    const std::size_t blocks = steps.size() / 8;
    const CountingStep* step = steps.data();
    for (std::size_t block = 0; block < blocks; ++block, step += 8) {
        const auto fullAdd = [](std::uint64_t a, std::uint64_t b, std::uint64_t c,
                                std::uint64_t& carry) {
            const std::uint64_t half = a ^ b;
            carry = (a & b) | (half & c);
            return half ^ c;
        };
        std::uint64_t c0, c1, c2, f0;
        const std::uint64_t s0 =
            fullAdd(differing(step[0]), differing(step[1]), differing(step[2]), c0);
        const std::uint64_t s1 =
            fullAdd(differing(step[3]), differing(step[4]), differing(step[5]), c1);
        const std::uint64_t s2 = fullAdd(s0, s1, differing(step[6]), c2);
        const std::uint64_t last = differing(step[7]);
        const std::uint64_t c3 = s2 & last;
        const std::uint64_t t0 = fullAdd(c0, c1, c2, f0);
        const std::uint64_t f1 = t0 & c3;
        const std::uint64_t sum[4] = {s2 ^ last, t0 ^ c3, f0 ^ f1, f0 & f1};
        alive &= ~counters.AddSum(sum);
        if (alive == 0) {
            return 0;
        }
    }
    for (const CountingStep* end = steps.data() + steps.size(); step != end; ++step) {
        const std::uint64_t one = differing(*step);
        if (one != 0) {
            alive &= ~counters.Add(one);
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
            alive = counting ? CountingSurvivors(masks.RowData(top), countingSteps, counters, group,
                                                 alive)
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
