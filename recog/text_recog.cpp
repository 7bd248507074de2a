#include "recog/text_recog.h"

#include "recog/binarise.h"
#include "recog/glyph_match.h"
#include "recog/glyph_split.h"
#include "recog/run_length_code.h"
#include "screen/bit_count.h"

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
    if (image.IsValid() && image.BitsPerPixel() != 24) {
        // The key is applied on the way to 24 bits; the ink is then exactly the ink colour.
        BinariseByColour(image, ink, background, tolerance);
        tolerance = 0;
    }
    if (!image.IsValid()) {
        return {};
    }
    mask_.Build(image, ink, tolerance);
    return ReadMask(ink, background, learning, gap, trim);
}

std::string TextRecog::ReadColours(const ColourView& view, platform::Colour ink,
                                   platform::Colour background, bool learning,
                                   std::int32_t tolerance, std::int32_t gap, bool trim) {
    mask_.Build(view, ink, tolerance);
    return ReadMask(ink, background, learning, gap, trim);
}

std::string TextRecog::ReadMask(platform::Colour ink, platform::Colour background, bool learning,
                                std::int32_t gap, bool trim) {
    std::string text;
    // With ink and background alike every column holds ink, so no glyph ever starts.
    if (ink == background) {
        return text;
    }
    const auto height = static_cast<std::int32_t>(mask_.Height());
    mask_.InkColumns(inkColumns_);

    std::int64_t x = 0;
    for (;;) {
        const std::int32_t start = FindGlyphStart(inkColumns_, static_cast<std::int32_t>(x));
        const std::int32_t end = start < 0 ? -1 : FindGlyphEnd(inkColumns_, start + 1);
        if (start < 0 || end < 0) {
            break;
        }

        // The trim search leaves out the last row; a glyph with ink only there keeps every row.
        std::int32_t top = 0;
        std::int32_t bottom = height - 1;
        if (trim) {
            const auto inkRow = [&](std::int32_t y) {
                return mask_.RowHasInk(static_cast<std::uint32_t>(y),
                                       static_cast<std::uint32_t>(start),
                                       static_cast<std::uint32_t>(end - 1));
            };
            std::int32_t first = 0;
            while (first <= height - 2 && !inkRow(first)) {
                ++first;
            }
            if (first <= height - 2) {
                std::int32_t last = height - 2;
                while (!inkRow(last)) {
                    --last;
                }
                top = first;
                bottom = last;
            }
        }

        const char character = ReadGlyph(start, top, end, bottom, ink, background, learning);
        if (character == '.' && learning) {
            LearnGlyph(MaskBox(start, top, end, bottom, ink, background), background);
        }
        text += character;

        // A gap below 0 would walk back into the glyph just read; it counts as 0.
        x = std::int64_t{end} + std::max(gap, 0) - 1;
        if (x >= static_cast<std::int64_t>(mask_.Width())) {
            break;
        }
    }
    return text;
}

char TextRecog::ReadGlyph(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom, platform::Colour ink, platform::Colour background,
                          bool learning) {
    const auto width = static_cast<std::uint32_t>(right - left + 1);
    if (width > 64) {
        // Too wide for rows of bits: matched as a picture.
        return MatchGlyph(MaskBox(left, top, right, bottom, ink, background), background, learning);
    }
    const GlyphSection* section = Section(glyphSet_);
    if (section == nullptr) {
        return '.';
    }
    glyphRows_.clear();
    std::int64_t inkCount = 0;
    for (std::int32_t y = top; y <= bottom; ++y) {
        const std::uint64_t bits =
            mask_.RowBits(static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(left), width);
        glyphRows_.push_back(bits);
        inkCount += screen::CountBits(bits);
    }
    return MatchGlyphRows(glyphRows_, inkCount, *section, learning);
}

screen::CxImage TextRecog::MaskBox(std::int32_t left, std::int32_t top, std::int32_t right,
                                   std::int32_t bottom, platform::Colour ink,
                                   platform::Colour background) const {
    screen::CxImage box;
    if (!box.Create(static_cast<std::uint32_t>(right - left + 1),
                    static_cast<std::uint32_t>(bottom - top + 1), 24)) {
        return box;
    }
    for (std::int32_t y = top; y <= bottom; ++y) {
        for (std::int32_t x = left; x <= right; ++x) {
            const bool isInk =
                mask_.IsInk(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            box.SetPixelColour(x - left, y - top, isInk ? ink : background);
        }
    }
    return box;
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
