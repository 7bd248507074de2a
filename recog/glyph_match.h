#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace recog {

// One digit set of a template table.
struct GlyphSection {
    std::int32_t threshold = 0;
    // The templates, one after another, each ending with its negative character code.
    std::span<const std::int32_t> templates;
};

// The section of the set: the first value equal to setId, scanning from the table's start;
// its templates begin three values after it and end at the first kSectionEnd after it or at the
// table's end. Nothing when the set is not in the table.
std::optional<GlyphSection> FindGlyphSection(std::span<const std::int32_t> table,
                                             std::int32_t setId);

// The character of the template that scores best against the glyph's code, among the set's
// templates in order: a template becomes the best when its score is at least the threshold
// (the section's, or 100 when learning) and strictly above the best so far, which starts at 0.
// '.' when none does, or the set is not in the table.
char MatchGlyphCode(std::span<const std::int32_t> glyphCode, std::span<const std::int32_t> table,
                    std::int32_t setId, bool learning);

} // namespace recog
