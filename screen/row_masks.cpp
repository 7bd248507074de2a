#include "screen/row_masks.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen::detail {

namespace {

// Pixels per group that the mask loop handles at once; rows of 32-bit pixels are padded to it.
constexpr std::uint32_t kGroup = 16;

std::uint32_t Pack(const std::uint8_t channels[3]) {
    return std::uint32_t{channels[0]} | (std::uint32_t{channels[1]} << 8) |
           (std::uint32_t{channels[2]} << 16);
}

#if defined(__SSE2__)
// Four pixels from 12 bytes, as 32-bit blue | green << 8 | red << 16: move pixels 1, 2 and 3
// down to the bottom lane, gather the bottom lanes and clear the fourth byte. The 16-byte load
// reads at most 4 bytes past the 12, which the image keeps readable.
inline __m128i FourPixels(const std::uint8_t* bytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i p01 = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
    const __m128i p23 = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
    return _mm_and_si128(_mm_unpacklo_epi64(p01, p23), _mm_set1_epi32(0x00FFFFFF));
}

// A bit for each of the 16 pixels from `pixels` on, set when the pixel lies in the box lo..hi
// (packed as pixels).
inline std::uint32_t InBox(const std::uint32_t* pixels, __m128i lo, __m128i hi) {
    const __m128i zero = _mm_setzero_si128();
    const auto in = [&](int i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4 * i));
        return _mm_cmpeq_epi32(_mm_or_si128(_mm_subs_epu8(lo, v), _mm_subs_epu8(v, hi)), zero);
    };
    const __m128i a = _mm_packs_epi32(in(0), in(1));
    const __m128i b = _mm_packs_epi32(in(2), in(3));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
}
#endif

} // namespace

RowMasks::RowMasks(const CxImage& image, const std::vector<ColourBox>& boxes)
    : image_(image), boxes_(boxes), width_(image.Width()),
      classes_(static_cast<std::uint32_t>(boxes.size())),
      wordsPerMask_((image.Width() + 63) / 64 + 1),
      bits_(new std::uint64_t[std::size_t{image.Height()} * classes_ * wordsPerMask_]),
      ready_(std::size_t{image.Height()} * classes_, 0),
      pixels_(new std::uint32_t[std::size_t{image.Height()} *
                                ((image.Width() + kGroup - 1) / kGroup * kGroup)]),
      pixelsReady_(image.Height(), 0) {}

const std::uint32_t* RowMasks::PixelsOf(std::uint32_t y) {
    const std::uint32_t paddedWidth = (width_ + kGroup - 1) / kGroup * kGroup;
    std::uint32_t* out = pixels_.get() + std::size_t{y} * paddedWidth;
    if (!pixelsReady_[y]) {
        const std::uint8_t* row = image_.Row(y);
        std::uint32_t x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= width_; x += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                             FourPixels(row + 3 * std::size_t{x}));
        }
#endif
        for (; x < width_; ++x) {
            std::uint32_t value; // the row has spare bytes after its last pixel
            std::memcpy(&value, row + 3 * std::size_t{x}, sizeof value);
            out[x] = value & 0x00FFFFFFu;
        }
        for (std::uint32_t x = width_; x < paddedWidth; ++x) {
            out[x] = 0;
        }
        pixelsReady_[y] = 1;
    }
    return out;
}

void RowMasks::Compute(std::uint32_t y, std::uint32_t k) {
    const std::size_t slot = std::size_t{y} * classes_ + k;
    std::uint64_t* words = bits_.get() + slot * wordsPerMask_;
    std::memset(words, 0, wordsPerMask_ * sizeof(std::uint64_t));
    const std::uint32_t* pixels = PixelsOf(y);
    const ColourBox& box = boxes_[k];
    const std::uint32_t lo = Pack(box.lo);
    const std::uint32_t hi = Pack(box.hi);
#if defined(__SSE2__)
    const __m128i vlo = _mm_set1_epi32(static_cast<int>(lo));
    const __m128i vhi = _mm_set1_epi32(static_cast<int>(hi));
    for (std::uint32_t x = 0; x < width_; x += kGroup) {
        words[x / 64] |= std::uint64_t{InBox(pixels + x, vlo, vhi)} << (x % 64);
    }
#else
    for (std::uint32_t x = 0; x < width_; ++x) {
        const std::uint32_t p = pixels[x];
        bool in = true;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t v = (p >> (8 * c)) & 0xFF;
            in = in && v >= ((lo >> (8 * c)) & 0xFF) && v <= ((hi >> (8 * c)) & 0xFF);
        }
        words[x / 64] |= std::uint64_t{in} << (x % 64);
    }
#endif
    // Padding pixels past the row's end may have landed in the box.
    if (width_ % 64 != 0) {
        words[width_ / 64] &= (std::uint64_t{1} << (width_ % 64)) - 1;
    }
    ready_[slot] = 1;
}

void RowMasks::ComputeRow(std::uint32_t y) {
    const std::size_t first = std::size_t{y} * classes_;
    bool anyReady = false;
    for (std::uint32_t k = 0; k < classes_; ++k) {
        anyReady = anyReady || ready_[first + k] != 0;
    }
#if defined(__SSE2__)
    if (!anyReady) {
        ComputeEveryClass(y);
        return;
    }
#endif
    for (std::uint32_t k = 0; k < classes_; ++k) {
        Get(y, k);
    }
}

#if defined(__SSE2__)
void RowMasks::ComputeEveryClass(std::uint32_t y) {
    std::uint64_t* words = bits_.get() + std::size_t{y} * classes_ * wordsPerMask_;
    std::vector<std::uint32_t> lo(classes_);
    std::vector<std::uint32_t> hi(classes_);
    for (std::uint32_t k = 0; k < classes_; ++k) {
        lo[k] = Pack(boxes_[k].lo);
        hi[k] = Pack(boxes_[k].hi);
    }
    // 64 pixels at a time are converted into a block that stays in the first-level cache, and
    // each class's word of them is written once.
    const std::uint8_t* row = image_.Row(y);
    alignas(16) std::uint32_t block[64];
    for (std::uint32_t word = 0; word + 1 < wordsPerMask_; ++word) {
        const std::uint32_t x0 = word * 64;
        const std::uint32_t count = std::min<std::uint32_t>(64, width_ - x0);
        std::uint32_t i = 0;
        for (; i + 4 <= count; i += 4) {
            _mm_store_si128(reinterpret_cast<__m128i*>(block + i),
                            FourPixels(row + 3 * (std::size_t{x0} + i)));
        }
        for (; i < count; ++i) {
            std::uint32_t value; // the row has spare bytes after its last pixel
            std::memcpy(&value, row + 3 * (std::size_t{x0} + i), sizeof value);
            block[i] = value & 0x00FFFFFFu;
        }
        // Padding pixels past the row's end may land in a box: the mask drops them.
        const std::uint64_t inRow =
            count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        const std::uint32_t groups = (count + kGroup - 1) / kGroup;
        for (std::uint32_t k = 0; k < classes_; ++k) {
            const __m128i vlo = _mm_set1_epi32(static_cast<int>(lo[k]));
            const __m128i vhi = _mm_set1_epi32(static_cast<int>(hi[k]));
            std::uint64_t bits = 0;
            for (std::uint32_t g = 0; g < groups; ++g) {
                bits |= std::uint64_t{InBox(block + g * kGroup, vlo, vhi)} << (g * kGroup);
            }
            words[std::size_t{k} * wordsPerMask_ + word] = bits & inRow;
        }
    }
    for (std::uint32_t k = 0; k < classes_; ++k) {
        words[std::size_t{k} * wordsPerMask_ + wordsPerMask_ - 1] = 0;
        ready_[std::size_t{y} * classes_ + k] = 1;
    }
}
#endif

} // namespace screen::detail
