#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace recog {

// One picture of a digit for the template table: a glyph box as the reader cuts it (a blank
// column on each side, trimmed to its ink rows) and the character it shows.
struct GlyphSample {
    screen::CxImage box;
    platform::Colour background = 0;
    char character = '0';
};

// The pictures of one section of the table, in the order their templates should take.
struct GlyphSetSamples {
    std::int32_t setId = 0;
    std::int32_t reserved = 0;
    std::string name; // says in the generated source what the set holds
    std::vector<GlyphSample> glyphs;
};

// The template of a glyph: its run-length code with the final -1 replaced by the character's
// code. Empty for an empty picture.
std::vector<std::int32_t> MakeGlyphTemplate(const GlyphSample& glyph);

// The whole table: for each set its id, the threshold, its reserved value, its templates and the
// section end.
std::vector<std::int32_t> BuildGlyphTable(std::span<const GlyphSetSamples> sets);

// The C++ source of recog/glyph_templates.cpp holding that table.
std::string WriteGlyphTemplateSource(std::span<const GlyphSetSamples> sets);

} // namespace recog
