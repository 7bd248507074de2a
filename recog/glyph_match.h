#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace recog {

// One template of a section, with what the matcher needs of it ready.
struct GlyphTemplate {
    std::span<const std::int32_t> code; // up to and including its character code
    std::int64_t ink = 0;
    char character = '.';
    std::vector<std::uint64_t> rows; // CodeRowBits of the code
};

// One digit set of a template table.
struct GlyphSection {
    std::int32_t threshold = 0;
    std::vector<GlyphTemplate> templates;
};

// The section of the set: the first value equal to setId, scanning from the table's start;
// its templates begin three values after it and end at the first kSectionEnd after it or at the
// table's end. Each template runs up to its negative character code; an unterminated tail is
// no template. Nothing when the set is not in the table.
std::optional<GlyphSection> FindGlyphSection(std::span<const std::int32_t> table,
                                             std::int32_t setId);

// The character of the template that scores best against the glyph's code, among the section's
// templates in order: a template becomes the best when its score is at least the threshold
// (the section's, or 100 when learning) and strictly above the best so far, which starts at 0.
// '.' when none does.
char MatchGlyphCode(std::span<const std::int32_t> glyphCode, const GlyphSection& section,
                    bool learning);

// MatchGlyphCode for a glyph no wider than 64 columns given as its rows of bits (column x in
// bit x) and its ink count: the same answer without walking run lengths.
char MatchGlyphRows(std::span<const std::uint64_t> glyphRows, std::int64_t glyphInk,
                    const GlyphSection& section, bool learning);

// The same against the set's section of a table; '.' when the set is not in the table.
char MatchGlyphCode(std::span<const std::int32_t> glyphCode, std::span<const std::int32_t> table,
                    std::int32_t setId, bool learning);

} // namespace recog
