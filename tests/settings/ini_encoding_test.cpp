#include "settings/config.h"
#include "settings/ini_encoding.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <random>

namespace settings {

using namespace std::string_literals;

namespace {

std::string Utf16Le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

} // namespace

TEST(IniEncoding, DecodingAndEncodingGiveBackEveryFile) {
    const std::string files[] = {
        ""s,
        "[A]\r\nx=1\r\n"s,
        "\xEF\xBB\xBF[A]\r\nx=\xC3\xA9\xFF\r\n"s,
        Utf16Le(u"[A]\r\nx=\u00e9\u20ac\U0001F600\r\n"),
        Utf16Le(u"x=\xD800y\xDC00\xDBFF") + "!", // unpaired surrogates and an odd byte
        Utf16Le(u"a\0b"s),
        "\xFE\xFF\0[\0A\0]\xD8\x3D\xDE\x00"s,
        "\xFF\xFE"s,
        "\xFF"s,
    };
    for (const std::string& file : files) {
        EXPECT_EQ(EncodeIniFile(DecodeIniFile(file)), file);
    }
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(random() % 64, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
        for (const std::string& mark : {""s, "\xFF\xFE"s, "\xFE\xFF"s, "\xEF\xBB\xBF"s}) {
            EXPECT_EQ(EncodeIniFile(DecodeIniFile(mark + bytes)), mark + bytes);
        }
    }
}

TEST(IniEncoding, Utf16FilesHoldTextAsUtf8) {
    TempFolder folder;
    const std::string path = folder.File("u.ini");
    WriteBytes(path, Utf16Le(u"[A]\r\nx=caf\u00e9\r\n"));
    const CConfig config(path);
    EXPECT_EQ(config.ReadString("A", "x", ""), "caf\xC3\xA9");
    // UTF-8 goes in as its character; a byte that is no UTF-8 stands for itself.
    ASSERT_TRUE(config.WriteString("A", "y", "\xE2\x82\xAC"));
    ASSERT_TRUE(config.WriteString("A", "z", "\xE9"));
    EXPECT_EQ(ReadBytes(path), Utf16Le(u"[A]\r\nx=caf\u00e9\r\ny=\u20ac\r\nz=\u00e9\r\n"));
    EXPECT_EQ(config.ReadString("A", "z", ""), "\xC3\xA9");
}

} // namespace settings
