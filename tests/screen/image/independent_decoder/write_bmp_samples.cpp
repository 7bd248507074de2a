// Writes BMP files of every depth that the image container holds, each with a listing of its
// pixels, so that a decoder that shares no code with ours can read them back.
//   write_bmp_samples FOLDER
#include "screen/image/bmp_file.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// An odd width leaves padding at the end of every row, where a wrong stride shows.
constexpr std::uint32_t kWidth = 13;
constexpr std::uint32_t kHeight = 7;

platform::Colour PatternColour(std::uint32_t x, std::uint32_t y) {
    return platform::MakeColour(static_cast<std::uint8_t>(x * 19 + y * 7),
                                static_cast<std::uint8_t>(y * 31 + 5),
                                static_cast<std::uint8_t>((x ^ y) * 23));
}

bool WriteSample(const std::string& folder, std::uint32_t bitsPerPixel) {
    screen::CxImage image;
    if (!image.Create(kWidth, kHeight, bitsPerPixel)) {
        return false;
    }
    for (std::uint32_t i = 0; i < image.PaletteSize(); ++i) {
        image.SetPaletteColour(i, PatternColour(i, i / 3));
    }
    std::ofstream listing(folder + "/depth" + std::to_string(bitsPerPixel) + ".txt");
    for (std::uint32_t y = 0; y < kHeight; ++y) {
        for (std::uint32_t x = 0; x < kWidth; ++x) {
            if (image.IsPalettised()) {
                image.SetPixelIndex(x, y, (x * 5 + y * 3) % image.PaletteSize());
            } else {
                image.SetPixelColour(x, y, PatternColour(x, y));
            }
            const platform::Colour colour = image.GetPixelColour(x, y);
            listing << x << ' ' << y << ' ' << int{platform::RedOf(colour)} << ' '
                    << int{platform::GreenOf(colour)} << ' ' << int{platform::BlueOf(colour)}
                    << '\n';
        }
    }
    const std::vector<std::uint8_t> file = screen::EncodeBmp(image);
    std::ofstream out(folder + "/depth" + std::to_string(bitsPerPixel) + ".bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return !file.empty() && out.good() && listing.good();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_bmp_samples FOLDER\n");
        return 2;
    }
    for (const std::uint32_t depth : {1u, 4u, 8u, 24u}) {
        if (!WriteSample(argv[1], depth)) {
            std::fprintf(stderr, "cannot write the %u-bit sample\n", depth);
            return 1;
        }
    }
    return 0;
}
