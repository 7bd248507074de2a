#include "platform/win32/bitmap_pixels.h"

#include <cstddef>
#include <vector>

namespace platform::win32 {

namespace {

int FetchDepth(int deviceDepth) {
    if (deviceDepth <= 0 || deviceDepth > 8) {
        return 24;
    }
    return deviceDepth <= 1 ? 1 : deviceDepth <= 4 ? 4 : 8;
}

// A BITMAPINFO with room for the largest colour table.
struct BitmapInfoWithPalette {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

std::uint32_t IndexAt(const std::uint8_t* row, std::int32_t x, int depth) {
    switch (depth) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 0x1;
    case 4:
        return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0xF;
    default:
        return row[x];
    }
}

} // namespace

bool IsReadableSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           width * height <= kMaxBitmapPixels;
}

bool ReadBitmapPixels(HDC dc, HBITMAP bitmap, int deviceDepth, Bitmap& out) {
    out = Bitmap{};
    BITMAP description{};
    if (dc == nullptr || bitmap == nullptr ||
        GetObjectA(bitmap, sizeof description, &description) != sizeof description ||
        !IsReadableSize(description.bmWidth, description.bmHeight)) {
        return false;
    }
    const std::int32_t width = description.bmWidth;
    const std::int32_t height = description.bmHeight;
    const int depth = FetchDepth(deviceDepth);

    BitmapInfoWithPalette info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height; // positive: the bottom row comes first
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(depth);
    info.header.biCompression = BI_RGB;
    const std::size_t stride = ((static_cast<std::size_t>(width) * depth + 31) / 32) * 4;
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height));
    const int lines =
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), rows.data(),
                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    if (lines != height) {
        return false;
    }

    out.width = width;
    out.height = height;
    out.bitsPerPixel = depth == 24 ? (deviceDepth > 8 ? deviceDepth : 24) : depth;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = rows.data() + stride * static_cast<std::size_t>(height - 1 - y);
        std::uint32_t* target = out.pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::int32_t x = 0; x < width; ++x) {
            if (depth == 24) {
                const std::uint8_t* bgr = row + static_cast<std::size_t>(x) * 3;
                target[x] = MakeColour(bgr[2], bgr[1], bgr[0]);
            } else {
                target[x] = IndexAt(row, x, depth);
            }
        }
    }
    if (depth != 24) {
        // The whole table: an index never points past the palette.
        const std::size_t entries = std::size_t{1} << depth;
        out.palette.resize(entries);
        for (std::size_t i = 0; i < entries; ++i) {
            const RGBQUAD& entry = info.colours[i];
            out.palette[i] = MakeColour(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
        }
    }
    return true;
}

} // namespace platform::win32
