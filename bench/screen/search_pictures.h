#pragma once

// Pictures for measuring the template search: random pixels, a drawn game screen, and the
// worst case for an early-reject scan. Deterministic for a given seed.

#include "platform/types.h"
#include "screen/image/cx_image.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>

namespace screen::bench {

using platform::Colour;
using platform::MakeColour;

enum class PictureKind { Random, GameScreen, WorstCase };

inline void FillRect(CxImage& image, int x1, int y1, int x2, int y2, Colour colour) {
    for (int y = std::max(y1, 0); y <= y2 && y < static_cast<int>(image.Height()); ++y) {
        for (int x = std::max(x1, 0); x <= x2 && x < static_cast<int>(image.Width()); ++x) {
            image.SetPixelColour(x, y, colour);
        }
    }
}

inline Colour Blend(Colour a, Colour b, int numerator, int denominator) {
    auto mix = [&](int ca, int cb) {
        return static_cast<std::uint8_t>(ca + (cb - ca) * numerator / denominator);
    };
    return MakeColour(mix(platform::RedOf(a), platform::RedOf(b)),
                      mix(platform::GreenOf(a), platform::GreenOf(b)),
                      mix(platform::BlueOf(a), platform::BlueOf(b)));
}

// A vertical gradient from `top` to `bottom` colour over the rectangle.
inline void GradientRect(CxImage& image, int x1, int y1, int x2, int y2, Colour top,
                         Colour bottom) {
    for (int y = y1; y <= y2; ++y) {
        FillRect(image, x1, y, x2, y, Blend(top, bottom, y - y1, std::max(1, y2 - y1)));
    }
}

// A line of blocky text: each letter a random 5 x 7 pattern scaled by `scale`, in `ink` with a
// one-pixel `outline` around its strokes, on whatever lies beneath.
inline void DrawText(CxImage& image, int x, int y, int letters, int scale, Colour ink,
                     Colour outline, std::mt19937& random) {
    for (int letter = 0; letter < letters; ++letter, x += 6 * scale) {
        const std::uint64_t pattern = random() | (std::uint64_t{random()} << 32);
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                if ((pattern >> (row * 5 + column)) & 1) {
                    const int px = x + column * scale, py = y + row * scale;
                    FillRect(image, px - 1, py - 1, px + scale, py + scale, outline);
                }
            }
        }
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                if ((pattern >> (row * 5 + column)) & 1) {
                    const int px = x + column * scale, py = y + row * scale;
                    FillRect(image, px, py, px + scale - 1, py + scale - 1, ink);
                }
            }
        }
    }
}

constexpr Colour kNavy = MakeColour(10, 46, 64);
constexpr Colour kPanelBlue = MakeColour(55, 140, 230);
constexpr Colour kBrightBlue = MakeColour(0, 156, 255);
constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr Colour kOrange = MakeColour(255, 150, 0);
constexpr Colour kYellow = MakeColour(255, 220, 60);
constexpr Colour kDarkText = MakeColour(33, 33, 33);

// The kind of icon the game shows: a w x h square on navy, with a white house (roof, body and
// a navy door) for the larger size, or the bright blue tile with a darker corner and a navy
// bottom edge for the smaller one. Edges are softened the way a scaled drawing is.
inline CxImage GameIcon(std::uint32_t size) {
    CxImage icon;
    icon.Create(size, size, 24);
    const int s = static_cast<int>(size);
    if (size >= 20) {
        FillRect(icon, 0, 0, s - 1, s - 1, kNavy);
        const int mid = s / 2;
        for (int y = 3; y <= mid; ++y) { // roof
            const int half = y - 3;
            FillRect(icon, mid - half, y, mid + half, y, kWhite);
            icon.SetPixelColour(mid - half - 1, y, Blend(kNavy, kWhite, 1, 2));
            icon.SetPixelColour(mid + half + 1, y, Blend(kNavy, kWhite, 1, 2));
        }
        FillRect(icon, mid - 6, mid + 1, mid + 6, s - 4, kWhite); // body
        FillRect(icon, mid - 2, s - 9, mid + 2, s - 4, kNavy);    // door
        FillRect(icon, mid - 6, s - 3, mid + 6, s - 3, Blend(kNavy, kWhite, 1, 3));
    } else {
        FillRect(icon, 0, 0, s - 1, s - 1, kBrightBlue);
        for (int y = 0; y < s / 2 + 2; ++y) {
            FillRect(icon, 0, y, s / 2 + 1 - y, y, MakeColour(0, 100, 190));
        }
        FillRect(icon, 0, s - 2, s - 1, s - 1, MakeColour(0, 62, 102));
    }
    return icon;
}

// A region of a drawn game screen: a gradient backdrop, flat panels in the game's colours,
// bars of outlined white text on blue, dark text on white panels, buttons with orange edges,
// gradient strips and navy tiles, and icons of other shapes in the template's colours.
inline CxImage GameScreenPicture(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
    std::mt19937 random(seed);
    CxImage image;
    image.Create(width, height, 24);
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    GradientRect(image, 0, 0, w - 1, h - 1, MakeColour(20, 90, 170), MakeColour(5, 30, 70));
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 6; ++i) { // white panels in blue borders, with dark text
        const int x = pick(0, w - 120), y = pick(0, h - 60);
        const int pw = pick(80, 180), ph = pick(40, 90);
        FillRect(image, x, y, x + pw, y + ph, kPanelBlue);
        FillRect(image, x + 3, y + 3, x + pw - 3, y + ph - 3, kWhite);
        DrawText(image, x + 8, y + 8, pw / 12, 1, kDarkText, kWhite, random);
    }
    for (int i = 0; i < 5; ++i) { // navy tiles and bars
        const int x = pick(0, w - 60), y = pick(0, h - 40);
        FillRect(image, x, y, x + pick(30, 120), y + pick(20, 60), kNavy);
    }
    for (int i = 0; i < 4; ++i) { // blue bars with outlined white lettering
        const int x = pick(0, w - 150), y = pick(0, h - 30);
        FillRect(image, x, y, x + pick(100, 200), y + 24, kBrightBlue);
        DrawText(image, x + 4, y + 3, 8, 2, kWhite, MakeColour(90, 50, 20), random);
    }
    for (int i = 0; i < 3; ++i) { // yellow buttons with orange edges, and gradient strips
        const int x = pick(0, w - 60), y = pick(0, h - 40);
        FillRect(image, x, y, x + 40, y + 27, kYellow);
        FillRect(image, x, y, x + 40, y + 2, kOrange);
        FillRect(image, x, y + 25, x + 40, y + 27, kOrange);
        const int gx = pick(0, w - 30), gy = pick(0, h - 40);
        GradientRect(image, gx, gy, gx + 18, gy + 29, kWhite, MakeColour(150, 220, 255));
    }
    for (int i = 0; i < 6; ++i) { // other icons in the same colours: white squares on navy
        const int x = pick(0, w - 30), y = pick(0, h - 30);
        FillRect(image, x, y, x + 22, y + 22, kNavy);
        FillRect(image, x + 5, y + 5, x + 17, y + 17, kWhite);
    }
    return image;
}

// A region where every candidate fails only at the template's last pixel, and that template:
// a picture of one colour whose last `oddPixels` pixels (in row order) differ, and a region of
// that colour. The exact search needs 1 odd pixel; the counting search one more than it allows.
inline CxImage WorstCaseTemplate(std::uint32_t size, std::uint32_t oddPixels) {
    CxImage templ;
    templ.Create(size, size, 24);
    for (std::uint32_t i = 0; i < size * size; ++i) {
        templ.SetPixelColour(i % size, i / size, i + oddPixels >= size * size ? kWhite : kNavy);
    }
    return templ;
}

inline CxImage WorstCasePicture(std::uint32_t width, std::uint32_t height) {
    CxImage image;
    image.Create(width, height, 24);
    FillRect(image, 0, 0, static_cast<int>(width) - 1, static_cast<int>(height) - 1, kNavy);
    return image;
}

inline CxImage RandomPicture(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
    std::mt19937 random(seed);
    CxImage image;
    image.Create(width, height, 24);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            image.SetPixelColour(x, y, random() & 0xFFFFFF);
        }
    }
    return image;
}

// A search case: the region, the template, and where the template was put (present) or not.
struct SearchCase {
    CxImage region;
    CxImage templ;
};

// `present` puts the template near the end of the region: 3 pixels from its right edge and 2
// from its bottom. `allowed` is the number of differing pixels the search will allow, for the
// worst case.
inline SearchCase MakeSearchCase(PictureKind kind, std::uint32_t templateSize, bool present,
                                 std::uint32_t allowed = 0, std::uint32_t width = 430,
                                 std::uint32_t height = 320) {
    SearchCase c;
    switch (kind) {
    case PictureKind::Random:
        c.region = RandomPicture(width, height, 1234);
        c.templ = RandomPicture(templateSize, templateSize, 99);
        break;
    case PictureKind::GameScreen:
        c.region = GameScreenPicture(width, height, 4321);
        c.templ = GameIcon(templateSize);
        break;
    case PictureKind::WorstCase:
        c.region = WorstCasePicture(width, height);
        c.templ = WorstCaseTemplate(templateSize, allowed + 1);
        break;
    }
    if (present) {
        const std::uint32_t left = width - templateSize - 3, top = height - templateSize - 2;
        for (std::uint32_t y = 0; y < templateSize; ++y) {
            for (std::uint32_t x = 0; x < templateSize; ++x) {
                c.region.SetPixelColour(left + x, top + y, c.templ.GetPixelColour(x, y));
            }
        }
    }
    return c;
}

// The centre of the template that MakeSearchCase planted, or nothing.
inline std::optional<platform::Point> PlantedCentre(std::uint32_t templateSize, bool present,
                                                    std::uint32_t width = 430,
                                                    std::uint32_t height = 320) {
    std::optional<platform::Point> centre;
    if (present) {
        const auto size = static_cast<std::int32_t>(templateSize);
        centre.emplace();
        centre->x = static_cast<std::int32_t>(width) - size - 3 + size / 2;
        centre->y = static_cast<std::int32_t>(height) - size - 2 + size / 2;
    }
    return centre;
}

} // namespace screen::bench
