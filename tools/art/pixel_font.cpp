#include "tools/art/pixel_font.h"

#include <array>
#include <span>

namespace art {

namespace {

// A glyph as rows of '#' (ink) and '.' (paper), all rows of equal width.
struct Glyph {
    char letter;
    std::array<std::string_view, 10> rows;
};

constexpr std::array kBoldGlyphs = {
    Glyph{'A',
          {".#####.", "#######", "##...##", "##...##", "#######", "#######", "##...##", "##...##",
           "##...##", "##...##"}},
    Glyph{'C',
          {".######", "#######", "##.....", "##.....", "##.....", "##.....", "##.....", "##.....",
           "#######", ".######"}},
    Glyph{'D',
          {"######.", "#######", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##",
           "#######", "######."}},
    Glyph{'E',
          {"######", "######", "##....", "##....", "#####.", "#####.", "##....", "##....", "######",
           "######"}},
    Glyph{'H',
          {"##...##", "##...##", "##...##", "##...##", "#######", "#######", "##...##", "##...##",
           "##...##", "##...##"}},
    Glyph{'I', {"##", "##", "##", "##", "##", "##", "##", "##", "##", "##"}},
    Glyph{'L',
          {"##....", "##....", "##....", "##....", "##....", "##....", "##....", "##....", "######",
           "######"}},
    Glyph{'N',
          {"###..##", "###..##", "####.##", "####.##", "##.####", "##.####", "##..###", "##..###",
           "##...##", "##...##"}},
    Glyph{'O',
          {".#####.", "#######", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##",
           "#######", ".#####."}},
    Glyph{'P',
          {"######.", "#######", "##...##", "##...##", "#######", "######.", "##.....", "##.....",
           "##.....", "##....."}},
    Glyph{'S',
          {".######", "#######", "##.....", "##.....", "######.", ".######", ".....##", ".....##",
           "#######", "######."}},
    Glyph{'T',
          {"######", "######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..",
           "..##.."}},
    Glyph{'U',
          {"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##",
           "#######", ".#####."}},
    Glyph{'W',
          {"##...##", "##...##", "##...##", "##...##", "##.#.##", "##.#.##", "##.#.##", "#######",
           ".##.##.", ".#...#."}},
    Glyph{'X',
          {"##....##", "##....##", ".##..##.", "..####..", "...##...", "...##...", "..####..",
           ".##..##.", "##....##", "##....##"}},
    Glyph{'Y',
          {"##....##", "##....##", ".##..##.", "..####..", "...##...", "...##...", "...##...",
           "...##...", "...##...", "...##..."}},
    Glyph{' ', {"...", "...", "...", "...", "...", "...", "...", "...", "...", "..."}},
};

constexpr std::array kSmallGlyphs = {
    Glyph{'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    Glyph{'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    Glyph{'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    Glyph{'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    Glyph{'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    Glyph{'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    Glyph{'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    Glyph{'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    Glyph{' ', {"..", "..", "..", "..", "..", "..", ".."}},
};

constexpr Glyph kMissingBold{'?',
                             {"######", "#....#", "#....#", "#....#", "#....#", "#....#", "#....#",
                              "#....#", "#....#", "######"}};
constexpr Glyph kMissingSmall{'?', {"####", "#..#", "#..#", "#..#", "#..#", "#..#", "####"}};

std::span<const Glyph> GlyphsOf(PixelFont font) {
    if (font == PixelFont::Bold) {
        return kBoldGlyphs;
    }
    return kSmallGlyphs;
}

const Glyph& FindGlyph(PixelFont font, char letter) {
    for (const Glyph& glyph : GlyphsOf(font)) {
        if (glyph.letter == letter) {
            return glyph;
        }
    }
    return font == PixelFont::Bold ? kMissingBold : kMissingSmall;
}

int GlyphWidth(const Glyph& glyph) {
    return static_cast<int>(glyph.rows[0].size());
}

} // namespace

bool HasGlyph(PixelFont font, char letter) {
    return &FindGlyph(font, letter) != &kMissingBold && &FindGlyph(font, letter) != &kMissingSmall;
}

int FontHeight(PixelFont font) {
    return font == PixelFont::Bold ? 10 : 7;
}

int TextWidth(PixelFont font, std::string_view text, int tracking) {
    int width = 0;
    for (const char letter : text) {
        if (width > 0) {
            width += tracking;
        }
        width += GlyphWidth(FindGlyph(font, letter));
    }
    return width;
}

void DrawText(Canvas& canvas, PixelFont font, std::string_view text, int x, int y,
              const Paint& paint, int tracking) {
    int left = x;
    for (const char letter : text) {
        const Glyph& glyph = FindGlyph(font, letter);
        for (int row = 0; row < FontHeight(font); ++row) {
            const std::string_view bits = glyph.rows[static_cast<std::size_t>(row)];
            for (int column = 0; column < static_cast<int>(bits.size()); ++column) {
                if (bits[static_cast<std::size_t>(column)] == '#') {
                    const int px = left + column;
                    const int py = y + row;
                    canvas.Blend(px, py, paint(px + 0.5, py + 0.5), 1.0);
                }
            }
        }
        left += GlyphWidth(glyph) + tracking;
    }
}

} // namespace art
