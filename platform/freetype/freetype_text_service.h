#pragma once

#include "platform/text_service.h"

#include <array>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace platform {

// Texts drawn with FreeType from the Liberation Sans files (Debian's fonts-liberation), whose
// letters have the same advances as Arial's. Every face name maps to Liberation Sans, regular
// or bold, the way the Windows font mapper substitutes a face it lacks.
//
// Glyphs are rendered with grey anti-aliasing and FreeType's light hinting (vertical only, so
// advances keep their designed widths), each advance rounded to whole pixels; with the same
// FreeType and font files the same text always gives the same pixels.
class FreeTypeTextService : public TextService {
public:
    static constexpr const char* kLiberationFolder = "/usr/share/fonts/truetype/liberation";

    explicit FreeTypeTextService(std::string fontFolder = kLiberationFolder);
    ~FreeTypeTextService() override;
    FreeTypeTextService(const FreeTypeTextService&) = delete;
    FreeTypeTextService& operator=(const FreeTypeTextService&) = delete;

    bool RenderText(const Font& font, std::string_view text, std::int32_t width,
                    std::int32_t height, TextAlignment alignment, TextCoverage& out) override;
    TextExtent MeasureText(const Font& font, std::string_view text) override;

private:
    struct LineMetrics {
        std::int32_t ascent = 0;
        std::int32_t descent = 0;
    };

    // The face for the font, sized to its character height; null when its file cannot be read.
    FT_FaceRec_* SizedFace(const Font& font);
    LineMetrics MetricsOf(FT_FaceRec_* face) const;
    std::int32_t LineWidth(FT_FaceRec_* face, std::string_view text);

    std::string fontFolder_;
    FT_LibraryRec_* library_ = nullptr;
    // Regular and bold, opened on first use.
    std::array<FT_FaceRec_*, 2> faces_{};
};

} // namespace platform
