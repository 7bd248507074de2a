#include "recog/glyph_match.h"

#include "recog/glyph_templates.h"
#include "recog/run_length_code.h"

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
        section.templates.push_back(GlyphTemplate{templ, CodeInk(templ), CharacterOfCode(*code)});
        first = code + 1;
    }
    return section;
}

char MatchGlyphCode(std::span<const std::int32_t> glyphCode, const GlyphSection& section,
                    bool learning) {
    const std::int32_t threshold = learning ? kLearningThreshold : section.threshold;
    const std::int64_t glyphInk = CodeInk(glyphCode);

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
        const std::int32_t score = MatchScore(
            CodeOverlap(glyphCode, templ.code, glyphInk, templ.ink, target), glyphInk, templ.ink);
        if (score >= threshold && score > bestScore) {
            bestScore = score;
            best = templ.character;
        }
    }
    return best;
}

char MatchGlyphCode(std::span<const std::int32_t> glyphCode, std::span<const std::int32_t> table,
                    std::int32_t setId, bool learning) {
    const std::optional<GlyphSection> section = FindGlyphSection(table, setId);
    return section ? MatchGlyphCode(glyphCode, *section, learning) : '.';
}

} // namespace recog
