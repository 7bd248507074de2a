#include "recog/text_recog.h"

#include "recog/binarise.h"
#include "recog/glyph_split.h"
#include "recog/run_length_code.h"

#include <algorithm>
#include <utility>

namespace recog {

TextRecog::TextRecog(GlyphLearning& learning, std::span<const std::int32_t> templates)
    : learning_(learning), templates_(templates) {}

void TextRecog::Configure(platform::WindowHandle window, std::int32_t originX, std::int32_t originY,
                          std::int32_t glyphSet) {
    window_ = window;
    originX_ = originX;
    originY_ = originY;
    glyphSet_ = glyphSet;
}

std::string TextRecog::ReadText(screen::CxImage image, const ReadingProfile& profile) {
    return ReadText(std::move(image), profile.ink, profile.background, profile.learning,
                    profile.tolerance, profile.gap, profile.trim);
}

std::string TextRecog::ReadText(screen::CxImage image, platform::Colour ink,
                                platform::Colour background, bool learning, std::int32_t tolerance,
                                std::int32_t gap, bool trim) {
    std::string text;
    BinariseByColour(image, ink, background, tolerance);
    if (!image.IsValid()) {
        return text;
    }
    const auto height = static_cast<std::int32_t>(image.Height());
    const std::vector<std::uint8_t> inkColumns = InkColumns(image, ink);

    std::int64_t x = 0;
    for (;;) {
        const std::int32_t start = FindGlyphStart(inkColumns, static_cast<std::int32_t>(x));
        const std::int32_t end = start < 0 ? -1 : FindGlyphEnd(inkColumns, start + 1);
        if (start < 0 || end < 0) {
            break;
        }

        // The trim search leaves out the last row; a glyph with ink only there keeps every row.
        std::int32_t top = 0;
        std::int32_t bottom = height - 1;
        if (trim) {
            const platform::Point first =
                FindFirstPixel(image, ink, start, end - 1, 0, height - 2, false);
            const platform::Point last =
                FindFirstPixel(image, ink, start, end - 1, 0, height - 2, true);
            if (first.y >= 0) {
                top = first.y;
                bottom = last.y;
            }
        }

        const screen::CxImage box = CropImage(image, start, top, end, bottom);
        const char character = MatchGlyph(box, background, learning);
        if (character == '.' && learning) {
            LearnGlyph(box, background);
        }
        text += character;

        // A gap below 0 would walk back into the glyph just read; it counts as 0.
        x = std::int64_t{end} + std::max(gap, 0) - 1;
        if (x >= static_cast<std::int64_t>(image.Width())) {
            break;
        }
    }
    return text;
}

char TextRecog::MatchGlyph(const screen::CxImage& box, platform::Colour background,
                           bool learning) const {
    const GlyphSection* section = Section(glyphSet_);
    return section == nullptr ? '.'
                              : MatchGlyphCode(EncodeGlyph(box, background), *section, learning);
}

const GlyphSection* TextRecog::Section(std::int32_t setId) const {
    auto known = std::find_if(sections_.begin(), sections_.end(),
                              [setId](const auto& entry) { return entry.first == setId; });
    if (known == sections_.end()) {
        sections_.emplace_back(setId, FindGlyphSection(templates_, setId));
        known = sections_.end() - 1;
    }
    return known->second ? &*known->second : nullptr;
}

void TextRecog::LearnGlyph(const screen::CxImage& box, platform::Colour background) {
    recog::LearnGlyph(learning_, box, background);
}

std::int32_t TextRecog::ParseNumber(const std::string& text) {
    // Unsigned arithmetic: a text too long for 32 bits wraps around instead of overflowing.
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10u + static_cast<std::uint32_t>(c - '0');
        }
    }
    if (!text.empty() && text[0] == '-') {
        value = 0u - value;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace recog
