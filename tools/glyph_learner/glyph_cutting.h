#pragma once

#include "game/canvas.h"
#include "platform/types.h"
#include "recog/reading_profile.h"
#include "screen/image/cx_image.h"

#include <vector>

namespace glyph_learner {

// The glyph boxes of the rectangle of the canvas, cut as the reader cuts them: the rectangle is
// reduced to ink and background with the profile's colour key, split at blank columns and
// each glyph trimmed to its ink rows. The boxes hold exactly the two colours.
std::vector<screen::CxImage> CutGlyphs(const game::Canvas& canvas, const platform::Rect& rect,
                                       const recog::ReadingProfile& profile);

} // namespace glyph_learner
