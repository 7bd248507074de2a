#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace recog {

// The run-length code of a glyph. Rows are encoded from the top; each row is the lengths of
// its alternating runs, beginning with a background run, and is closed by 0. Read as one
// sequence, background and ink places alternate across rows and the row terminator 0 stands in
// an ink place; a 0 in a background place is an empty background run (a row that begins with
// ink). A row that ends with ink gets an empty background run before its terminator, so that
// the terminator always falls in an ink place. After the last row comes a negative terminator:
// -1 for a glyph being read, the character's code in a template.

// The code used while reading.
constexpr std::int32_t kGlyphCodeEnd = -1;

// The code of a 24-bit picture: a pixel equal to `background` extends a background run, any
// other pixel an ink run. Ends with kGlyphCodeEnd; empty for an empty picture.
std::vector<std::int32_t> EncodeGlyph(const screen::CxImage& box, platform::Colour background);

// The first 64 columns of each row of a code as bits, column x in bit x: the rows that
// CodeOverlap walks, so that the overlap of a glyph no wider than 64 columns with the code is
// the sum over the common rows of the set bits both have.
std::vector<std::uint64_t> CodeRowBits(std::span<const std::int32_t> code);

// The sum of the ink runs of a code, up to its negative terminator or its end.
std::int64_t CodeInk(std::span<const std::int32_t> code);

// The number of positions that are ink in both codes when their top-left corners are laid on
// each other. Walks the two run lists side by side without building pixels; rows beyond the end
// of the shorter code and parts of rows beyond the end of the other's row overlap nothing.
std::int64_t CodeOverlap(std::span<const std::int32_t> a, std::span<const std::int32_t> b);

// The same for codes of the given ink counts, giving up as soon as the overlap can no longer
// make a score of targetScore: the result is then below the real overlap and its score below
// targetScore. A result that scores targetScore or more is the real overlap.
std::int64_t CodeOverlap(std::span<const std::int32_t> a, std::span<const std::int32_t> b,
                         std::int64_t inkA, std::int64_t inkB, std::int32_t targetScore);

// The score in percent of a template against a glyph: the overlap divided by the larger of the
// two ink counts, in double precision, times 100, truncated. 0 when neither has ink.
std::int32_t MatchScore(std::int64_t overlap, std::int64_t glyphInk, std::int64_t templateInk);
// MatchScore of two codes.
std::int32_t CodeScore(std::span<const std::int32_t> glyph, std::span<const std::int32_t> templ);

// Character codes of templates: '0' is -9999, '1' to '9' are -1 to -9, any other character c
// is -c.
std::int32_t CharacterCode(char character);
// The character of a negative code: '0' for -9999, '1' to '9' for -1 to -9, otherwise the
// character whose code is |code| (its low byte).
char CharacterOfCode(std::int32_t code);

} // namespace recog
