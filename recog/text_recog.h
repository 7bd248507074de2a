#pragma once

#include "platform/types.h"
#include "recog/glyph_learning.h"
#include "recog/glyph_match.h"
#include "recog/glyph_templates.h"
#include "recog/ink_mask.h"
#include "recog/reading_profile.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace recog {

// Reads the numbers that the game draws as pictures: the picture of a rectangle, cut from the
// window by the caller, is reduced to ink and background by a colour key, split into glyphs at
// blank columns, each glyph matched as run lengths against the templates of one digit set, and
// the characters parsed as a decimal number.
class TextRecog {
public:
    explicit TextRecog(GlyphLearning& learning,
                       std::span<const std::int32_t> templates = GlyphTemplates);
    virtual ~TextRecog() = default;

    // Stores the window the pictures are cut from and the game's origin (both kept for the
    // caller, not used by reading) and the digit set to match against.
    void Configure(platform::WindowHandle window, std::int32_t originX, std::int32_t originY,
                   std::int32_t glyphSet);

    // The text drawn in the picture, which is the whole rectangle read: one character per glyph,
    // '.' for a glyph that matches no template. Empty for an empty picture.
    std::string ReadText(screen::CxImage image, platform::Colour ink, platform::Colour background,
                         bool learning, std::int32_t tolerance, std::int32_t gap, bool trim);
    std::string ReadText(screen::CxImage image, const ReadingProfile& profile);
    // The same, read in place from colour words (the rectangle of a window's copy), without
    // cutting a picture first.
    std::string ReadColours(const ColourView& view, platform::Colour ink,
                            platform::Colour background, bool learning, std::int32_t tolerance,
                            std::int32_t gap, bool trim);

    // The character of the template that best matches the glyph box, or '.'.
    char MatchGlyph(const screen::CxImage& box, platform::Colour background, bool learning) const;

    // Dumps an unknown glyph through the learning state (see recog::LearnGlyph).
    void LearnGlyph(const screen::CxImage& box, platform::Colour background);

    // The decimal digits of the text in order, every other character skipped; negated when the
    // text begins with '-'. 0 for an empty text. Wraps around modulo 2^32 when too long.
    static std::int32_t ParseNumber(const std::string& text);

    platform::WindowHandle Window() const { return window_; }
    std::int32_t OriginX() const { return originX_; }
    std::int32_t OriginY() const { return originY_; }
    std::int32_t GlyphSet() const { return glyphSet_; }

private:
    // The text in mask_: glyphs split at blank columns, trimmed, matched.
    std::string ReadMask(platform::Colour ink, platform::Colour background, bool learning,
                         std::int32_t gap, bool trim);
    // The character of the glyph box with corners (left, top) and (right, bottom) in mask_.
    char ReadGlyph(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                   platform::Colour ink, platform::Colour background, bool learning);
    // The box of mask_ as a two-colour picture.
    screen::CxImage MaskBox(std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom, platform::Colour ink,
                            platform::Colour background) const;
    // The set's section of the table, read from the table on first use.
    const GlyphSection* Section(std::int32_t setId) const;

    GlyphLearning& learning_;
    std::span<const std::int32_t> templates_;

    platform::WindowHandle window_ = platform::kNoWindow;
    std::int32_t originX_ = 0;
    std::int32_t originY_ = 0;
    std::int32_t glyphSet_ = kLargeDigitSet;
    mutable std::vector<std::pair<std::int32_t, std::optional<GlyphSection>>> sections_;
    // Kept from one reading to the next, so that a reading allocates nothing.
    InkMask mask_;
    std::vector<std::uint8_t> inkColumns_;
    std::vector<std::uint64_t> glyphRows_;
};

} // namespace recog
