#pragma once

#include "platform/text_service.h"

namespace platform {

// Texts drawn by GDI: the font made with CreateFont at the character height of its points
// (proof quality, default character set, pitch and family), the line laid out by DrawText in
// white on black in a DIB section, whose brightness is the text's ink.
class GdiTextService : public TextService {
public:
    bool RenderText(const Font& font, std::string_view text, std::int32_t width,
                    std::int32_t height, TextAlignment alignment, TextCoverage& out) override;
    TextExtent MeasureText(const Font& font, std::string_view text) override;
};

} // namespace platform
