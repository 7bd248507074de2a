#include "image_helpers.h"
#include "screen/template_search.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <utility>
#include <vector>

using platform::Colour;
using platform::MakeColour;
using platform::Point;
using screen::AllowedDifferences;
using screen::CxImage;
using screen::MatchTemplate;
using screen::MatchTemplateCounting;
using screen::testing::MakeImage;
using screen::testing::Paste;
using screen::testing::ReferenceSearch;
using screen::testing::SolidImage;

namespace {

using Found = std::optional<Point>;

CxImage RandomImage(std::uint32_t width, std::uint32_t height, std::mt19937& random) {
    return MakeImage(width, height, [&](std::uint32_t, std::uint32_t) {
        return static_cast<Colour>(random() & 0xFFFFFF);
    });
}

CxImage Crop(const CxImage& image, std::uint32_t left, std::uint32_t top, std::uint32_t width,
             std::uint32_t height) {
    return MakeImage(width, height, [&](std::uint32_t x, std::uint32_t y) {
        return image.GetPixelColour(left + x, top + y);
    });
}

// An 8-bit image with the given palette whose pixel (x, y) is indexAt(x, y).
template <typename IndexAt>
CxImage PalettisedImage(std::uint32_t width, std::uint32_t height,
                        const std::vector<Colour>& palette, IndexAt indexAt) {
    CxImage image;
    image.Create(width, height, 8);
    for (std::uint32_t i = 0; i < palette.size(); ++i) {
        image.SetPaletteColour(i, palette[i]);
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            image.SetPixelIndex(x, y, indexAt(x, y));
        }
    }
    return image;
}

} // namespace

TEST(AllowedDifferencesTest, RoundsToSinglePrecisionBeforeTruncating) {
    struct Case {
        std::uint32_t width, height;
        double percent;
        std::int64_t allowed;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {23, 23, 15, 79}, // 79.35
        {10, 10, 29, 29}, // 28.999999999999996 in double, 29 in single precision
        {10, 10, 57, 57}, // 56.99999999999999
        {13, 13, 15, 25}, // 25.35
        {23, 23, 0, 0},       {23, 23, 100, 529},
        {23, 23, 250, 1322},  {10, 10, -0.5, 0}, // -0.5 truncates to 0
        {10, 10, -1, -1},     {10, 10, nan, -1},
        {10, 10, 1e300, 100}, {10, 10, -1e300, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AllowedDifferences(c.width, c.height, c.percent), c.allowed)
            << c.width << "x" << c.height << " at " << c.percent << "%";
    }
}

TEST(MatchTemplateTest, TemplateOfTheImagesSizeMatchesOnlyAtTheOrigin) {
    std::mt19937 random(7);
    const CxImage image = RandomImage(7, 5, random);
    EXPECT_EQ(MatchTemplate(image, image, 0), (Found{{3, 2}}));
    EXPECT_EQ(MatchTemplateCounting(image, image, 0, 15), (Found{{3, 2}}));
    const CxImage wider = RandomImage(8, 5, random);
    const CxImage taller = RandomImage(7, 6, random);
    EXPECT_EQ(MatchTemplate(image, wider, 255), std::nullopt);
    EXPECT_EQ(MatchTemplate(image, taller, 255), std::nullopt);
    EXPECT_EQ(MatchTemplateCounting(image, taller, 0, 100), std::nullopt);
    // A one-pixel region and a one-pixel template.
    const CxImage pixel = SolidImage(1, 1, MakeColour(9, 8, 7));
    EXPECT_EQ(MatchTemplate(pixel, pixel, 0), (Found{{0, 0}}));
}

TEST(MatchTemplateTest, FirstOccurrenceInRowOrderWins) {
    std::mt19937 random(11);
    const CxImage templ = RandomImage(5, 4, random);
    for (const bool sameRow : {false, true}) {
        CxImage image = SolidImage(60, 40, MakeColour(0, 0, 0));
        // The later one is pasted first in each pair, the expected answer is the earlier one.
        if (sameRow) {
            Paste(image, templ, 40, 20);
            Paste(image, templ, 12, 20);
        } else {
            Paste(image, templ, 3, 30);
            Paste(image, templ, 50, 10);
        }
        const Point expected = sameRow ? Point{12 + 2, 20 + 2} : Point{50 + 2, 10 + 2};
        EXPECT_EQ(MatchTemplate(image, templ, 0), expected) << sameRow;
        EXPECT_EQ(MatchTemplateCounting(image, templ, 0, 10), expected) << sameRow;
    }
}

TEST(MatchTemplateTest, ToleranceIncludesItsBound) {
    const Colour base = MakeColour(100, 120, 140);
    const CxImage templ = SolidImage(3, 3, base);
    struct Case {
        int channel; // 0 red, 1 green, 2 blue
        int delta;
        std::int32_t tolerance;
        bool found;
    };
    const Case cases[] = {{0, 25, 25, true},   {0, 26, 25, false}, {1, -25, 25, true},
                          {1, -26, 25, false}, {2, 25, 25, true},  {2, 26, 25, false},
                          {0, 1, 0, false},    {2, 0, 0, true},    {1, 35, 35, true},
                          {1, 36, 35, false}};
    for (const Case& c : cases) {
        int channels[3] = {100, 120, 140};
        channels[c.channel] += c.delta;
        const Colour odd = MakeColour(static_cast<std::uint8_t>(channels[0]),
                                      static_cast<std::uint8_t>(channels[1]),
                                      static_cast<std::uint8_t>(channels[2]));
        CxImage image = SolidImage(40, 30, MakeColour(0, 0, 0));
        Paste(image, templ, 20, 10);
        image.SetPixelColour(22, 12, odd); // the template's last pixel
        const Found expected = c.found ? Found{{21, 11}} : std::nullopt;
        EXPECT_EQ(MatchTemplate(image, templ, c.tolerance), expected)
            << c.channel << " " << c.delta << " " << c.tolerance;
    }
}

TEST(MatchTemplateTest, CountingAllowsExactlyTheAllowance) {
    // 15 % of 23 x 23 allows 79 differing pixels.
    std::mt19937 random(5);
    const CxImage templ = RandomImage(23, 23, random);
    for (const int differing : {0, 78, 79, 80, 200}) {
        CxImage image = RandomImage(90, 70, random);
        Paste(image, templ, 60, 40);
        std::vector<int> order(23 * 23);
        for (int i = 0; i < 23 * 23; ++i) {
            order[i] = i;
        }
        std::shuffle(order.begin(), order.end(), random);
        for (int i = 0; i < differing; ++i) {
            const int x = 60 + order[i] % 23, y = 40 + order[i] / 23;
            image.SetPixelColour(x, y, image.GetPixelColour(x, y) ^ 0x808080);
        }
        const Found expected = differing <= 79 ? Found{{71, 51}} : std::nullopt;
        EXPECT_EQ(MatchTemplateCounting(image, templ, 25, 15), expected) << differing;
        EXPECT_EQ(MatchTemplate(image, templ, 25), differing == 0 ? expected : std::nullopt)
            << differing;
    }
}

TEST(MatchTemplateTest, OutOfRangeArgumentsAndEmptyPictures) {
    std::mt19937 random(3);
    const CxImage image = RandomImage(30, 20, random);
    const CxImage templ = Crop(image, 10, 5, 6, 4);
    const CxImage foreign = SolidImage(6, 4, MakeColour(1, 2, 3));
    EXPECT_EQ(MatchTemplate(image, templ, -1), std::nullopt);
    EXPECT_EQ(MatchTemplate(image, foreign, 255), (Found{{3, 2}}));
    EXPECT_EQ(MatchTemplate(image, foreign, std::numeric_limits<std::int32_t>::max()),
              (Found{{3, 2}}));
    EXPECT_EQ(MatchTemplateCounting(image, templ, 0, -5), std::nullopt);
    EXPECT_EQ(MatchTemplateCounting(image, templ, 0, std::nan("")), std::nullopt);
    EXPECT_EQ(MatchTemplateCounting(image, foreign, -1, 100), (Found{{3, 2}}));
    EXPECT_EQ(MatchTemplateCounting(image, foreign, 0, 1e300), (Found{{3, 2}}));
    EXPECT_EQ(MatchTemplate(CxImage(), templ, 0), std::nullopt);
    EXPECT_EQ(MatchTemplate(image, CxImage(), 0), std::nullopt);
    EXPECT_EQ(MatchTemplateCounting(CxImage(), CxImage(), 0, 100), std::nullopt);
}

TEST(MatchTemplateTest, PalettisedPicturesCompareExactly) {
    const std::vector<Colour> palette = {MakeColour(0, 0, 0), MakeColour(200, 10, 10),
                                         MakeColour(205, 10, 10), MakeColour(10, 200, 10)};
    // Index 1 everywhere, with a 3 x 2 block of index 3 at (7, 4) and a near copy (index 2,
    // within tolerance 5 of index 1) of the block's surroundings elsewhere.
    const CxImage image = PalettisedImage(20, 12, palette, [](std::uint32_t x, std::uint32_t y) {
        return (x >= 7 && x < 10 && y >= 4 && y < 6) ? 3u : 1u;
    });
    const CxImage block = PalettisedImage(3, 2, palette, [](auto, auto) { return 3u; });
    const CxImage nearPlain = PalettisedImage(3, 2, palette, [](auto, auto) { return 2u; });
    EXPECT_EQ(MatchTemplate(image, block, 0), (Found{{8, 5}}));
    // Tolerance and allowance are ignored: index 2 is never taken for index 1.
    EXPECT_EQ(MatchTemplate(image, nearPlain, 50), std::nullopt);
    EXPECT_EQ(MatchTemplateCounting(image, nearPlain, 50, 100), std::nullopt);
    // A 24-bit template is compared by colour with the palettised image, exactly.
    const CxImage trueColour = SolidImage(3, 2, MakeColour(10, 200, 10));
    EXPECT_EQ(MatchTemplate(image, trueColour, 0), (Found{{8, 5}}));
    const CxImage off = SolidImage(3, 2, MakeColour(11, 200, 10));
    EXPECT_EQ(MatchTemplate(image, off, 30), std::nullopt);
}

// A kept template plans a search from a few sampled pixels of the picture and uses the plan
// again for a picture whose samples are the same: the answer still comes from each picture's
// own pixels. The template lies between the sampled columns, so that all three pictures sample
// as plain black; a fourth and fifth picture of other samples push the first plan out.
TEST(MatchTemplateTest, AKeptTemplateAnswersForEachPictureWhoseSamplesAgree) {
    std::mt19937 random(17);
    const CxImage templ = RandomImage(8, 8, random);
    screen::SearchTemplate kept(templ);
    const CxImage plain = SolidImage(200, 120, MakeColour(0, 0, 0));
    CxImage upper = plain;
    Paste(upper, templ, 1, 40);
    CxImage lower = plain;
    Paste(lower, templ, 1, 80);
    CxImage grey = SolidImage(200, 120, MakeColour(90, 90, 90));
    Paste(grey, templ, 150, 10);
    CxImage noisy = RandomImage(200, 120, random);
    Paste(noisy, templ, 100, 100);
    const std::vector<std::pair<const CxImage*, Found>> searches = {
        {&upper, Point{5, 44}},  {&plain, std::nullopt},    {&lower, Point{5, 84}},
        {&grey, Point{154, 14}}, {&noisy, Point{104, 104}}, {&upper, Point{5, 44}},
        {&plain, std::nullopt},  {&grey, Point{154, 14}},   {&lower, Point{5, 84}},
    };
    for (std::size_t i = 0; i < searches.size(); ++i) {
        EXPECT_EQ(MatchTemplate(*searches[i].first, kept, 0), searches[i].second) << i;
        EXPECT_EQ(MatchTemplateCounting(*searches[i].first, kept, 0, 5), searches[i].second) << i;
    }
}

// The fast search against the reference scan on many pictures: random pixels, pictures made
// of a few colours (so that candidates agree in many pixels before they fail), planted copies
// with noise just inside and just outside the tolerance, templates wider than 64 pixels and
// templates with many colours.
TEST(MatchTemplateTest, AgreesWithTheReferenceScan) {
    std::mt19937 random(20240611);
    auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    int found = 0;
    for (int round = 0; round < 700; ++round) {
        const bool wide = round % 10 == 0;
        const auto width = static_cast<std::uint32_t>(wide ? uniform(70, 200) : uniform(1, 120));
        const auto height = static_cast<std::uint32_t>(uniform(1, 60));
        const int kind = uniform(0, 3);
        std::vector<Colour> palette(static_cast<std::size_t>(uniform(1, 4)));
        for (Colour& colour : palette) {
            colour = random() & 0xFFFFFF;
        }
        const std::int32_t tolerance =
            std::array<std::int32_t, 6>{0, 1, 25, 35, 3, 60}[uniform(0, 5)];
        const int noise = kind == 3 ? tolerance + 1 : tolerance;
        auto jitter = [&](Colour colour, int spread) {
            if (spread == 0) {
                return colour;
            }
            Colour out = 0;
            for (int c = 0; c < 3; ++c) {
                const int v =
                    static_cast<int>((colour >> (8 * c)) & 0xFF) + uniform(-spread, spread);
                out |= static_cast<Colour>(std::clamp(v, 0, 255)) << (8 * c);
            }
            return out;
        };
        CxImage image = MakeImage(width, height, [&](std::uint32_t, std::uint32_t) {
            if (kind == 0) {
                return static_cast<Colour>(random() & 0xFFFFFF);
            }
            return jitter(palette[random() % palette.size()], kind == 1 ? 0 : noise / 2);
        });
        const auto tw = static_cast<std::uint32_t>(
            std::min<int>(static_cast<int>(width) + uniform(-1, 1) * (round % 7 == 0),
                          wide ? uniform(60, 100) : uniform(1, 25)));
        const auto th = static_cast<std::uint32_t>(std::max(
            1, std::min<int>(static_cast<int>(height) + (round % 11 == 0), uniform(1, 25))));
        CxImage templ;
        if (tw >= 1 && tw <= width && th <= height && uniform(0, 1) == 1) {
            // A piece of the image, pasted again further down with noise.
            const auto left = static_cast<std::uint32_t>(uniform(0, static_cast<int>(width - tw)));
            const auto top = static_cast<std::uint32_t>(uniform(0, static_cast<int>(height - th)));
            templ = Crop(image, left, top, tw, th);
            const auto left2 = static_cast<std::uint32_t>(uniform(0, static_cast<int>(width - tw)));
            const auto top2 = static_cast<std::uint32_t>(
                uniform(static_cast<int>(top), static_cast<int>(height - th)));
            for (std::uint32_t y = 0; y < th; ++y) {
                for (std::uint32_t x = 0; x < tw; ++x) {
                    image.SetPixelColour(left2 + x, top2 + y,
                                         jitter(templ.GetPixelColour(x, y), noise));
                }
            }
        } else {
            templ = MakeImage(std::max(1u, tw), th, [&](std::uint32_t, std::uint32_t) {
                return kind == 0 && uniform(0, 3) == 0
                           ? static_cast<Colour>(random() & 0xFFFFFF)
                           : jitter(palette[random() % palette.size()], noise / 2);
            });
        }
        const double percent = std::array<double, 6>{0, 5, 15, 29, 50, 1.5}[uniform(0, 5)];
        const Found exact = MatchTemplate(image, templ, tolerance);
        ASSERT_EQ(exact, ReferenceSearch(image, templ, tolerance, 0))
            << "round " << round << ": " << width << "x" << height << " template " << templ.Width()
            << "x" << templ.Height() << " tolerance " << tolerance;
        const std::int64_t allowed = AllowedDifferences(templ.Width(), templ.Height(), percent);
        ASSERT_EQ(MatchTemplateCounting(image, templ, tolerance, percent),
                  ReferenceSearch(image, templ, tolerance, allowed))
            << "round " << round << " percent " << percent;
        // The same template kept for repeated searches answers alike at each tolerance.
        screen::SearchTemplate kept(templ);
        for (const std::int32_t again : {tolerance, 25, tolerance}) {
            ASSERT_EQ(MatchTemplate(image, kept, again), ReferenceSearch(image, templ, again, 0))
                << "round " << round << " kept, tolerance " << again;
        }
        ASSERT_EQ(MatchTemplateCounting(image, kept, tolerance, percent),
                  ReferenceSearch(image, templ, tolerance, allowed))
            << "round " << round << " kept, percent " << percent;
        found += exact.has_value();
    }
    // The cases must exercise both outcomes.
    EXPECT_GT(found, 100);
    EXPECT_LT(found, 600);
}
