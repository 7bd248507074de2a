#pragma once

#include "screen/image/cx_image.h"
#include "screen/search_plan.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace screen::detail {

// A colour box's bounds repeated over 16 pixels' bytes (blue, green, red, blue, ...).
struct BoxBytes {
    alignas(16) std::uint8_t lo[48];
    alignas(16) std::uint8_t hi[48];
};

// For each image row and colour class, a bit per pixel: set when the pixel lies in the class's
// box. Computed on first use, as the search usually needs only a few classes of each row.
class RowMasks {
public:
    RowMasks(const CxImage& image, const std::vector<ColourBox>& boxes);

    // 64-bit words of row y (from the top) for class k, bit x % 64 of word x / 64 standing for
    // pixel x, followed by one spare word of zeros.
    const std::uint64_t* Get(std::uint32_t y, std::uint32_t k) {
        const std::size_t slot = std::size_t{y} * classes_ + k;
        if (!ready_[slot]) {
            Compute(y, k, k + 1);
        }
        return bits_.get() + slot * wordsPerMask_;
    }

    // Computes the masks of every class for row y, if not done yet.
    void ComputeRow(std::uint32_t y);

    // The masks of row y, class after class, WordsPerMask() words each; only valid once
    // ComputeRow(y) has run.
    const std::uint64_t* RowData(std::uint32_t y) const {
        return bits_.get() + std::size_t{y} * classes_ * wordsPerMask_;
    }

    std::uint32_t WordsPerMask() const { return wordsPerMask_; }

private:
    // The masks of classes firstClass .. endClass - 1 for row y, straight from the image's row.
    void Compute(std::uint32_t y, std::uint32_t firstClass, std::uint32_t endClass);
    // The mask of class k alone for row y into `words`, from the row's bytes as they lie.
    void ComputeOneClass(std::uint32_t y, std::uint32_t k, std::uint64_t* words);

    const CxImage& image_;
    std::vector<ColourBox> boxes_;
    std::uint32_t width_;
    std::uint32_t classes_;
    std::uint32_t wordsPerMask_;
    std::unique_ptr<std::uint64_t[]> bits_;
    std::vector<std::uint8_t> ready_;
    std::vector<BoxBytes> boxBytes_;
};

} // namespace screen::detail
