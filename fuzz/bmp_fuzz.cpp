// Fuzzes BMP decoding with arbitrary bytes as the file. A picture that decodes must encode to a
// file that decodes to the same picture, survive the trip through a platform bitmap, and find
// itself with the template search.

#include "screen/colour_count.h"
#include "screen/image/bmp_file.h"
#include "screen/image/cx_image.h"
#include "screen/template_search.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

bool SamePixels(const screen::CxImage& a, const screen::CxImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    for (std::uint32_t y = 0; y < a.Height(); ++y) {
        for (std::uint32_t x = 0; x < a.Width(); ++x) {
            if (a.GetPixelColour(x, y) != b.GetPixelColour(x, y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const screen::CxImage image = screen::DecodeBmp(std::span(data, size));
    if (!image.IsValid()) {
        return 0;
    }
    Check(image.Width() > 0 && image.Height() > 0, "a decoded picture has pixels");

    const std::vector<std::uint8_t> file = screen::EncodeBmp(image);
    const screen::CxImage again = screen::DecodeBmp(file);
    Check(again.IsValid(), "an encoded picture decodes");
    Check(again.BitsPerPixel() == image.BitsPerPixel(), "the depth survives a file");
    Check(screen::EncodeBmp(again) == file, "encoding is stable");
    Check(SamePixels(image, again), "the pixels survive a file");

    // Bound the work for the slower checks.
    if (std::uint64_t{image.Width()} * image.Height() > 4096) {
        return 0;
    }
    const screen::CxImage fromBitmap = screen::CxImage::FromBitmap(image.ToBitmap());
    Check(SamePixels(image, fromBitmap), "the pixels survive a platform bitmap");

    const auto found = screen::MatchTemplate(image, image, 0);
    Check(found.has_value() && found->x == static_cast<std::int32_t>(image.Width() / 2) &&
              found->y == static_cast<std::int32_t>(image.Height() / 2),
          "a picture finds itself at its centre");
    const std::uint64_t count = screen::CountColourPixels(image, image.GetPixelColour(0, 0), 0);
    Check(count >= 1 && count <= std::uint64_t{image.Width()} * image.Height(),
          "the first pixel's colour is counted");
    return 0;
}
