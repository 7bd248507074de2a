#pragma once

#include "screen/image/cx_image.h"

#include <cstdint>
#include <vector>

namespace screen::detail {

// A box in colour space, bounds included: a pixel lies in it when each of its blue, green and
// red bytes does.
struct ColourBox {
    std::uint8_t lo[3]; // blue, green, red
    std::uint8_t hi[3];
};

// One template pixel as the fast search compares it.
struct PlannedPixel {
    std::uint32_t dx = 0;
    std::uint32_t dy = 0;
    std::uint32_t colourClass = 0;
};

// How the fast search takes a template apart for one search. Template pixels fall into colour
// classes; a class's box holds every image colour within the tolerance of one of its members.
// With few distinct colours each class is one colour and its box is exact; otherwise nearby
// colours share a class and its box only rules pixels out. The comparison order starts with
// pixels whose classes are rare in the image and takes the classes in turn, so that most
// candidates fail on their first few pixels.
struct SearchPlan {
    std::uint32_t width = 0;  // of the template
    std::uint32_t height = 0; // of the template
    std::int32_t tolerance = 0;
    std::uint64_t allowed = 0; // differing pixels a match may have
    std::vector<ColourBox> classBoxes;
    std::vector<std::uint32_t> classSizes; // template pixels in each class
    std::vector<double> classShares;       // estimated share of image pixels in each box
    std::vector<PlannedPixel> order;       // every template pixel once
};

// Most colour classes a plan uses; more distinct colours are merged into nearby groups.
constexpr std::uint32_t kMaxColourClasses = 32;

// The part of a plan that depends on the template and the tolerance alone, worked out once for
// repeated searches with the same template.
struct TemplateClasses {
    std::vector<ColourBox> boxes;
    // Each class's template pixels (indexes in row order), in an order spread over the template.
    std::vector<std::vector<std::uint32_t>> members;
};

// The template is 24-bit and 0 <= tolerance <= 254.
TemplateClasses ClassifyTemplate(const CxImage& templ, std::int32_t tolerance);

// The image pixels a plan looks at to judge how common each class is: a grid of at most 16 x 16
// pixels spread over the 24-bit image, each as blue | green << 8 | red << 16. The plan depends on
// the image through these alone.
std::vector<std::uint32_t> SamplePixels(const CxImage& image);

// Both images are 24-bit, the template fits in the image, `classes` is ClassifyTemplate of the
// template at `tolerance`, 0 <= tolerance <= 254 and allowed is below the template's pixel count.
SearchPlan MakeSearchPlan(const CxImage& image, const CxImage& templ,
                          const TemplateClasses& classes, std::int32_t tolerance,
                          std::uint64_t allowed);
// The same from the image's SamplePixels, which are not empty.
SearchPlan MakeSearchPlan(const std::vector<std::uint32_t>& samples, const CxImage& templ,
                          const TemplateClasses& classes, std::int32_t tolerance,
                          std::uint64_t allowed);

// Compares the template with the image at (left, top), pixel by pixel in row order, stopping at
// the first pixel over the allowance. Both images are 24-bit and the template fits there.
bool CandidateMatches(const CxImage& image, const CxImage& templ, std::uint32_t left,
                      std::uint32_t top, std::int32_t tolerance, std::uint64_t allowed);

} // namespace screen::detail
