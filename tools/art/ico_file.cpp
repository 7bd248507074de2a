#include "tools/art/ico_file.h"

namespace art {

namespace {

constexpr std::uint32_t kDirectorySize = 6;
constexpr std::uint32_t kEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::uint32_t MaskStride(int width) {
    return (static_cast<std::uint32_t>(width) + 31) / 32 * 4;
}

std::uint32_t ImageSize(const Canvas& image) {
    const auto width = static_cast<std::uint32_t>(image.Width());
    const auto height = static_cast<std::uint32_t>(image.Height());
    return kInfoHeaderSize + width * height * 4 + MaskStride(image.Width()) * height;
}

void PutImage(std::vector<std::uint8_t>& out, const Canvas& image) {
    const int width = image.Width();
    const int height = image.Height();
    const std::uint32_t stride = MaskStride(width);
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height) * 2); // colour rows and mask rows
    Put16(out, 1);                                      // planes
    Put16(out, 32);                                     // bits per pixel
    Put32(out, 0);                                      // no compression
    Put32(out, ImageSize(image) - kInfoHeaderSize);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgba pixel = image.At(x, y);
            out.push_back(ToByte(pixel.b));
            out.push_back(ToByte(pixel.g));
            out.push_back(ToByte(pixel.r));
            out.push_back(ToByte(pixel.a * 255));
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            if (ToByte(image.At(x, y).a * 255) == 0) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

} // namespace

std::vector<std::uint8_t> EncodeIco(std::span<const Canvas> images) {
    if (images.empty() || images.size() > 0xFFFF) {
        return {};
    }
    for (const Canvas& image : images) {
        if (image.Width() < 1 || image.Width() > 256 || image.Height() < 1 ||
            image.Height() > 256) {
            return {};
        }
    }
    std::vector<std::uint8_t> out;
    Put16(out, 0); // reserved
    Put16(out, 1); // an icon, not a cursor
    Put16(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = kDirectorySize + kEntrySize * static_cast<std::uint32_t>(images.size());
    for (const Canvas& image : images) {
        // A side of 256 is written as 0.
        out.push_back(static_cast<std::uint8_t>(image.Width() & 0xFF));
        out.push_back(static_cast<std::uint8_t>(image.Height() & 0xFF));
        out.push_back(0); // no palette
        out.push_back(0); // reserved
        Put16(out, 1);    // planes
        Put16(out, 32);   // bits per pixel
        Put32(out, ImageSize(image));
        Put32(out, offset);
        offset += ImageSize(image);
    }
    for (const Canvas& image : images) {
        PutImage(out, image);
    }
    return out;
}

} // namespace art
