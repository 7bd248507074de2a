#pragma once

#include "screen/image/cx_image.h"
#include "screen/search_plan.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace screen::detail {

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
            Compute(y, k);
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
    void Compute(std::uint32_t y, std::uint32_t k);
    // Every class of row y at once, straight from the image's row.
    void ComputeEveryClass(std::uint32_t y);
    const std::uint32_t* PixelsOf(std::uint32_t y);

    const CxImage& image_;
    std::vector<ColourBox> boxes_;
    std::uint32_t width_;
    std::uint32_t classes_;
    std::uint32_t wordsPerMask_;
    std::unique_ptr<std::uint64_t[]> bits_;
    std::vector<std::uint8_t> ready_;
    std::unique_ptr<std::uint32_t[]> pixels_; // rows as 32-bit blue | green << 8 | red << 16
    std::vector<std::uint8_t> pixelsReady_;
};

} // namespace screen::detail
