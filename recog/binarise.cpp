#include "recog/binarise.h"

#include <algorithm>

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

// The values of a channel within the tolerance of the ink's: [low, low + span].
struct ChannelRange {
    int low = 0;
    unsigned span = 0;

    ChannelRange(std::uint8_t inkChannel, std::int32_t tolerance)
        : low(std::max(0, inkChannel - tolerance)),
          span(static_cast<unsigned>(std::min(255, inkChannel + tolerance) - low)) {}

    bool Contains(std::uint8_t value) const { return static_cast<unsigned>(value - low) <= span; }
};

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

    // A negative tolerance takes in no value; one of 255 or more takes in all of them.
    const bool anyValue = tolerance >= 0;
    const std::int32_t bounded = std::min<std::int32_t>(tolerance, 255);
    const ChannelRange blueRange(inkBlue, bounded);
    const ChannelRange greenRange(inkGreen, bounded);
    const ChannelRange redRange(inkRed, bounded);

    bool anyInk = false;
    for (std::uint32_t y = 0; y < image.Height(); ++y) {
        std::uint8_t* pixel = image.Row(y);
        for (std::uint32_t x = 0; x < image.Width(); ++x, pixel += 3) {
            const bool isInk = anyValue && blueRange.Contains(pixel[0]) &&
                               greenRange.Contains(pixel[1]) && redRange.Contains(pixel[2]);
            anyInk = anyInk || isInk;
            pixel[0] = isInk ? inkBlue : backBlue;
            pixel[1] = isInk ? inkGreen : backGreen;
            pixel[2] = isInk ? inkRed : backRed;
        }
    }
    return anyInk;
}

} // namespace recog
