/*
 * Splits text into paragraphs at newlines, then fills lines greedily word by word, measuring each
 * candidate line as a whole with the text service.
 */
#include "ui/wrapped_text.h"

namespace ui {

namespace {

void WrapParagraph(platform::TextService& service, const platform::Font& font,
                   std::string_view paragraph, std::int32_t width,
                   std::vector<std::string>& lines) {
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        const std::size_t wordStart = paragraph.find_first_not_of(' ', at);
        if (wordStart == std::string_view::npos) {
            break;
        }
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) {
            wordEnd = paragraph.size();
        }
        const std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The first word is taken unmeasured, so an overlong word cannot stall the loop. If five
        // characters fit, "aa bb cc" grows to "aa bb", which is pushed when "cc" no longer fits.
        // Runs of spaces within a line shrink to one.
        if (line.empty() || service.MeasureText(font, longer).width <= width) {
            line = std::move(longer);
        } else {
            lines.push_back(std::move(line));
            line = std::string(word);
        }
        at = wordEnd;
    }
    // Also runs when no word was found, which yields the empty line for an empty paragraph.
    lines.push_back(std::move(line));
}

} // namespace

std::vector<std::string> WrapText(platform::TextService& service, const platform::Font& font,
                                  std::string_view text, std::int32_t width) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find('\n', at);
        std::string_view paragraph =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        WrapParagraph(service, font, paragraph, width, lines);
        if (end == std::string_view::npos) {
            return lines;
        }
        // May equal the text's size, which substr accepts: "a\n" gives "a" and then an empty line.
        at = end + 1;
    }
}

} // namespace ui
