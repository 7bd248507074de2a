#include "recog/ink_mask.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace recog {

namespace {

// The colour key per channel: |value - ink| <= tolerance, which keeps a range clipped to
// [0, 255] as it is.
bool WithinKey(std::uint32_t colour, platform::Colour ink, std::uint32_t tolerance) {
    const auto near = [tolerance](std::uint32_t a, std::uint32_t b) {
        return (a > b ? a - b : b - a) <= tolerance;
    };
    return near(platform::RedOf(colour), platform::RedOf(ink)) &&
           near(platform::GreenOf(colour), platform::GreenOf(ink)) &&
           near(platform::BlueOf(colour), platform::BlueOf(ink));
}

// The mask bits of `count` colour words (at most 64).
std::uint64_t KeyBits(const std::uint32_t* colours, std::uint32_t count, platform::Colour ink,
                      std::uint32_t tolerance) {
    std::uint64_t bits = 0;
    std::uint32_t x = 0;
#if defined(__SSE2__)
    // Four pixels at a time: the saturated differences either way give |value - ink| per byte;
    // the top byte is let through by a tolerance of 255 there.
    const __m128i inkWords = _mm_set1_epi32(static_cast<int>(ink & 0xFFFFFFu));
    const __m128i limit = _mm_set1_epi32(static_cast<int>(0xFF000000u | tolerance * 0x010101u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi32(-1);
    for (; x + 4 <= count; x += 4) {
        const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + x));
        const __m128i difference =
            _mm_or_si128(_mm_subs_epu8(value, inkWords), _mm_subs_epu8(inkWords, value));
        const __m128i within = _mm_cmpeq_epi8(_mm_subs_epu8(difference, limit), zero);
        const int four = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(within, ones)));
        bits |= static_cast<std::uint64_t>(four) << x;
    }
#endif
    for (; x < count; ++x) {
        bits |= static_cast<std::uint64_t>(WithinKey(colours[x], ink, tolerance)) << x;
    }
    return bits;
}

} // namespace

void InkMask::Resize(std::uint32_t width, std::uint32_t height) {
    width_ = width;
    height_ = height;
    wordsPerRow_ = (std::size_t{width} + 63) / 64;
    words_.assign(wordsPerRow_ * height, 0);
}

void InkMask::Build(const ColourView& view, platform::Colour ink, std::int32_t tolerance) {
    Resize(view.width, view.height);
    if (tolerance < 0) {
        return;
    }
    const auto bounded = static_cast<std::uint32_t>(std::min<std::int32_t>(tolerance, 255));
    for (std::uint32_t y = 0; y < height_; ++y) {
        const std::uint32_t* colours = view.pixels + y * view.stride;
        std::uint64_t* row = Row(y);
        for (std::uint32_t x = 0; x < width_; x += 64) {
            row[x / 64] =
                KeyBits(colours + x, std::min<std::uint32_t>(64, width_ - x), ink, bounded);
        }
    }
}

void InkMask::Build(const screen::CxImage& image, platform::Colour ink, std::int32_t tolerance) {
    if (!image.IsValid() || image.BitsPerPixel() != 24) {
        Resize(0, 0);
        return;
    }
    Resize(image.Width(), image.Height());
    if (tolerance < 0) {
        return;
    }
    const auto bounded = static_cast<std::uint32_t>(std::min<std::int32_t>(tolerance, 255));
    for (std::uint32_t y = 0; y < height_; ++y) {
        const std::uint8_t* pixel = image.Row(y);
        std::uint64_t* row = Row(y);
        for (std::uint32_t x = 0; x < width_; ++x, pixel += 3) {
            const platform::Colour colour = platform::MakeColour(pixel[2], pixel[1], pixel[0]);
            row[x / 64] |= static_cast<std::uint64_t>(WithinKey(colour, ink, bounded)) << (x % 64);
        }
    }
}

bool InkMask::RowHasInk(std::uint32_t y, std::uint32_t left, std::uint32_t right) const {
    for (std::uint32_t x = left; x <= right; x = (x / 64 + 1) * 64) {
        const std::uint32_t last = std::min(right, (x / 64) * 64 + 63);
        if (RowBits(y, x, last - x + 1) != 0) {
            return true;
        }
    }
    return false;
}

std::uint64_t InkMask::RowBits(std::uint32_t y, std::uint32_t left, std::uint32_t count) const {
    const std::uint64_t* row = Row(y);
    const std::uint32_t word = left / 64;
    const std::uint32_t shift = left % 64;
    std::uint64_t bits = row[word] >> shift;
    if (shift != 0 && word + 1 < wordsPerRow_) {
        bits |= row[word + 1] << (64 - shift);
    }
    return count >= 64 ? bits : bits & ((std::uint64_t{1} << count) - 1);
}

void InkMask::InkColumns(std::vector<std::uint8_t>& columns) const {
    columns.assign(width_, 0);
    for (std::size_t word = 0; word < wordsPerRow_; ++word) {
        std::uint64_t any = 0;
        for (std::uint32_t y = 0; y < height_; ++y) {
            any |= Row(y)[word];
        }
        for (; any != 0; any &= any - 1) {
            columns[word * 64 + static_cast<std::size_t>(std::countr_zero(any))] = 1;
        }
    }
}

} // namespace recog
