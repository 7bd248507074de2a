#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A font as the window side asks for it: a face name, a size in points, normal or bold weight.
struct Font {
    std::string face = "Arial";
    std::int32_t points = 10;
    bool bold = false;
};

// The character height in pixels of a font of `points` points on a 96-DPI screen, whatever the
// real screen's resolution: 10 points give 13 pixels. The height is that of the characters
// without the line's extra leading, as a negative height asks of the Windows font mapper.
constexpr std::int64_t CharacterHeightPixels(std::int32_t points) {
    return std::int64_t{points} * 96 / 72;
}

enum class HorizontalAlignment { Left, Centre };
enum class VerticalAlignment { Top, Centre };

// Where the one line of a text sits in its rectangle.
struct TextAlignment {
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
};

// The ink a text leaves in a rectangle: `width` x `height` values, rows top-down, 0 where the
// pixel keeps its colour and 255 where it takes the text's colour fully.
struct TextCoverage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> values;
};

// The size of a text's line: the advance of all its characters, and the line height.
struct TextExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

// Lays out and rasterises texts with real fonts. Texts are UTF-8 and drawn as one line, with no
// prefix characters and no tab expansion. Used from the user-interface thread only.
class TextService {
public:
    // The largest rectangle a text is drawn into: a side of 16384 pixels and 2^24 pixels in all.
    static constexpr std::int32_t kMaxSide = 16384;
    static constexpr std::int64_t kMaxArea = std::int64_t{1} << 24;

    virtual ~TextService() = default;

    // The ink of `text` in `font`, placed in a `width` x `height` rectangle by `alignment`; what
    // falls outside the rectangle is cut off. Returns false, leaving `out` empty, when the
    // rectangle is empty or larger than the limits above, or the font cannot be had.
    virtual bool RenderText(const Font& font, std::string_view text, std::int32_t width,
                            std::int32_t height, TextAlignment alignment, TextCoverage& out) = 0;

    // The size of the line `text` makes in `font`; {0, 0} when the font cannot be had.
    virtual TextExtent MeasureText(const Font& font, std::string_view text) = 0;

    // Fonts from 1 pixel up to the largest side are drawn; others cannot be had.
    static bool IsDrawableFont(const Font& font) {
        const std::int64_t pixels = CharacterHeightPixels(font.points);
        return pixels > 0 && pixels <= kMaxSide;
    }

    static bool IsDrawableSize(std::int64_t width, std::int64_t height) {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
               width * height <= kMaxArea;
    }
};

// The text service of the system the program is built for: GDI on Windows, FreeType with the
// Liberation fonts elsewhere.
std::unique_ptr<TextService> CreateSystemTextService();

} // namespace platform
