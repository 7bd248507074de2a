// tolvin-glyph-learner: renders every number the practice game can draw in every place, cuts
// the digits as the reader cuts them, keeps each distinct glyph once with the digit it shows
// and writes the reader's template table from them.
//
//   tolvin-glyph-learner <file>           write the table source to <file>
//   tolvin-glyph-learner --check <file>   compare with <file>; exit 1 on a difference
#include "game/canvas.h"
#include "game/layout.h"
#include "game/renderer.h"
#include "recog/glyph_table_writer.h"
#include "recog/reading_profile.h"
#include "recog/run_length_code.h"
#include "tools/glyph_learner/glyph_cutting.h"
#include "tools/glyph_learner/number_scenes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The small '7' that opens the small digits: the reader's reference glyph, which the game's
// regular small '7' draws exactly.
const std::vector<std::int32_t> kReferenceSmallSeven = {1, 5, 1, 0, 5, 1, 1, 0, 4, 1, 2, 0, 3,
                                                        2, 2, 0, 3, 1, 3, 0, 3, 1, 3, 0, 2, 1,
                                                        4, 0, 2, 1, 4, 0, 2, 1, 4, 0, -7};

// The distinct glyphs of one digit set, in the order first met.
struct GlyphCollection {
    recog::GlyphSetSamples samples;
    // The run-length code of each glyph kept (its character code left out) and its character.
    std::map<std::vector<std::int32_t>, char> seen;

    // False when the same picture was met before as another digit (no table could tell them
    // apart) or the picture is empty.
    bool Add(screen::CxImage box, platform::Colour background, char character) {
        recog::GlyphSample sample{std::move(box), background, character};
        std::vector<std::int32_t> code = recog::MakeGlyphTemplate(sample);
        if (code.empty()) {
            return false;
        }
        code.pop_back();
        const auto [known, added] = seen.emplace(std::move(code), character);
        if (added) {
            samples.glyphs.push_back(std::move(sample));
        }
        return known->second == character;
    }

    // Groups the glyphs by digit, '0' to '9', keeping the order first met within a digit.
    void SortByDigit() {
        std::stable_sort(samples.glyphs.begin(), samples.glyphs.end(),
                         [](const recog::GlyphSample& a, const recog::GlyphSample& b) {
                             return a.character < b.character;
                         });
    }
};

std::string DigitsOf(int value) {
    return std::to_string(value);
}

// Collects the glyphs of every drawn number; false (with a message) when a number does not cut
// into one glyph per digit, as the reader could then not read it.
bool CollectGlyphs(GlyphCollection& small, GlyphCollection& large) {
    bool ok = true;
    game::Canvas canvas(game::kContentWidth, game::kContentHeight);
    glyph_learner::ForEachNumberScene([&](const game::GameView& view,
                                          const std::vector<glyph_learner::DrawnNumber>& numbers) {
        game::RenderView(view, canvas);
        for (const glyph_learner::DrawnNumber& number : numbers) {
            const std::string digits = DigitsOf(number.value);
            std::vector<screen::CxImage> boxes =
                glyph_learner::CutGlyphs(canvas, number.rect, *number.profile);
            if (boxes.size() != digits.size()) {
                std::fprintf(stderr, "%d at (%d, %d) cuts into %zu glyphs instead of %zu\n",
                             number.value, number.rect.left, number.rect.top, boxes.size(),
                             digits.size());
                ok = false;
                continue;
            }
            GlyphCollection& set =
                number.profile->glyphSet == recog::kSmallDigitSet ? small : large;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (!set.Add(std::move(boxes[i]), number.profile->background, digits[i])) {
                    std::fprintf(stderr, "digit %c of %d at (%d, %d) looks like another digit\n",
                                 digits[i], number.value, number.rect.left, number.rect.top);
                    ok = false;
                }
            }
        }
    });
    return ok;
}

// Moves the reference '7' to the front of the small digits; false when the game did not draw it.
bool PutReferenceSevenFirst(recog::GlyphSetSamples& small) {
    auto seven =
        std::find_if(small.glyphs.begin(), small.glyphs.end(), [](const recog::GlyphSample& glyph) {
            return recog::MakeGlyphTemplate(glyph) == kReferenceSmallSeven;
        });
    if (seven == small.glyphs.end()) {
        return false;
    }
    std::rotate(small.glyphs.begin(), seven, std::next(seven));
    return true;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = args.size() == 2 && args[0] == "--check";
    if (!check && args.size() != 1) {
        std::fprintf(stderr, "usage: tolvin-glyph-learner <file> | --check <file>\n");
        return 2;
    }
    const std::string& path = args.back();

    GlyphCollection small;
    small.samples = {recog::kSmallDigitSet, 0, "small digits", {}};
    GlyphCollection large;
    large.samples = {recog::kLargeDigitSet, 1, "large digits", {}};
    if (!CollectGlyphs(small, large)) {
        return 1;
    }
    small.SortByDigit();
    large.SortByDigit();
    if (!PutReferenceSevenFirst(small.samples)) {
        std::fprintf(stderr, "the game draws no small '7' like the reference one\n");
        return 1;
    }

    const std::vector<recog::GlyphSetSamples> sets = {small.samples, large.samples};
    const std::string source = recog::WriteGlyphTemplateSource(sets);
    std::printf("small digits: %zu templates, large digits: %zu templates, %zu values\n",
                small.samples.glyphs.size(), large.samples.glyphs.size(),
                recog::BuildGlyphTable(sets).size());
    if (!check) {
        if (!WriteFile(path, source)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        return 0;
    }
    std::string committed;
    if (!ReadFile(path, committed)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    if (committed != source) {
        std::fprintf(stderr,
                     "%s differs from the table learnt from the game; regenerate it with "
                     "tolvin-glyph-learner %s\n",
                     path.c_str(), path.c_str());
        return 1;
    }
    return 0;
}
