#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"
#include "screen/search_plan.h"

#include <optional>

namespace screen::detail {

// The first candidate, in row order, whose pixels differ from the template's in at most
// plan.allowed places: the top-left corner of the match. Candidates are taken 64 at a time, one
// bit each: per template pixel, in the plan's order, one AND (or one bit-sliced count) rules
// out every candidate whose pixel under it is not in the pixel's class box. A group of 64 stops
// as soon as none is left, and the few that pass every pixel are confirmed one by one.
std::optional<platform::Point> MaskSearch(const CxImage& image, const CxImage& templ,
                                          const SearchPlan& plan);

} // namespace screen::detail
