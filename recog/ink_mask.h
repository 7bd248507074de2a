#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace recog {

// A rectangle of colour words (0x00BBGGRR, the top byte ignored) inside a larger picture: row y
// starts `stride` words after row y - 1.
struct ColourView {
    const std::uint32_t* pixels = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t stride = 0;
};

// Which pixels of a picture lie within the colour key of an ink: red, green and blue each within
// `tolerance` of the ink's, both ends included (none for a negative tolerance). One bit a pixel,
// rows of 64-bit words with column x in bit x % 64 of word x / 64, so that a glyph's rows can be
// compared a word at a time. The storage is kept from one picture to the next.
class InkMask {
public:
    void Build(const ColourView& view, platform::Colour ink, std::int32_t tolerance);
    // From a 24-bit picture; an image of another depth gives an empty mask.
    void Build(const screen::CxImage& image, platform::Colour ink, std::int32_t tolerance);

    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }

    bool IsInk(std::uint32_t x, std::uint32_t y) const {
        return ((Row(y)[x / 64] >> (x % 64)) & 1) != 0;
    }
    // Whether row y holds ink in any of the columns [left, right].
    bool RowHasInk(std::uint32_t y, std::uint32_t left, std::uint32_t right) const;
    // The bits of row y from column `left` on, `count` (at most 64) of them, in the low bits.
    std::uint64_t RowBits(std::uint32_t y, std::uint32_t left, std::uint32_t count) const;
    // For each column, 1 when any of its pixels is ink.
    void InkColumns(std::vector<std::uint8_t>& columns) const;

private:
    void Resize(std::uint32_t width, std::uint32_t height);
    const std::uint64_t* Row(std::uint32_t y) const { return words_.data() + y * wordsPerRow_; }
    std::uint64_t* Row(std::uint32_t y) { return words_.data() + y * wordsPerRow_; }

    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::size_t wordsPerRow_ = 0;
    std::vector<std::uint64_t> words_;
};

} // namespace recog
