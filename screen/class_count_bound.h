#pragma once

#include "screen/row_masks.h"
#include "screen/search_plan.h"

#include <cstdint>
#include <vector>

namespace screen::detail {

// Rules out candidates 16 at a time by counting colours. A template pixel of class k can only
// match an image pixel inside the class's box, so a candidate under which the template's n_k
// pixels of class k meet only m_k pixels in that box differs in at least n_k - m_k of them.
// Summed over the template's largest classes, counted over the columns that 16 neighbouring
// candidates cover together, a total above the allowance rules out all 16. The counts are
// kept per 16 columns and follow the candidate row down the image, one row in and one out.
class ClassCountBound {
public:
    ClassCountBound(const SearchPlan& plan, RowMasks& masks, std::uint32_t imageWidth);

    // Whether counting is worth its cost: only for a search that allows differing pixels (the
    // exact search leaves a group of 64 on its first few pixels anyway), and only when the
    // sampled colours of the image suggest that the bound will rule candidates out.
    bool IsUseful() const { return !classes_.empty(); }

    // Counts for candidates in row `top`. Rows must be visited from 0 downwards, one by one.
    void MoveTo(std::uint32_t top);

    // The candidates of group g (left = 64 g .. 64 g + 63) in the current row that the counts
    // do not rule out, one bit each.
    std::uint64_t Candidates(std::uint32_t group) const;

private:
    void AddRow(std::uint32_t y);
    void RemoveRow(std::uint32_t y);

    RowMasks& masks_;
    std::uint32_t templateHeight_;
    std::uint64_t allowed_;
    std::uint32_t wordsPerRow_;
    std::uint32_t spanChunks_;    // 16-column chunks that 16 neighbouring candidates cover
    std::uint32_t wordsPerClass_; // wordsPerRow_ and spare zero words for reading past the end
    std::vector<std::uint32_t> classes_;
    std::vector<std::uint64_t> classSizeLanes_; // each class's size in four 16-bit lanes
    std::uint64_t allowedLanes_ = 0;            // the allowance in four 16-bit lanes
    // Per class and 64-column word, four 16-bit lanes: the pixels in the box among 16 columns
    // of the rows counted.
    std::vector<std::uint64_t> chunkCounts_;
    // The same counts for each single row counted, kept to take the row out again; row y in
    // slot y % templateHeight_.
    std::vector<std::uint64_t> rowCounts_;
    std::uint32_t rowsIn_ = 0; // the rows counted are [rowsFrom_, rowsIn_)
    std::uint32_t rowsFrom_ = 0;
};

} // namespace screen::detail
