#include "input/debug_log.h"
#include "recog/glyph_hash.h"
#include "recog/glyph_learning.h"
#include "recog/run_length_code.h"
#include "recog/text_recog.h"
#include "screen/image/bmp_file.h"
#include "tests/recog/glyph_pictures.h"
#include "tests/settings/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using recog::GlyphDumpPrefix;
using recog::GlyphHash;
using recog::GlyphLearning;
using recog::LearningText;
using namespace recog::testing;

namespace {

#ifdef _WIN32
const std::string kDumpFolder = "unknown\\";
#else
const std::string kDumpFolder = "unknown/";
#endif

const std::vector<std::string> kCross = {"#.#", ".#.", "#.#", ".#.", "#.#"};
const std::vector<std::string> kBar = {"###", "...", "###", "...", "###"};

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The sum as a plain bitwise CRC-32 step, complemented after every byte.
std::uint32_t ReferenceHash(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t hash = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            hash = (hash & 1) != 0 ? (hash >> 1) ^ 0xEDB88320u : hash >> 1;
        }
        hash = ~hash;
    }
    return hash;
}

TEST(GlyphLearningTest, DumpPrefixIsThePathUpToItsLastCapitalR) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Games\\Rolling\\PlayTolvin.exe", "C:\\Games\\"},
        {"C:\\PRograms\\Run\\app.exe", "C:\\PRograms\\"},
        {"/opt/tolvin/bin/tolvin", ""}, // no 'R': next to the working folder
        {"", ""},
        {"R", ""},
    };
    for (const auto& [path, base] : cases) {
        EXPECT_EQ(GlyphDumpPrefix(path), base + kDumpFolder + "new_lett_") << path;
    }
}

TEST(GlyphLearningTest, HashAndLearningText) {
    const screen::CxImage picture =
        Picture({"#.", ".#"}, platform::MakeColour(1, 2, 3), platform::MakeColour(4, 5, 6));
    // Rows from the top, pixels blue, green, red; row padding is not part of the sum.
    EXPECT_EQ(GlyphHash(picture), ReferenceHash({3, 2, 1, 6, 5, 4, 6, 5, 4, 3, 2, 1}));
    EXPECT_NE(GlyphHash(picture), GlyphHash(Picture({".#", "#."}, platform::MakeColour(1, 2, 3),
                                                    platform::MakeColour(4, 5, 6))));

    EXPECT_EQ(LearningText(std::vector<std::int32_t>{1, 5, 1, 0, 5, 1, 1, 0, -1}),
              ",1,5,1,0,5,1,1,0,-1");
    EXPECT_EQ(LearningText(std::vector<std::int32_t>{3, 0, -1}), ",3,0,-1");
}

struct LearnGlyphTest : ::testing::Test {
    TempFolder folder;
    input::DebugLog log{folder.Path() / "debug.log"};
    GlyphLearning learning;

    LearnGlyphTest() {
        std::filesystem::create_directory(folder.Path() / "unknown");
        learning.dumpPrefix = (folder.Path() / "unknown" / "new_lett_").string();
        learning.log = &log;
    }

    std::filesystem::path Dump(int number) const {
        return folder.Path() / "unknown" / ("new_lett_" + std::to_string(number) + ".bmp");
    }

    static std::string LogLine(const screen::CxImage& box, int number) {
        char hash[16];
        std::snprintf(hash, sizeof hash, "%x", GlyphHash(box));
        return std::string("case 0x") + hash + ": return 'new lett " + std::to_string(number) +
               "' ; " + LearningText(recog::EncodeGlyph(box, kBack));
    }
};

TEST_F(LearnGlyphTest, EachUnknownPictureIsDumpedOnceWithItsLogLine) {
    const screen::CxImage cross = Picture(Boxed(kCross));
    const screen::CxImage bar = Picture(Boxed(kBar));
    recog::LearnGlyph(learning, cross, kBack);
    recog::LearnGlyph(learning, cross, kBack);
    EXPECT_EQ(learning.counter, 1);
    recog::LearnGlyph(learning, bar, kBack);
    EXPECT_EQ(learning.counter, 2);

    EXPECT_EQ(ReadLines(log.Path()),
              (std::vector<std::string>{LogLine(cross, 1), LogLine(bar, 2)}));
    EXPECT_EQ(LogLine(bar, 2).substr(LogLine(bar, 2).find(" ; ")),
              " ; ,1,3,1,0,5,0,1,3,1,0,5,0,1,3,1,0,-1");
    const std::vector<std::uint8_t> crossFile = screen::EncodeBmp(cross);
    EXPECT_EQ(ReadBytes(Dump(1).string()), std::string(crossFile.begin(), crossFile.end()));
    const std::string barFile = ReadBytes(Dump(2).string());
    const screen::CxImage barBack =
        screen::DecodeBmp(std::vector<std::uint8_t>(barFile.begin(), barFile.end()));
    EXPECT_EQ(GlyphHash(barBack), GlyphHash(bar));
    EXPECT_FALSE(std::filesystem::exists(Dump(3)));
}

TEST_F(LearnGlyphTest, ReadingWithLearningDumpsUnknownGlyphsAndDemandsExactMatches) {
    const std::vector<std::int32_t> table = TestFontTable();
    recog::TextRecog recogniser{learning, table};
    recogniser.Configure(platform::kNoWindow, 0, 0, recog::kLargeDigitSet);

    // A 1 with one pixel more: close enough for the threshold, not for learning.
    const std::vector<std::string> oneAndABit = {".#.", "##.", ".#.", ".##", "###"};
    const screen::CxImage picture = Picture(Line({kCross, oneAndABit, kCross, kTwo}));
    EXPECT_EQ(recogniser.ReadText(picture, kInk, kBack, false, 5, 1, true), ".1.2");
    EXPECT_EQ(learning.counter, 0);
    EXPECT_FALSE(std::filesystem::exists(log.Path()));

    EXPECT_EQ(recogniser.ReadText(picture, kInk, kBack, true, 5, 1, true), "...2");
    EXPECT_EQ(learning.counter, 2);
    EXPECT_EQ(ReadLines(log.Path()),
              (std::vector<std::string>{LogLine(Picture(Boxed(kCross)), 1),
                                        LogLine(Picture(Boxed(oneAndABit)), 2)}));
}

TEST_F(LearnGlyphTest, OutputThatCannotBeWrittenIsSkipped) {
    learning.dumpPrefix = (folder.Path() / "missing" / "new_lett_").string();
    input::DebugLog unwritable{folder.Path() / "debug.log" / "inside-a-file"};
    std::ofstream(folder.Path() / "debug.log") << "a file, not a folder";
    learning.log = &unwritable;
    recog::LearnGlyph(learning, Picture(Boxed(kCross)), kBack);
    EXPECT_EQ(learning.counter, 1);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

} // namespace
