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
    const auto first = id + kSectionHeader;
    const auto end = std::find(first, table.end(), kSectionEnd);
    return GlyphSection{*(id + 1), std::span<const std::int32_t>(first, end)};
}

char MatchGlyphCode(std::span<const std::int32_t> glyphCode, std::span<const std::int32_t> table,
                    std::int32_t setId, bool learning) {
    const std::optional<GlyphSection> section = FindGlyphSection(table, setId);
    if (!section) {
        return '.';
    }
    const std::int32_t threshold = learning ? kLearningThreshold : section->threshold;
    const std::int64_t glyphInk = CodeInk(glyphCode);

    std::int32_t bestScore = 0;
    char best = '.';
    std::span<const std::int32_t> rest = section->templates;
    while (!rest.empty()) {
        // A template runs up to and including its negative character code; an unterminated
        // tail at the section's end is no template.
        const auto code =
            std::find_if(rest.begin(), rest.end(), [](std::int32_t value) { return value < 0; });
        if (code == rest.end()) {
            break;
        }
        const std::span<const std::int32_t> templ(rest.begin(), code + 1);
        const std::int32_t score =
            MatchScore(CodeOverlap(glyphCode, templ), glyphInk, CodeInk(templ));
        if (score >= threshold && score > bestScore) {
            bestScore = score;
            best = CharacterOfCode(*code);
        }
        rest = std::span<const std::int32_t>(code + 1, rest.end());
    }
    return best;
}

} // namespace recog
