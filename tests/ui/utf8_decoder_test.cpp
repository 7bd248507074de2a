/*
 * Feeds DecodeUtf8 a table of byte strings and compares the code points: a malformed sequence must
 * give one U+FFFD for each of its bytes, so E0 80 AF becomes three.
 */
#include "platform/freetype/utf8_decoder.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf8DecoderTest, DecodesWellFormedTextAndReplacesEachBadByte) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string expected;
    };
    // A literal is split after \x80 because the escape would take the b as another hex digit; the
    // zero-byte case passes its length.
    const Case cases[] = {
        {"ascii", "Games: 12", U"Games: 12"},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"truncated at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"overlong", "\xC0\xAF\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"zero byte kept", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.name;
    }
}

} // namespace
} // namespace platform
