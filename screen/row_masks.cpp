#include "screen/row_masks.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen::detail {

namespace {

// Pixels that the mask loop tests at once.
constexpr std::uint32_t kGroup = 16;
// Pixels of one mask word.
constexpr std::uint32_t kWordPixels = 64;

std::uint32_t Pack(const std::uint8_t channels[3]) {
    return std::uint32_t{channels[0]} | (std::uint32_t{channels[1]} << 8) |
           (std::uint32_t{channels[2]} << 16);
}

// `count` pixels (at most one word's) of a row from `bytes` on, as 32-bit blue | green << 8 |
// red << 16, into `out`, followed by zeros up to a whole group.
void ConvertPixels(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t* out) {
    std::uint32_t i = 0;
#if defined(__SSE2__)
    // Four pixels from 12 bytes: move pixels 1, 2 and 3 down to the bottom lane, gather the
    // bottom lanes and clear the fourth byte. The 16-byte load reads at most 4 bytes past the
    // 12, which the image keeps readable.
    const __m128i low24 = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 3 * i));
        const __m128i p01 = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
        const __m128i p23 = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_and_si128(_mm_unpacklo_epi64(p01, p23), low24));
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t value; // the row has spare bytes after its last pixel
        std::memcpy(&value, bytes + 3 * std::size_t{i}, sizeof value);
        out[i] = value & 0x00FFFFFFu;
    }
    for (; i % kGroup != 0; ++i) {
        out[i] = 0;
    }
}

// A bit for each of the kGroup pixels from `pixels` on, set when the pixel lies in the box
// lo..hi (packed as pixels).
std::uint32_t InBox(const std::uint32_t* pixels, std::uint32_t lo, std::uint32_t hi) {
#if defined(__SSE2__)
    const __m128i vlo = _mm_set1_epi32(static_cast<int>(lo));
    const __m128i vhi = _mm_set1_epi32(static_cast<int>(hi));
    const __m128i zero = _mm_setzero_si128();
    const auto in = [&](int i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4 * i));
        return _mm_cmpeq_epi32(_mm_or_si128(_mm_subs_epu8(vlo, v), _mm_subs_epu8(v, vhi)), zero);
    };
    const __m128i a = _mm_packs_epi32(in(0), in(1));
    const __m128i b = _mm_packs_epi32(in(2), in(3));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
#else
    std::uint32_t bits = 0;
    for (std::uint32_t i = 0; i < kGroup; ++i) {
        bool in = true;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t v = (pixels[i] >> (8 * c)) & 0xFF;
            in = in && v >= ((lo >> (8 * c)) & 0xFF) && v <= ((hi >> (8 * c)) & 0xFF);
        }
        bits |= std::uint32_t{in} << i;
    }
    return bits;
#endif
}

#if defined(__SSE2__)
// Bits 0, 3, 6, ..., 45 of `bits`, gathered into bits 0 to 15.
std::uint32_t EveryThirdBit(std::uint64_t bits) {
    bits &= 0x0000249249249249ull;
    bits = (bits ^ (bits >> 2)) & 0x10c30c30c30c30c3ull;
    bits = (bits ^ (bits >> 4)) & 0x100f00f00f00f00full;
    bits = (bits ^ (bits >> 8)) & 0x001f0000ff0000ffull;
    bits = (bits ^ (bits >> 16)) & 0x001f00000000ffffull;
    bits = (bits ^ (bits >> 32)) & 0x00000000001fffffull;
    return static_cast<std::uint32_t>(bits);
}

// One class's box tested on a row's bytes as they lie, 16 pixels (48 bytes) at a time: each
// byte against its channel's bounds, and a pixel is in when its three bytes are. Without the
// conversion to 32-bit pixels, one class costs about what one pass over the row's bytes does.
std::uint32_t TestBytes(const BoxBytes& box, const std::uint8_t* bytes) {
    const __m128i zero = _mm_setzero_si128();
    std::uint64_t inBytes = 0;
    for (int i = 0; i < 3; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
        const __m128i lo = _mm_load_si128(reinterpret_cast<const __m128i*>(box.lo + 16 * i));
        const __m128i hi = _mm_load_si128(reinterpret_cast<const __m128i*>(box.hi + 16 * i));
        const __m128i outside = _mm_or_si128(_mm_subs_epu8(lo, v), _mm_subs_epu8(v, hi));
        inBytes |= std::uint64_t{static_cast<std::uint32_t>(
                       _mm_movemask_epi8(_mm_cmpeq_epi8(outside, zero)))}
                   << (16 * i);
    }
    return EveryThirdBit(inBytes & (inBytes >> 1) & (inBytes >> 2));
}
#endif

} // namespace

RowMasks::RowMasks(const CxImage& image, const std::vector<ColourBox>& boxes)
    : image_(image), boxes_(boxes), width_(image.Width()),
      classes_(static_cast<std::uint32_t>(boxes.size())),
      wordsPerMask_((image.Width() + 63) / 64 + 1),
      bits_(new std::uint64_t[std::size_t{image.Height()} * classes_ * wordsPerMask_]),
      ready_(std::size_t{image.Height()} * classes_, 0), boxBytes_(boxes.size()) {
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        for (int i = 0; i < 48; ++i) {
            boxBytes_[k].lo[i] = boxes[k].lo[i % 3];
            boxBytes_[k].hi[i] = boxes[k].hi[i % 3];
        }
    }
}

void RowMasks::ComputeRow(std::uint32_t y) {
    const std::size_t first = std::size_t{y} * classes_;
    bool anyReady = false;
    for (std::uint32_t k = 0; k < classes_; ++k) {
        anyReady = anyReady || ready_[first + k] != 0;
    }
    if (!anyReady) {
        Compute(y, 0, classes_);
        return;
    }
    for (std::uint32_t k = 0; k < classes_; ++k) {
        Get(y, k);
    }
}

void RowMasks::Compute(std::uint32_t y, std::uint32_t firstClass, std::uint32_t endClass) {
    std::uint64_t* words = bits_.get() + std::size_t{y} * classes_ * wordsPerMask_;
#if defined(__SSE2__)
    if (endClass - firstClass == 1) {
        ComputeOneClass(y, firstClass, words + std::size_t{firstClass} * wordsPerMask_);
        return;
    }
#endif
    // 64 pixels at a time are converted into a block that stays in the first-level cache, once
    // for all the classes asked for, and each class's word of them is written once.
    const std::uint8_t* row = image_.Row(y);
    alignas(16) std::uint32_t block[kWordPixels];
    for (std::uint32_t word = 0; word + 1 < wordsPerMask_; ++word) {
        const std::uint32_t x = word * kWordPixels;
        const std::uint32_t count = std::min(kWordPixels, width_ - x);
        ConvertPixels(row + 3 * std::size_t{x}, count, block);
        // Padding pixels past the row's end may land in a box: the mask drops them.
        const std::uint64_t inRow =
            count == kWordPixels ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        for (std::uint32_t k = firstClass; k < endClass; ++k) {
            const std::uint32_t lo = Pack(boxes_[k].lo);
            const std::uint32_t hi = Pack(boxes_[k].hi);
            std::uint64_t bits = 0;
            for (std::uint32_t g = 0; g * kGroup < count; ++g) {
                bits |= std::uint64_t{InBox(block + g * kGroup, lo, hi)} << (g * kGroup);
            }
            words[std::size_t{k} * wordsPerMask_ + word] = bits & inRow;
        }
    }
    for (std::uint32_t k = firstClass; k < endClass; ++k) {
        words[std::size_t{k} * wordsPerMask_ + wordsPerMask_ - 1] = 0;
        ready_[std::size_t{y} * classes_ + k] = 1;
    }
}

#if defined(__SSE2__)
void RowMasks::ComputeOneClass(std::uint32_t y, std::uint32_t k, std::uint64_t* words) {
    const std::uint8_t* row = image_.Row(y);
    const BoxBytes& box = boxBytes_[k];
    const std::uint32_t wholeGroups = width_ / kGroup;
    for (std::uint32_t word = 0; word + 1 < wordsPerMask_; ++word) {
        std::uint64_t bits = 0;
        for (std::uint32_t g = 0; g < kWordPixels / kGroup; ++g) {
            const std::uint32_t group = word * (kWordPixels / kGroup) + g;
            const std::uint32_t x = group * kGroup;
            if (group < wholeGroups) {
                bits |= std::uint64_t{TestBytes(box, row + 3 * std::size_t{x})} << (g * kGroup);
            } else if (x < width_) {
                // The row's last pixels, fewer than a group, tested in a copy padded with
                // zeros; the padding's bits are dropped.
                const std::uint32_t count = width_ - x;
                alignas(16) std::uint8_t last[48] = {};
                std::memcpy(last, row + 3 * std::size_t{x}, 3 * std::size_t{count});
                const std::uint32_t in = TestBytes(box, last) & ((1u << count) - 1);
                bits |= std::uint64_t{in} << (g * kGroup);
            }
        }
        words[word] = bits;
    }
    words[wordsPerMask_ - 1] = 0;
    ready_[std::size_t{y} * classes_ + k] = 1;
}
#endif

} // namespace screen::detail
