#pragma once

#include "platform/types.h"
#include "screen/cx_image.h"

#include <cstdint>
#include <optional>

namespace screen {

// Searches the image for the template. Candidate positions are taken row by row from the top,
// each row from the left; the first candidate whose every pixel matches wins. A pixel matches
// when its blue, green and red each differ from the template's by at most `tolerance`. Returns
// the match's centre, (left + w / 2, top + h / 2), relative to the image; nothing when the
// template is larger than the image, either picture is empty, or nothing matches.
//
// When either picture is palettised the comparison is exact and the tolerance is ignored.
std::optional<platform::Point> MatchTemplate(const CxImage& image, const CxImage& templ,
                                             std::int32_t tolerance);

// The same search, where a candidate matches with up to AllowedDifferences(w, h, percent)
// pixels that do not. When either picture is palettised no pixel may differ.
std::optional<platform::Point> MatchTemplateCounting(const CxImage& image, const CxImage& templ,
                                                     std::int32_t tolerance, double percent);

// The number of differing pixels that the counting search allows a w x h template: percent / 100
// x (w x h) in double precision, rounded to single precision and truncated towards zero (15 % of
// 23 x 23 allows 79). Negative allowances (below -1) let nothing match, as does a percent that is
// not a number; very large ones let every candidate match.
std::int64_t AllowedDifferences(std::uint32_t width, std::uint32_t height, double percent);

} // namespace screen
