/*
 * Counts the pixels of an image that match a colour, by one of two routes. A palettised image is
 * compared pixel by pixel for equality; otherwise the tolerance is settled first, and rows then go
 * one at a time to a counter that takes blocks of 16 pixels under SSE2 and finishes with a scalar
 * loop. Both loops must apply the same test, since which one sees a pixel depends only on its
 * column and the build.
 */
#include "screen/colour_count.h"

#include "screen/bit_count.h"

#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen {

namespace {

bool Near(const std::uint8_t* pixel, const std::uint8_t target[3], std::int32_t tolerance) {
    return std::abs(pixel[0] - target[0]) <= tolerance &&
           std::abs(pixel[1] - target[1]) <= tolerance &&
           std::abs(pixel[2] - target[2]) <= tolerance;
}

// Counts the pixels of one 24-bit row near the target colour; 0 <= tolerance <= 254.
std::uint64_t CountInRow(const std::uint8_t* row, std::uint32_t width, const std::uint8_t target[3],
                         std::int32_t tolerance) {
    std::uint64_t count = 0;
    std::uint32_t x = 0;
#if defined(__SSE2__)
    // 16 pixels (48 bytes) at a time: a byte is near when |value - target| <= tolerance, and a
    // pixel when its three bytes are.
    alignas(16) std::uint8_t pattern[48];
    // 16 is not a multiple of 3, so the three registers start at different channels: bytes 0, 16
    // and 32 hold channels 0, 1 and 2.
    for (int i = 0; i < 48; ++i) {
        pattern[i] = target[i % 3];
    }
    const __m128i limit = _mm_set1_epi8(static_cast<char>(tolerance));
    const __m128i zero = _mm_setzero_si128();
    __m128i targets[3];
    for (int i = 0; i < 3; ++i) {
        targets[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 16 * i));
    }
    constexpr std::uint64_t kFirstOfEachPixel = 0x249249249249ull; // bits 0, 3, 6, ..., 45
    for (; x + 16 <= width; x += 16) {
        std::uint64_t nearBytes = 0;
        for (int i = 0; i < 3; ++i) {
            const __m128i v = _mm_loadu_si128(
                reinterpret_cast<const __m128i*>(row + 3 * std::size_t{x} + 16 * i));
            // Unsigned saturation turns the negative direction into 0, so the OR is the absolute
            // difference: 10 against 13 gives 0 | 3 = 3, which a limit of 3 reduces to 0, meaning
            // near.
            const __m128i difference =
                _mm_or_si128(_mm_subs_epu8(v, targets[i]), _mm_subs_epu8(targets[i], v));
            const __m128i near = _mm_cmpeq_epi8(_mm_subs_epu8(difference, limit), zero);
            nearBytes |= std::uint64_t(static_cast<std::uint32_t>(_mm_movemask_epi8(near)))
                         << (16 * i);
        }
        // Bit 3p survives only if bits 3p, 3p + 1 and 3p + 2 are all set, so each near pixel
        // counts once.
        count += CountBits(nearBytes & (nearBytes >> 1) & (nearBytes >> 2) & kFirstOfEachPixel);
    }
#endif
    for (; x < width; ++x) {
        count += Near(row + 3 * std::size_t{x}, target, tolerance) ? 1 : 0;
    }
    return count;
}

} // namespace

std::uint64_t CountColourPixels(const CxImage& image, platform::Colour colour,
                                std::int32_t tolerance) {
    if (!image.IsValid()) {
        return 0;
    }
    std::uint64_t count = 0;
    // Tested before the tolerance, so even a negative one leaves exact matches counted here.
    if (image.IsPalettised()) {
        for (std::uint32_t y = 0; y < image.Height(); ++y) {
            for (std::uint32_t x = 0; x < image.Width(); ++x) {
                count += image.GetPixelColour(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }
    if (tolerance < 0) {
        return 0;
    }
    // No two bytes differ by more than 255, so every pixel matches; returning here also keeps the
    // limit within a byte.
    if (tolerance >= 255) {
        return std::uint64_t{image.Width()} * image.Height();
    }
    // Blue first, to match the byte order of the rows.
    const std::uint8_t target[3] = {platform::BlueOf(colour), platform::GreenOf(colour),
                                    platform::RedOf(colour)};
    for (std::uint32_t y = 0; y < image.Height(); ++y) {
        count += CountInRow(image.Row(y), image.Width(), target, tolerance);
    }
    return count;
}

std::uint64_t CountColourPixels(const platform::Bitmap& bitmap, platform::Colour colour,
                                std::int32_t tolerance) {
    return CountColourPixels(CxImage::FromBitmap(bitmap), colour, tolerance);
}

} // namespace screen
