#pragma once

#include "input/debug_log.h"
#include "platform/types.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace recog {

// What the learning mode remembers during one run: where unknown glyphs are dumped, the debug
// log that receives their run-length text, how many were dumped and the hashes of those dumped.
struct GlyphLearning {
    std::string dumpPrefix; // the start of each dump's file name
    input::DebugLog* log = nullptr;
    std::int32_t counter = 0;
    std::vector<std::uint32_t> dumpedHashes;
};

// The start of the dump file names for an executable at `executablePath`: the path up to (not
// including) its last upper-case 'R', or nothing when it has none, followed by the folder
// "unknown" and "new_lett_".
std::string GlyphDumpPrefix(const std::string& executablePath);

// The run-length code of a glyph as the learning mode writes it: "," then every run and row
// terminator followed by ",", the last row's terminator followed by "-1" instead.
std::string LearningText(std::span<const std::int32_t> glyphCode);

// Dumps a glyph that no template matched, once per distinct picture in the run: the counter
// goes up; a picture whose hash was dumped before is skipped (the counter goes back); otherwise
// the picture is saved as a 24-bit BMP file named by the prefix, the counter and ".bmp", and a
// line "case 0x<hash>: return 'new lett <counter>' ; <learning text>" goes to the debug log.
// Files that cannot be written are skipped silently.
void LearnGlyph(GlyphLearning& learning, const screen::CxImage& box, platform::Colour background);

} // namespace recog
