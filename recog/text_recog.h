#pragma once

#include "platform/types.h"
#include "recog/glyph_learning.h"
#include "recog/glyph_match.h"
#include "recog/glyph_templates.h"
#include "recog/reading_profile.h"
#include "screen/capture.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace recog {

// Reads the numbers that the game draws as pictures: a rectangle of the captured window is
// reduced to ink and background by a colour key, split into glyphs at blank columns, each glyph
// matched as run lengths against the templates of one digit set, and the characters parsed as
// a decimal number.
class TextRecog {
public:
    TextRecog(screen::Capture& capture, GlyphLearning& learning,
              std::span<const std::int32_t> templates = GlyphTemplates);
    virtual ~TextRecog() = default;

    // Stores the window to read from, the game's origin (kept, not used by reading) and the
    // digit set to match against.
    void Configure(platform::WindowHandle window, std::int32_t originX, std::int32_t originY,
                   std::int32_t glyphSet);

    // The text drawn in the rectangle from (left, top) to (right, bottom), both included, in the
    // window's coordinates: one character per glyph, '.' for a glyph that matches no template.
    // Empty when the rectangle is empty or cannot be captured.
    std::string ReadText(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, platform::Colour ink, platform::Colour background,
                         bool learning, std::int32_t tolerance, std::int32_t gap, bool trim);
    std::string ReadText(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, const ReadingProfile& profile);

    // ReadText on a picture that has already been captured: the whole picture is the rectangle.
    std::string ReadTextInImage(screen::CxImage image, platform::Colour ink,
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
    // The set's section of the table, read from the table on first use.
    const GlyphSection* Section(std::int32_t setId) const;

    screen::Capture& capture_;
    GlyphLearning& learning_;
    std::span<const std::int32_t> templates_;

    platform::WindowHandle window_ = platform::kNoWindow;
    std::int32_t originX_ = 0;
    std::int32_t originY_ = 0;
    std::int32_t glyphSet_ = kLargeDigitSet;
    mutable std::vector<std::pair<std::int32_t, std::optional<GlyphSection>>> sections_;
};

} // namespace recog
