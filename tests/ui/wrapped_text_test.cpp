/*
 * Checks WrapText with the text widths that the system's text service measures. Where the breaks
 * depend on the font, the test measures the returned lines again and checks properties of them;
 * where they do not, it compares exact lines.
 */
#include "ui/wrapped_text.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

// With the system's fonts: every line fits unless it is one word, no line could take the next
// line's first word, and the words come out in order.
TEST(WrappedTextTest, LinesFitTheWidthAndKeepEveryWordInOrder) {
    const std::unique_ptr<platform::TextService> service = platform::CreateSystemTextService();
    const platform::Font font{"Arial", 8, false};
    const std::string text = "Unauthorised reproduction or distribution of this program may "
                             "result in severe civil and criminal penalties";
    for (std::int32_t width : {60, 120, 250, 2000}) {
        const std::vector<std::string> lines = WrapText(*service, font, text, width);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            EXPECT_FALSE(line.empty()) << width;
            // A line without a space is a single word, which may be wider than the limit.
            if (line.find(' ') != std::string::npos) {
                EXPECT_LE(service->MeasureText(font, line).width, width) << line;
            }
            // If the next line's first word still fitted here, the break came too early. For a
            // one-word line find gives npos, so substr takes all of it.
            if (i + 1 < lines.size()) {
                const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
                EXPECT_GT(service->MeasureText(font, line + " " + next).width, width) << line;
            }
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, text) << width;
    }
    EXPECT_EQ(WrapText(*service, font, text, 2000).size(), 1u);
}

TEST(WrappedTextTest, LineBreaksStartNewLinesAndAWideWordStandsAlone) {
    const std::unique_ptr<platform::TextService> service = platform::CreateSystemTextService();
    const platform::Font font{"Arial", 8, false};
    // "\r\n" counts as one break, the second "\n" leaves an empty line, and the double space
    // shrinks to one.
    EXPECT_EQ(WrapText(*service, font, "one\r\n\ntwo  three", 2000),
              (std::vector<std::string>{"one", "", "two three"}));
    EXPECT_EQ(WrapText(*service, font, "a extraordinarily b", 10),
              (std::vector<std::string>{"a", "extraordinarily", "b"}));
    // Empty text gives one empty line, not an empty list.
    EXPECT_EQ(WrapText(*service, font, "", 100), (std::vector<std::string>{""}));
}

} // namespace
} // namespace ui
