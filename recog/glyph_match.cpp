#include "recog/glyph_match.h"

#include "recog/glyph_templates.h"
#include "recog/run_length_code.h"
#include "screen/bit_count.h"

#include <algorithm>

namespace recog {

namespace {

// Values between a section's set id and its first template: the threshold and a reserved one.
constexpr std::size_t kSectionHeader = 3;
constexpr std::int32_t kLearningThreshold = 100;

} // namespace

std::optional<GlyphSection> FindGlyphSection(std::span<const std::int32_t> table,
                                             std::int32_t setId) {
    const auto id = std::find(table.begin(), table.end(), setId);
    if (id == table.end() || table.end() - id < static_cast<std::ptrdiff_t>(kSectionHeader)) {
        return std::nullopt;
    }
    GlyphSection section;
    section.threshold = *(id + 1);
    const auto end = std::find(id + kSectionHeader, table.end(), kSectionEnd);
    for (auto first = id + kSectionHeader; first != end;) {
        const auto code = std::find_if(first, end, [](std::int32_t value) { return value < 0; });
        if (code == end) {
            break;
        }
        const std::span<const std::int32_t> templ(first, code + 1);
        section.templates.push_back(
            GlyphTemplate{templ, CodeInk(templ), CharacterOfCode(*code), CodeRowBits(templ)});
        first = code + 1;
    }
    return section;
}

// The best template in order, as MatchGlyphCode describes, with `overlap(templ, target)` giving
// the overlap of a template that could still reach the target score.
template <typename Overlap>
char BestTemplate(std::int64_t glyphInk, const GlyphSection& section, bool learning,
                  Overlap overlap) {
    const std::int32_t threshold = learning ? kLearningThreshold : section.threshold;

    std::int32_t bestScore = 0;
    char best = '.';
    for (const GlyphTemplate& templ : section.templates) {
        // Only a score of `target` or more changes the answer. The overlap cannot exceed the
        // smaller ink, so a template that could not reach it is not walked, and the walk gives
        // up once it cannot.
        const std::int32_t target = std::max(threshold, bestScore + 1);
        if (MatchScore(std::min(glyphInk, templ.ink), glyphInk, templ.ink) < target) {
            continue;
        }
        const std::int32_t score = MatchScore(overlap(templ, target), glyphInk, templ.ink);
        if (score >= threshold && score > bestScore) {
            bestScore = score;
            best = templ.character;
        }
    }
    return best;
}

char MatchGlyphCode(std::span<const std::int32_t> glyphCode, const GlyphSection& section,
                    bool learning) {
    const std::int64_t glyphInk = CodeInk(glyphCode);
    return BestTemplate(glyphInk, section, learning,
                        [&](const GlyphTemplate& templ, std::int32_t target) {
                            return CodeOverlap(glyphCode, templ.code, glyphInk, templ.ink, target);
                        });
}

char MatchGlyphRows(std::span<const std::uint64_t> glyphRows, std::int64_t glyphInk,
                    const GlyphSection& section, bool learning) {
    // A glyph row's bits beyond the template's row (or past 64 columns) are clear, so the bits
    // both have set are exactly the positions the run walk finds ink in both.
    return BestTemplate(glyphInk, section, learning, [&](const GlyphTemplate& templ, std::int32_t) {
        const std::size_t rows = std::min(glyphRows.size(), templ.rows.size());
        std::int64_t overlap = 0;
        for (std::size_t y = 0; y < rows; ++y) {
            overlap += screen::CountBits(glyphRows[y] & templ.rows[y]);
        }
        return overlap;
    });
}

char MatchGlyphCode(std::span<const std::int32_t> glyphCode, std::span<const std::int32_t> table,
                    std::int32_t setId, bool learning) {
    const std::optional<GlyphSection> section = FindGlyphSection(table, setId);
    return section ? MatchGlyphCode(glyphCode, *section, learning) : '.';
}

} // namespace recog
