#include "screen/row_masks.h"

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
        // Four pixels from 12 bytes: move pixels 1, 2 and 3 down to the bottom lane, gather
        // the bottom lanes and clear the fourth byte. The 16-byte load reads at most 4 bytes
        // past the 12, which the image keeps readable.
        const __m128i low24 = _mm_set1_epi32(0x00FFFFFF);
        for (; x + 4 <= width_; x += 4) {
            const __m128i v =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 3 * std::size_t{x}));
            const __m128i p01 = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
            const __m128i p23 = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                             _mm_and_si128(_mm_unpacklo_epi64(p01, p23), low24));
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
    const __m128i zero = _mm_setzero_si128();
    auto inBox = [&](const std::uint32_t* p) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i outside = _mm_or_si128(_mm_subs_epu8(vlo, v), _mm_subs_epu8(v, vhi));
        return _mm_cmpeq_epi32(outside, zero);
    };
    for (std::uint32_t x = 0; x < width_; x += kGroup) {
        const __m128i a = _mm_packs_epi32(inBox(pixels + x), inBox(pixels + x + 4));
        const __m128i b = _mm_packs_epi32(inBox(pixels + x + 8), inBox(pixels + x + 12));
        const auto group = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
        words[x / 64] |= std::uint64_t{group} << (x % 64);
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

} // namespace screen::detail
