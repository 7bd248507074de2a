#include "recog/run_length_code.h"
#include "tests/recog/glyph_pictures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using recog::CharacterCode;
using recog::CharacterOfCode;
using recog::CodeInk;
using recog::CodeOverlap;
using recog::CodeScore;
using recog::EncodeGlyph;
using recog::MatchScore;
using recog::testing::kBack;
using recog::testing::Picture;

namespace {

const std::vector<std::string> kSeven = {".#####.", ".....#.", "....#..", "...##..", "...#...",
                                         "...#...", "..#....", "..#....", "..#...."};

TEST(RunLengthCodeTest, EncodesRowsAsAlternatingRunsWithTerminators) {
    const std::vector<std::int32_t> sevenCode = {1, 5, 1, 0, 5, 1, 1, 0, 4, 1, 2, 0, 3,
                                                 2, 2, 0, 3, 1, 3, 0, 3, 1, 3, 0, 2, 1,
                                                 4, 0, 2, 1, 4, 0, 2, 1, 4, 0, -1};
    EXPECT_EQ(EncodeGlyph(Picture(kSeven), kBack), sevenCode);

    struct Case {
        std::vector<std::string> rows;
        std::vector<std::int32_t> code;
    };
    const Case cases[] = {
        {{"..."}, {3, 0, -1}},
        {{"#.."}, {0, 1, 2, 0, -1}}, // begins with ink: an empty background run
        {{"..#"}, {2, 1, 0, 0, -1}}, // ends with ink: an empty run before the 0
        {{"##", ".#"}, {0, 2, 0, 0, 1, 1, 0, 0, -1}},
        {{"#.#.#"}, {0, 1, 1, 1, 1, 1, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeGlyph(Picture(c.rows), kBack), c.code) << c.rows[0];
    }
    EXPECT_TRUE(EncodeGlyph(screen::CxImage{}, kBack).empty());
}

// Ink and overlap of codes agree with counting pixels, for pictures of every shape, including
// rows that begin or end with ink and pictures of different widths and heights.
TEST(RunLengthCodeTest, InkAndOverlapAgreeWithThePixels) {
    std::mt19937 random(5);
    const auto randomRows = [&random] {
        std::vector<std::string> rows(1 + random() % 6, std::string(1 + random() % 7, '.'));
        for (std::string& row : rows) {
            for (char& pixel : row) {
                pixel = random() % 2 == 0 ? '#' : '.';
            }
        }
        return rows;
    };
    const auto isInk = [](const std::vector<std::string>& rows, std::size_t x, std::size_t y) {
        return y < rows.size() && x < rows[y].size() && rows[y][x] == '#';
    };
    for (int trial = 0; trial < 2000; ++trial) {
        const std::vector<std::string> a = randomRows();
        const std::vector<std::string> b = randomRows();
        std::int64_t inkA = 0;
        std::int64_t overlap = 0;
        for (std::size_t y = 0; y < a.size(); ++y) {
            for (std::size_t x = 0; x < a[y].size(); ++x) {
                inkA += isInk(a, x, y) ? 1 : 0;
                overlap += isInk(a, x, y) && isInk(b, x, y) ? 1 : 0;
            }
        }
        const std::vector<std::int32_t> codeA = EncodeGlyph(Picture(a), kBack);
        const std::vector<std::int32_t> codeB = EncodeGlyph(Picture(b), kBack);
        ASSERT_EQ(CodeInk(codeA), inkA) << "trial " << trial;
        ASSERT_EQ(CodeOverlap(codeA, codeB), overlap) << "trial " << trial;
        ASSERT_EQ(CodeOverlap(codeB, codeA), overlap) << "trial " << trial;

        // Giving up early never changes whether a score is reached, nor a reached overlap.
        const std::int64_t inkB = CodeInk(codeB);
        const std::int32_t target = static_cast<std::int32_t>(random() % 102);
        const std::int64_t partial = CodeOverlap(codeA, codeB, inkA, inkB, target);
        const bool reached = MatchScore(overlap, inkA, inkB) >= target;
        ASSERT_EQ(MatchScore(partial, inkA, inkB) >= target, reached) << "trial " << trial;
        if (reached) {
            ASSERT_EQ(partial, overlap) << "trial " << trial;
        }
        ASSERT_LE(partial, overlap) << "trial " << trial;
    }
}

TEST(RunLengthCodeTest, ScoreIsTheTruncatedShareOfTheLargerInk) {
    struct Case {
        std::int64_t overlap, glyphInk, templateInk;
        std::int32_t score;
    };
    const Case cases[] = {
        {3, 4, 3, 75},  {3, 3, 4, 75}, {74, 100, 80, 74}, {2, 3, 3, 66},
        {5, 5, 5, 100}, {0, 0, 7, 0},  {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchScore(c.overlap, c.glyphInk, c.templateInk), c.score)
            << c.overlap << "/" << c.glyphInk << "/" << c.templateInk;
    }
    const std::vector<std::int32_t> seven = EncodeGlyph(Picture(kSeven), kBack);
    EXPECT_EQ(CodeScore(seven, seven), 100);
}

TEST(RunLengthCodeTest, CharacterCodes) {
    const std::pair<char, std::int32_t> cases[] = {{'0', -9999}, {'1', -1},  {'7', -7},
                                                   {'9', -9},    {'-', -45}, {'A', -65}};
    for (const auto& [character, code] : cases) {
        EXPECT_EQ(CharacterCode(character), code) << character;
        EXPECT_EQ(CharacterOfCode(code), character) << code;
    }
}

} // namespace
