#include "platform/freetype/freetype_text_service.h"

#include "platform/freetype/utf8_decoder.h"

#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

namespace {

constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// 26.6 fixed point to whole pixels, rounding up, for the ascent and descent.
std::int32_t CeilPixels(FT_Pos value) {
    return static_cast<std::int32_t>((value + 63) >> 6);
}

// 26.6 fixed point to the nearest whole pixel, for advances.
std::int32_t RoundPixels(FT_Pos value) {
    return static_cast<std::int32_t>((value + 32) >> 6);
}

} // namespace

FreeTypeTextService::FreeTypeTextService(std::string fontFolder)
    : fontFolder_(std::move(fontFolder)) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
    }
}

FreeTypeTextService::~FreeTypeTextService() {
    for (FT_Face face : faces_) {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

FT_Face FreeTypeTextService::SizedFace(const Font& font) {
    if (library_ == nullptr || !IsDrawableFont(font)) {
        return nullptr;
    }
    FT_Face& face = faces_[font.bold ? 1 : 0];
    if (face == nullptr) {
        const std::string path =
            fontFolder_ + (font.bold ? "/LiberationSans-Bold.ttf" : "/LiberationSans-Regular.ttf");
        if (FT_New_Face(library_, path.c_str(), 0, &face) != 0) {
            face = nullptr;
            return nullptr;
        }
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(CharacterHeightPixels(font.points))) !=
        0) {
        return nullptr;
    }
    return face;
}

FreeTypeTextService::LineMetrics FreeTypeTextService::MetricsOf(FT_Face face) const {
    return {CeilPixels(face->size->metrics.ascender), CeilPixels(-face->size->metrics.descender)};
}

std::int32_t FreeTypeTextService::LineWidth(FT_Face face, std::string_view text) {
    std::int64_t width = 0;
    for (char32_t codePoint : DecodeUtf8(text)) {
        if (FT_Load_Char(face, codePoint, kLoadFlags) == 0) {
            width += RoundPixels(face->glyph->advance.x);
        }
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX));
}

TextExtent FreeTypeTextService::MeasureText(const Font& font, std::string_view text) {
    FT_Face face = SizedFace(font);
    if (face == nullptr) {
        return {};
    }
    const LineMetrics metrics = MetricsOf(face);
    return {LineWidth(face, text), metrics.ascent + metrics.descent};
}

bool FreeTypeTextService::RenderText(const Font& font, std::string_view text, std::int32_t width,
                                     std::int32_t height, TextAlignment alignment,
                                     TextCoverage& out) {
    out = {};
    FT_Face face = SizedFace(font);
    if (!IsDrawableSize(width, height) || face == nullptr) {
        return false;
    }
    const LineMetrics metrics = MetricsOf(face);
    const std::int64_t lineHeight = metrics.ascent + metrics.descent;
    // Offsets are divided as signed numbers: a line larger than its rectangle is centred too,
    // and both ends are cut off.
    std::int64_t penX = 0;
    if (alignment.horizontal == HorizontalAlignment::Centre) {
        penX = (std::int64_t{width} - LineWidth(face, text)) / 2;
    }
    std::int64_t baseline = metrics.ascent;
    if (alignment.vertical == VerticalAlignment::Centre) {
        baseline += (std::int64_t{height} - lineHeight) / 2;
    }

    out.width = width;
    out.height = height;
    out.values.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (char32_t codePoint : DecodeUtf8(text)) {
        if (FT_Load_Char(face, codePoint, kLoadFlags) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const std::int64_t left = penX + glyph->bitmap_left;
            const std::int64_t top = baseline - glyph->bitmap_top;
            for (std::int64_t row = 0; row < bitmap.rows; ++row) {
                const std::int64_t y = top + row;
                if (y < 0 || y >= height) {
                    continue;
                }
                const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
                for (std::int64_t column = 0; column < bitmap.width; ++column) {
                    const std::int64_t x = left + column;
                    if (x < 0 || x >= width) {
                        continue;
                    }
                    // Neighbouring glyphs may overlap by a pixel: keep the stronger ink.
                    std::uint8_t& value = out.values[static_cast<std::size_t>(y * width + x)];
                    value = std::max(value, static_cast<std::uint8_t>(source[column]));
                }
            }
        }
        penX += RoundPixels(glyph->advance.x);
    }
    return true;
}

std::unique_ptr<TextService> CreateSystemTextService() {
    return std::make_unique<FreeTypeTextService>();
}

} // namespace platform
