#include "platform/x11/x11_pixel_format.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace platform::x11 {

namespace {

// One colour channel's bit field within a pixel value.
struct Channel {
    int shift = 0;
    int bits = 0;

    explicit Channel(unsigned long mask) {
        if (mask != 0) {
            shift = std::countr_zero(mask);
            bits = std::popcount(mask);
        }
    }

    // The channel of `pixel` scaled to 0..255, the missing low bits filled from the high ones
    // so that the largest value becomes 255.
    std::uint8_t Read(unsigned long pixel) const {
        if (bits == 0) {
            return 0;
        }
        const unsigned long value = (pixel >> shift) & ((1ul << bits) - 1);
        if (bits >= 8) {
            return static_cast<std::uint8_t>(value >> (bits - 8));
        }
        unsigned long scaled = 0;
        for (int filled = 0; filled < 8; filled += bits) {
            scaled = (scaled << bits) | value;
        }
        const int total = ((8 + bits - 1) / bits) * bits;
        return static_cast<std::uint8_t>(scaled >> (total - 8));
    }

    // The field holding the 8-bit channel value `value`, its low bits dropped.
    unsigned long Write(std::uint8_t value) const {
        if (bits == 0) {
            return 0;
        }
        const unsigned long field =
            bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8) : value >> (8 - bits);
        return field << shift;
    }
};

// The common layout of a 24-bit screen: 32-bit pixels 0x00RRGGBB in the machine's byte order.
bool IsHostXrgb(const XImage& image) {
    const int hostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image.bits_per_pixel == 32 && image.byte_order == hostOrder &&
           image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

} // namespace

bool HoldsColours(const X11Connection::Native& x) {
    return x.visual->c_class == TrueColor || x.visual->c_class == DirectColor;
}

namespace {

// A row of 0x00RRGGBB pixels in host order as colours 0x00BBGGRR. Two pixels at a time on a
// little-endian host, where the first pixel is the low half of a 64-bit word.
void ConvertXrgbRow(const char* row, int width, std::uint32_t* colours) {
    int column = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kLowBytes = 0x000000FF000000FFull;
        constexpr std::uint64_t kGreens = 0x0000FF000000FF00ull;
        for (; column + 2 <= width; column += 2) {
            std::uint64_t pair = 0;
            std::memcpy(&pair, row + static_cast<std::ptrdiff_t>(column) * 4, sizeof pair);
            pair = ((pair >> 16) & kLowBytes) | (pair & kGreens) | ((pair & kLowBytes) << 16);
            std::memcpy(colours + column, &pair, sizeof pair);
        }
    }
    for (; column < width; ++column) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(column) * 4, sizeof pixel);
        colours[column] = ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
    }
}

} // namespace

void CopyImagePixels(const X11Connection::Native& x, XImage& image, Bitmap& out, std::int32_t left,
                     std::int32_t top) {
    const auto width = static_cast<std::size_t>(out.width);
    for (int y = 0; y < image.height; ++y) {
        std::uint32_t* target = out.pixels.data() + (static_cast<std::size_t>(top) + y) * width +
                                static_cast<std::size_t>(left);
        if (HoldsColours(x) && IsHostXrgb(image)) {
            ConvertXrgbRow(image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line,
                           image.width, target);
            continue;
        }
        if (HoldsColours(x)) {
            const Channel red(x.visual->red_mask);
            const Channel green(x.visual->green_mask);
            const Channel blue(x.visual->blue_mask);
            for (int column = 0; column < image.width; ++column) {
                const unsigned long pixel = XGetPixel(&image, column, y);
                target[column] = MakeColour(red.Read(pixel), green.Read(pixel), blue.Read(pixel));
            }
            continue;
        }
        for (int column = 0; column < image.width; ++column) {
            target[column] = static_cast<std::uint32_t>(XGetPixel(&image, column, y));
        }
    }
}

std::vector<Colour> ScreenPalette(const X11Connection::Native& x) {
    const std::size_t entries = std::size_t{1} << (x.depth > 0 && x.depth <= 8 ? x.depth : 8);
    std::vector<XColor> cells(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        cells[i].pixel = i;
    }
    // Entries beyond the colour map's own size stay black.
    const auto mapped = std::min<std::size_t>(
        entries, static_cast<std::size_t>(std::max(x.visual->map_entries, 0)));
    if (mapped > 0) {
        XQueryColors(x.display, DefaultColormap(x.display, x.screen), cells.data(),
                     static_cast<int>(mapped));
    }
    std::vector<Colour> palette(entries, MakeColour(0, 0, 0));
    for (std::size_t i = 0; i < mapped; ++i) {
        palette[i] = MakeColour(static_cast<std::uint8_t>(cells[i].red >> 8),
                                static_cast<std::uint8_t>(cells[i].green >> 8),
                                static_cast<std::uint8_t>(cells[i].blue >> 8));
    }
    return palette;
}

unsigned long PixelValueOf(const X11Connection::Native& x, Colour colour) {
    if (HoldsColours(x)) {
        return Channel(x.visual->red_mask).Write(RedOf(colour)) |
               Channel(x.visual->green_mask).Write(GreenOf(colour)) |
               Channel(x.visual->blue_mask).Write(BlueOf(colour));
    }
    XColor cell{};
    cell.red = static_cast<unsigned short>(RedOf(colour) * 257);
    cell.green = static_cast<unsigned short>(GreenOf(colour) * 257);
    cell.blue = static_cast<unsigned short>(BlueOf(colour) * 257);
    cell.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(x.display, DefaultColormap(x.display, x.screen), &cell) == 0) {
        return BlackPixelValue(x);
    }
    return cell.pixel;
}

unsigned long BlackPixelValue(const X11Connection::Native& x) {
    return BlackPixel(x.display, x.screen);
}

} // namespace platform::x11
