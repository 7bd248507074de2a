#include "screen/class_count_bound.h"

#include <algorithm>
#include <numeric>

namespace screen::detail {

namespace {

// Classes the bound counts at most: each costs a mask of every image row.
constexpr std::size_t kMaxBoundClasses = 4;

// The top bit of a 16-bit lane, and of each of the four lanes of a word.
constexpr std::uint64_t kLaneTop = 0x8000;
constexpr std::uint64_t kLaneTops = 0x8000800080008000ull;

// The value in each of the four 16-bit lanes of a word.
constexpr std::uint64_t InEveryLane(std::uint64_t value) {
    return value * 0x0001000100010001ull;
}

// 0xFFFF in each lane whose top bit is set, 0 in the others.
constexpr std::uint64_t WhereTopSet(std::uint64_t word) {
    return ((word & kLaneTops) >> 15) * 0xFFFF;
}

// The number of set bits in each 16-bit lane of the word, in that lane.
std::uint64_t LanePopCounts(std::uint64_t w) {
    w -= (w >> 1) & 0x5555555555555555ull;
    w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return (w + (w >> 8)) & 0x00FF00FF00FF00FFull;
}

// Four consecutive 16-bit lanes starting at lane `start` of a run of words.
std::uint64_t LanesFrom(const std::uint64_t* words, std::uint32_t start) {
    const std::uint32_t shift = 16 * (start % 4);
    const std::uint64_t* w = words + start / 4;
    return shift == 0 ? w[0] : (w[0] >> shift) | (w[1] << (64 - shift));
}

} // namespace

ClassCountBound::ClassCountBound(const SearchPlan& plan, RowMasks& masks, std::uint32_t imageWidth)
    : masks_(masks), templateHeight_(plan.height), allowed_(plan.allowed),
      wordsPerRow_((imageWidth + 63) / 64), spanChunks_((plan.width + 14) / 16 + 1),
      wordsPerClass_(wordsPerRow_ + spanChunks_ / 4 + 2) {
    // The sums of spanChunks_ lanes, the class sizes and the allowance must stay below the top
    // bit of a 16-bit lane, which the lane arithmetic of Candidates borrows from.
    if (std::uint64_t{16} * templateHeight_ * spanChunks_ >= kLaneTop ||
        std::uint64_t{plan.width} * plan.height >= kLaneTop || allowed_ >= kLaneTop) {
        return;
    }
    std::vector<std::uint32_t> bySize(plan.classSizes.size());
    std::iota(bySize.begin(), bySize.end(), 0u);
    std::stable_sort(bySize.begin(), bySize.end(), [&](std::uint32_t a, std::uint32_t b) {
        return plan.classSizes[a] > plan.classSizes[b];
    });
    bySize.resize(std::min(bySize.size(), kMaxBoundClasses));
    // Worth its cost only if, with the image's colours spread as the sample found them, the
    // deficit over the columns of 16 candidates would exceed the allowance.
    const double coveredPixels = 16.0 * spanChunks_ * templateHeight_;
    double expectedDeficit = 0;
    for (std::uint32_t k : bySize) {
        expectedDeficit += std::max(0.0, plan.classSizes[k] - plan.classShares[k] * coveredPixels);
    }
    if (allowed_ == 0 || expectedDeficit <= static_cast<double>(allowed_)) {
        return;
    }
    allowedLanes_ = InEveryLane(allowed_);
    classes_ = bySize;
    for (std::uint32_t k : classes_) {
        classSizeLanes_.push_back(InEveryLane(plan.classSizes[k]));
    }
    chunkCounts_.assign(classes_.size() * wordsPerClass_, 0);
    rowCounts_.assign(std::size_t{templateHeight_} * classes_.size() * wordsPerRow_, 0);
}

void ClassCountBound::AddRow(std::uint32_t y) {
    std::uint64_t* kept =
        rowCounts_.data() + std::size_t{y % templateHeight_} * classes_.size() * wordsPerRow_;
    for (std::size_t c = 0; c < classes_.size(); ++c, kept += wordsPerRow_) {
        const std::uint64_t* words = masks_.Get(y, classes_[c]);
        std::uint64_t* counts = chunkCounts_.data() + c * wordsPerClass_;
        for (std::uint32_t q = 0; q < wordsPerRow_; ++q) {
            kept[q] = LanePopCounts(words[q]);
            counts[q] += kept[q];
        }
    }
}

void ClassCountBound::RemoveRow(std::uint32_t y) {
    const std::uint64_t* kept =
        rowCounts_.data() + std::size_t{y % templateHeight_} * classes_.size() * wordsPerRow_;
    for (std::size_t c = 0; c < classes_.size(); ++c, kept += wordsPerRow_) {
        std::uint64_t* counts = chunkCounts_.data() + c * wordsPerClass_;
        for (std::uint32_t q = 0; q < wordsPerRow_; ++q) {
            // Lanes never go below 0: a row is only taken out after it was put in.
            counts[q] -= kept[q];
        }
    }
}

void ClassCountBound::MoveTo(std::uint32_t top) {
    // Out first: the row going out and the row coming in share their slot of kept counts.
    while (rowsFrom_ < top) {
        RemoveRow(rowsFrom_++);
    }
    while (rowsIn_ < top + templateHeight_) {
        AddRow(rowsIn_++);
    }
}

std::uint64_t ClassCountBound::Candidates(std::uint32_t group) const {
    // Lane i of each word stands for the 16 candidates of block 4 group + i. Every value stays
    // below a lane's top bit, so a lane's subtraction borrows from its own top bit only.
    std::uint64_t deficit = 0;
    for (std::size_t c = 0; c < classes_.size(); ++c) {
        const std::uint64_t* counts = chunkCounts_.data() + c * wordsPerClass_;
        std::uint64_t inBox = 0;
        for (std::uint32_t i = 0; i < spanChunks_; ++i) {
            inBox += LanesFrom(counts, 4 * group + i);
        }
        // The class's size less the pixels in its box, where that is positive.
        const std::uint64_t difference = (classSizeLanes_[c] | kLaneTops) - inBox;
        deficit += (difference & ~kLaneTops) & WhereTopSet(difference);
    }
    return WhereTopSet((allowedLanes_ | kLaneTops) - deficit);
}

} // namespace screen::detail
