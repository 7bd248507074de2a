/*
 * Builds, copies and edits pictures held as one bottom-up bitmap block, and converts them to and
 * from platform bitmaps, which are top-down with one 32-bit value per pixel. Create comes first:
 * it sizes the zeroed block, sets the dimensions and writes the header, and FromBitmap and
 * CopyRegion then fill in palette and pixels. Row turns a top-down y into a place in the block,
 * and the pixel accessors go through it after their bounds check. Below 24 bits a colour is stored
 * as the index of its nearest palette entry, with the last search remembered until a palette entry
 * is set.
 */
#include "screen/image/cx_image.h"

#include "screen/image/little_endian.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen {

namespace {

using platform::Colour;

// Spare bytes after the block so that the last 24-bit pixel can be read as 32 bits.
constexpr std::size_t kSpareBytes = 4;

// Gives a depth that Create accepts: 2 becomes 4, 5 becomes 8, 16 and 32 become 24. FromBitmap has
// refused depths below 1 and above 32 before it asks.
std::uint32_t RoundedDepth(std::int32_t bitsPerPixel) {
    if (bitsPerPixel <= 1) {
        return 1;
    }
    if (bitsPerPixel <= 4) {
        return 4;
    }
    if (bitsPerPixel <= 8) {
        return 8;
    }
    return 24;
}

} // namespace

bool CxImage::ExceedsSizeLimit(std::uint64_t width, std::uint64_t height,
                               std::uint64_t bitsPerPixel) {
    // width x height x bitsPerPixel / 256 > limit, without overflow: each factor is below 2^32
    // or the answer is already clear.
    if (width == 0 || height == 0 || bitsPerPixel == 0) {
        return false;
    }
    // Both sides are multiplied by 256, so no remainder is lost; a size exactly at the limit
    // passes. At 24 bits that allows 64000000000 / 24, about 2666 million pixels.
    const std::uint64_t bound = kSizeLimit * 256;
    if (width > bound || height > bound / width) {
        return true;
    }
    const std::uint64_t area = width * height;
    if (area > bound / bitsPerPixel) {
        return true;
    }
    return area * bitsPerPixel > bound;
}

std::uint64_t CxImage::StrideFor(std::uint64_t width, std::uint64_t bitsPerPixel) {
    // A 1-bit row of 33 pixels needs (33 + 31) / 32 = 2 words, 8 bytes; a 24-bit row of 3 pixels
    // has 9 bytes of colour and takes 12.
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

bool CxImage::Create(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel) {
    // The memory is kept: an image made again at the same size, as a region read every cycle
    // is, reuses it instead of asking the system for a large block each time.
    std::vector<std::uint8_t> storage = std::move(block_);
    *this = CxImage();
    block_ = std::move(storage);
    // Clearing keeps the capacity but makes IsValid() false, so each failure return below leaves
    // an empty image whose dimensions were reset above.
    block_.clear();
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24) {
        return false;
    }
    if (width == 0 || height == 0 || ExceedsSizeLimit(width, height, bitsPerPixel)) {
        return false;
    }
    // The header stores the size as signed 32-bit values.
    constexpr std::uint32_t maxSide = std::numeric_limits<std::int32_t>::max();
    if (width > maxSide || height > maxSide) {
        return false;
    }
    const std::uint64_t stride = StrideFor(width, bitsPerPixel);
    const std::uint64_t pixelBytes = stride * height;
    const std::uint32_t paletteSize = bitsPerPixel == 24 ? 0 : (1u << bitsPerPixel);
    // The size limit counts pixel bits without row padding, so it does not cover this: a 1-bit
    // image 1 pixel wide and 2^31 - 1 high is within the limit, yet at 4 bytes a row it needs
    // almost 2^33 bytes.
    if (stride > std::numeric_limits<std::uint32_t>::max() ||
        pixelBytes > std::numeric_limits<std::uint32_t>::max()) {
        return false; // the header's image size field could not hold it
    }
    const std::uint64_t blockSize = kHeaderSize + 4ull * paletteSize + pixelBytes;
    // Leaves room for the spare bytes, whose addition below could otherwise wrap where size_t is
    // 32 bits.
    if (blockSize > std::numeric_limits<std::size_t>::max() - kSpareBytes) {
        return false;
    }
    try {
        // The zero fill is what makes pixels and palette black, and it also clears what an earlier
        // image left in reused memory.
        block_.assign(static_cast<std::size_t>(blockSize) + kSpareBytes, 0);
    } catch (const std::bad_alloc&) {
        block_.clear();
        return false;
    }
    // The dimensions are set only once the memory is there, so a failed Create never describes a
    // block it does not have. WriteHeader reads them and must come after.
    blockSize_ = static_cast<std::size_t>(blockSize);
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    stride_ = static_cast<std::uint32_t>(stride);
    paletteSize_ = paletteSize;
    WriteHeader();
    return true;
}

// Needs the block allocated and the dimensions set. The header is written just once per Create,
// which is enough because no other method changes size, depth or palette length.
void CxImage::WriteHeader() {
    std::uint8_t* h = block_.data();
    PutU32(h + 0, kHeaderSize);
    PutU32(h + 4, width_);
    PutU32(h + 8, height_); // positive: rows bottom-up
    PutU16(h + 12, 1);      // planes
    PutU16(h + 14, bitsPerPixel_);
    PutU32(h + 16, 0); // no compression
    PutU32(h + 20, stride_ * height_);
    PutU32(h + 24, kPixelsPerMetre);
    PutU32(h + 28, kPixelsPerMetre);
    PutU32(h + 32, paletteSize_);
    PutU32(h + 36, 0); // important colours
}

CxImage CxImage::FromBitmap(const platform::Bitmap& bitmap) {
    CxImage image;
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.bitsPerPixel <= 0 ||
        bitmap.bitsPerPixel > 32) {
        return image;
    }
    const auto width = static_cast<std::uint32_t>(bitmap.width);
    const auto height = static_cast<std::uint32_t>(bitmap.height);
    if (bitmap.pixels.size() != std::uint64_t{width} * height) {
        return image; // the platform did not deliver the pixels
    }
    const std::uint32_t depth = RoundedDepth(bitmap.bitsPerPixel);
    if (!image.Create(width, height, depth)) {
        return image;
    }
    const std::uint32_t* source = bitmap.pixels.data();
    if (depth == 24) {
        // The source runs top-down and Row(y) counts from the top as well, so the flip to
        // bottom-up storage happens inside Row.
        for (std::uint32_t y = 0; y < height; ++y, source += width) {
            PutColourPixels(source, width, image.Row(y));
        }
        return image;
    }
    // The two palettes may differ in length: surplus source entries are dropped, and missing ones
    // stay black from Create. A 2-bit bitmap with 4 colours fills the first 4 of 16 entries.
    const std::size_t entries = std::min<std::size_t>(bitmap.palette.size(), image.PaletteSize());
    for (std::size_t i = 0; i < entries; ++i) {
        image.SetPaletteColour(static_cast<std::uint32_t>(i), bitmap.palette[i]);
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x, ++source) {
            // Indexes are kept as they are when the depth is rounded up; SetPixelIndex masks off
            // bits beyond the image's depth.
            image.SetPixelIndex(x, y, *source);
        }
    }
    return image;
}

bool CxImage::CopyRegion(const CxImage& source, std::int64_t left, std::int64_t top,
                         std::int64_t width, std::int64_t height) {
    // The range is checked before Create, so a bad region is refused before the narrowing casts.
    // `source` must be a different image, because Create clears this one before any pixel is read.
    if (!source.IsValid() || left < 0 || top < 0 || width <= 0 || height <= 0 ||
        left + width > source.width_ || top + height > source.height_ ||
        !Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                source.bitsPerPixel_)) {
        *this = CxImage();
        return false;
    }
    // At 24 bits each pixel starts on a byte boundary, so a row's part can be copied whole; the
    // padding of the new row stays 0.
    if (bitsPerPixel_ == 24) {
        for (std::int64_t y = 0; y < height; ++y) {
            std::memcpy(Row(static_cast<std::uint32_t>(y)),
                        source.Row(static_cast<std::uint32_t>(top + y)) + 3 * left,
                        static_cast<std::size_t>(3 * width));
        }
        return true;
    }
    for (std::uint32_t i = 0; i < paletteSize_; ++i) {
        SetPaletteColour(i, source.PaletteColour(i));
    }
    // Below 24 bits the region may start inside a byte: at 4 bits, left = 3 begins in the low half
    // of byte 1 but must land in the high half of byte 0. Going pixel by pixel handles such
    // shifts.
    for (std::int64_t y = 0; y < height; ++y) {
        for (std::int64_t x = 0; x < width; ++x) {
            SetPixelIndex(x, y, source.GetPixelIndex(left + x, top + y));
        }
    }
    return true;
}

void PutColourPixels(const Colour* colours, std::size_t count, std::uint8_t* pixels) {
    static_assert(std::endian::native == std::endian::little, "words are stored as bytes");
    // The colour 0x00BBGGRR as the little-endian bytes blue, green, red, 0.
    const auto pixel = [](Colour colour) -> std::uint32_t {
        return ((colour >> 16) & 0xFF) | (colour & 0xFF00) | ((colour & 0xFF) << 16);
    };
    // The loops share i and pixels, each carrying on where the one before stopped. With SSE2 and
    // 10 colours, the first takes 0 to 3, the second 4 to 7 and the last 8 and 9. Exactly 3 x
    // count bytes are written, so row padding is untouched.
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: red and blue swapped in each lane, then each 64-bit half packed to
    // six bytes and the halves joined to twelve. The 16-byte store writes four bytes of the
    // next four pixels, which the loop leaves to those pixels' own turn.
    const __m128i greens = _mm_set1_epi32(0x0000FF00);
    const __m128i lowBytes = _mm_set1_epi32(0xFF);
    const __m128i lowWords = _mm_set1_epi64x(0xFFFFFFFF);
    // Eight colours must remain although four are used: the 16-byte store reaches 4 bytes past its
    // own 12, and these must belong to pixels still to be written, not to memory after the row.
    for (; i + 8 <= count; i += 4, pixels += 12) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i));
        const __m128i v = _mm_or_si128(
            _mm_and_si128(c, greens), _mm_or_si128(_mm_and_si128(_mm_srli_epi32(c, 16), lowBytes),
                                                   _mm_slli_epi32(_mm_and_si128(c, lowBytes), 16)));
        // In each 64-bit half the first pixel stays in bits 0 to 23, and the second moves down
        // from bit 32 to bit 24, closing the gap left by the zero byte.
        const __m128i pairs =
            _mm_or_si128(_mm_and_si128(v, lowWords), _mm_slli_epi64(_mm_srli_epi64(v, 32), 24));
        // The lower half keeps bytes 0 to 5; the upper half's six bytes move from byte 8 to byte
        // 6, giving twelve in a row.
        const __m128i packed =
            _mm_or_si128(_mm_move_epi64(pairs), _mm_slli_si128(_mm_srli_si128(pairs, 8), 6));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), packed);
    }
#endif
    // Four pixels at a time are twelve bytes, three whole 32-bit words.
    for (; i + 4 <= count; i += 4, pixels += 12) {
        const std::uint32_t p0 = pixel(colours[i]);
        const std::uint32_t p1 = pixel(colours[i + 1]);
        const std::uint32_t p2 = pixel(colours[i + 2]);
        const std::uint32_t p3 = pixel(colours[i + 3]);
        // A pixel that straddles two words is split by shifts: p1 << 24 puts its blue in the top
        // byte of the first word, and p1 >> 8 starts the second with its green and red. The zero
        // top byte of each value is overwritten by the neighbour.
        const std::uint32_t words[3] = {p0 | (p1 << 24), (p1 >> 8) | (p2 << 16),
                                        (p2 >> 16) | (p3 << 8)};
        std::memcpy(pixels, words, sizeof words);
    }
    for (; i < count; ++i, pixels += 3) {
        pixels[0] = platform::BlueOf(colours[i]);
        pixels[1] = platform::GreenOf(colours[i]);
        pixels[2] = platform::RedOf(colours[i]);
    }
}

platform::Bitmap CxImage::ToBitmap() const {
    platform::Bitmap bitmap;
    if (!IsValid()) {
        return bitmap;
    }
    bitmap.width = static_cast<std::int32_t>(width_);
    bitmap.height = static_cast<std::int32_t>(height_);
    bitmap.bitsPerPixel = static_cast<std::int32_t>(bitsPerPixel_);
    bitmap.pixels.resize(std::size_t{width_} * height_);
    std::uint32_t* out = bitmap.pixels.data();
    for (std::uint32_t y = 0; y < height_; ++y) {
        for (std::uint32_t x = 0; x < width_; ++x, ++out) {
            *out = IsPalettised() ? GetPixelIndex(x, y) : GetPixelColour(x, y);
        }
    }
    // All entries are handed over, including those never set, so every index a pixel can hold has
    // a colour.
    for (std::uint32_t i = 0; i < paletteSize_; ++i) {
        bitmap.palette.push_back(PaletteColour(i));
    }
    return bitmap;
}

std::span<const std::uint8_t> CxImage::Pixels() const {
    if (!IsValid()) {
        return {};
    }
    // The length is counted from stride and height, which leaves the spare bytes at the end of the
    // block out of the span.
    return {block_.data() + PixelOffset(), std::size_t{stride_} * height_};
}

std::span<std::uint8_t> CxImage::Pixels() {
    if (!IsValid()) {
        return {};
    }
    return {block_.data() + PixelOffset(), std::size_t{stride_} * height_};
}

const std::uint8_t* CxImage::Row(std::uint32_t y) const {
    // In an image 3 high, row 0 is the last in memory, at 2 x stride from the first pixel byte.
    // Nothing is checked here: with y beyond the height the unsigned subtraction wraps, so callers
    // must test y first, as Contains does.
    return block_.data() + PixelOffset() + std::size_t{height_ - 1 - y} * stride_;
}

std::uint8_t* CxImage::Row(std::uint32_t y) {
    return block_.data() + PixelOffset() + std::size_t{height_ - 1 - y} * stride_;
}

Colour CxImage::PaletteColour(std::uint32_t index) const {
    // A 24-bit or empty image has a palette size of 0, so this one test covers them too.
    if (index >= paletteSize_) {
        return 0;
    }
    const std::uint8_t* entry = block_.data() + PaletteOffset() + 4 * std::size_t{index};
    return platform::MakeColour(entry[2], entry[1], entry[0]);
}

void CxImage::SetPaletteColour(std::uint32_t index, Colour colour) {
    if (index >= paletteSize_) {
        return;
    }
    std::uint8_t* entry = block_.data() + PaletteOffset() + 4 * std::size_t{index};
    entry[0] = platform::BlueOf(colour);
    entry[1] = platform::GreenOf(colour);
    entry[2] = platform::RedOf(colour);
    entry[3] = 0;
    lastLookupValid_ = false; // the remembered lookup may name another entry now
}

bool CxImage::Contains(std::int64_t x, std::int64_t y) const {
    // Coordinates are signed 64-bit, so positions left of or above the image arrive as negative
    // numbers and are refused before the callers narrow them to 32 bits.
    return IsValid() && x >= 0 && y >= 0 && x < width_ && y < height_;
}

std::uint32_t CxImage::GetPixelIndex(std::int64_t x, std::int64_t y) const {
    if (!IsPalettised() || !Contains(x, y)) {
        return 0;
    }
    const std::uint8_t* row = Row(static_cast<std::uint32_t>(y));
    const auto ux = static_cast<std::uint32_t>(x);
    switch (bitsPerPixel_) {
    case 8:
        return row[ux];
    case 4:
        // Two pixels share a byte: x = 5 is the low half of byte 2, x = 4 its high half.
        return (ux & 1) ? (row[ux >> 1] & 0x0F) : (row[ux >> 1] >> 4);
    default:
        return (row[ux >> 3] >> (7 - (ux & 7))) & 1;
    }
}

void CxImage::SetPixelIndex(std::int64_t x, std::int64_t y, std::uint32_t index) {
    if (!IsPalettised() || !Contains(x, y)) {
        return;
    }
    std::uint8_t* row = Row(static_cast<std::uint32_t>(y));
    const auto ux = static_cast<std::uint32_t>(x);
    switch (bitsPerPixel_) {
    case 8:
        row[ux] = static_cast<std::uint8_t>(index);
        break;
    case 4: {
        std::uint8_t& byte = row[ux >> 1];
        const auto nibble = static_cast<std::uint8_t>(index & 0x0F);
        // Only this pixel's half is replaced; the other half belongs to its neighbour and is put
        // back.
        byte = (ux & 1) ? static_cast<std::uint8_t>((byte & 0xF0) | nibble)
                        : static_cast<std::uint8_t>((byte & 0x0F) | (nibble << 4));
        break;
    }
    default: {
        std::uint8_t& byte = row[ux >> 3];
        // For x = 10 the mask is 0x80 >> 2 = 0x20 in byte 1; the other seven pixels of the byte
        // keep their bits.
        const auto bit = static_cast<std::uint8_t>(0x80 >> (ux & 7));
        byte = (index & 1) ? static_cast<std::uint8_t>(byte | bit)
                           : static_cast<std::uint8_t>(byte & ~bit);
        break;
    }
    }
}

Colour CxImage::GetPixelColour(std::int64_t x, std::int64_t y) const {
    if (!Contains(x, y)) {
        return 0;
    }
    if (IsPalettised()) {
        return PaletteColour(GetPixelIndex(x, y));
    }
    const std::uint8_t* pixel = Row(static_cast<std::uint32_t>(y)) + 3 * x;
    return platform::MakeColour(pixel[2], pixel[1], pixel[0]);
}

void CxImage::SetPixelColour(std::int64_t x, std::int64_t y, Colour colour) {
    if (!Contains(x, y)) {
        return;
    }
    if (IsPalettised()) {
        // Through the remembered lookup, painting many pixels in one colour searches the palette
        // only once.
        SetPixelIndex(x, y, NearestIndex(colour));
        return;
    }
    std::uint8_t* pixel = Row(static_cast<std::uint32_t>(y)) + 3 * x;
    pixel[0] = platform::BlueOf(colour);
    pixel[1] = platform::GreenOf(colour);
    pixel[2] = platform::RedOf(colour);
}

std::uint32_t CxImage::NearestPaletteEntry(std::span<const Colour> palette, Colour colour) {
    std::uint32_t best = 0;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Colour entry = palette[i];
        const std::int64_t dr = std::int64_t{platform::RedOf(entry)} - platform::RedOf(colour);
        const std::int64_t dg = std::int64_t{platform::GreenOf(entry)} - platform::GreenOf(colour);
        const std::int64_t db = std::int64_t{platform::BlueOf(entry)} - platform::BlueOf(colour);
        // With a palette of black and white, a grey of 128 is 3 x 128 x 128 = 49152 from black and
        // 3 x 127 x 127 = 48387 from white, so white is chosen.
        const std::int64_t distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) { // strictly less: the lower index wins a tie
            bestDistance = distance;
            best = static_cast<std::uint32_t>(i);
            if (distance == 0) {
                break;
            }
        }
    }
    return best;
}

std::uint32_t CxImage::NearestIndex(Colour colour) {
    if (!IsPalettised()) {
        return 0;
    }
    if (lastLookupValid_ && lastLookupColour_ == colour) {
        return lastLookupIndex_;
    }
    // Sized for the largest palette, 8 bits.
    std::array<Colour, 256> palette{};
    for (std::uint32_t i = 0; i < paletteSize_; ++i) {
        palette[i] = PaletteColour(i);
    }
    lastLookupValid_ = true;
    lastLookupColour_ = colour;
    // The span ends at paletteSize_, since the unused zero entries after it would otherwise count
    // as black and could yield an index the image does not have.
    lastLookupIndex_ = NearestPaletteEntry({palette.data(), paletteSize_}, colour);
    return lastLookupIndex_;
}

} // namespace screen
