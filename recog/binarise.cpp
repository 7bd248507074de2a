#include "recog/binarise.h"

#include <array>
#include <cstdlib>

namespace recog {

namespace {

using screen::CxImage;

// A 24-bit copy of a palettised picture, so that the two colours can be written exactly.
CxImage TrueColourCopy(const CxImage& image) {
    CxImage copy;
    if (!copy.Create(image.Width(), image.Height(), 24)) {
        return copy;
    }
    for (std::uint32_t y = 0; y < image.Height(); ++y) {
        for (std::uint32_t x = 0; x < image.Width(); ++x) {
            copy.SetPixelColour(x, y, image.GetPixelColour(x, y));
        }
    }
    return copy;
}

// For each value of a channel, whether it lies within the tolerance of the ink's.
std::array<bool, 256> ChannelWithin(std::uint8_t inkChannel, std::int32_t tolerance) {
    std::array<bool, 256> within{};
    for (int value = 0; value < 256; ++value) {
        within[static_cast<std::size_t>(value)] = std::abs(value - inkChannel) <= tolerance;
    }
    return within;
}

} // namespace

bool BinariseByColour(CxImage& image, platform::Colour ink, platform::Colour background,
                      std::int32_t tolerance) {
    if (!image.IsValid()) {
        return false;
    }
    if (image.BitsPerPixel() != 24) {
        image = TrueColourCopy(image);
    }
    const std::uint8_t inkBlue = platform::BlueOf(ink);
    const std::uint8_t inkGreen = platform::GreenOf(ink);
    const std::uint8_t inkRed = platform::RedOf(ink);
    const std::uint8_t backBlue = platform::BlueOf(background);
    const std::uint8_t backGreen = platform::GreenOf(background);
    const std::uint8_t backRed = platform::RedOf(background);

    const std::array<bool, 256> blueWithin = ChannelWithin(inkBlue, tolerance);
    const std::array<bool, 256> greenWithin = ChannelWithin(inkGreen, tolerance);
    const std::array<bool, 256> redWithin = ChannelWithin(inkRed, tolerance);

    bool anyInk = false;
    for (std::uint32_t y = 0; y < image.Height(); ++y) {
        std::uint8_t* pixel = image.Row(y);
        for (std::uint32_t x = 0; x < image.Width(); ++x, pixel += 3) {
            const bool isInk = blueWithin[pixel[0]] && greenWithin[pixel[1]] && redWithin[pixel[2]];
            anyInk = anyInk || isInk;
            pixel[0] = isInk ? inkBlue : backBlue;
            pixel[1] = isInk ? inkGreen : backGreen;
            pixel[2] = isInk ? inkRed : backRed;
        }
    }
    return anyInk;
}

} // namespace recog
