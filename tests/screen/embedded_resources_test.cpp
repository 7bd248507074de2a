#include "platform/embedded_resources.h"
#include "tolvin_no_bitmaps.h"
#include "tolvin_test_bitmaps.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using platform::Bitmap;
using platform::EmbeddedBitmap;
using platform::EmbeddedResources;
using platform::MakeColour;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

} // namespace

TEST(EmbeddedBitmapsTest, TheTableHoldsTheNumberedFilesInOrder) {
    const auto table = resources::TestBitmaps();
    ASSERT_EQ(table.size(), 2u); // face.bmp has no number and stays out
    EXPECT_EQ(table[0].id, 7u);
    EXPECT_EQ(table[1].id, 300u);
    for (const EmbeddedBitmap& entry : table) {
        const auto file = ReadBytes(std::string(TOLVIN_TEST_BITMAPS_DIR) + "/" +
                                    std::to_string(entry.id) + ".bmp");
        EXPECT_EQ(std::vector<std::uint8_t>(entry.data, entry.data + entry.size), file) << entry.id;
    }
    EXPECT_TRUE(resources::NoBitmaps().empty()); // an absent folder
}

TEST(EmbeddedBitmapsTest, TheResourceScriptNamesTheSameFiles) {
    std::istringstream script(ReadText(TOLVIN_TEST_BITMAPS_RC));
    std::vector<std::string> lines;
    for (std::string line; std::getline(script, line);) {
        if (!line.empty() && line.rfind("//", 0) != 0) {
            lines.push_back(line);
        }
    }
    const std::string folder = TOLVIN_TEST_BITMAPS_DIR;
    EXPECT_EQ(lines, (std::vector<std::string>{"7 BITMAP \"" + folder + "/7.bmp\"",
                                               "300 BITMAP \"" + folder + "/300.bmp\""}));
}

TEST(EmbeddedResourcesTest, LoadsPicturesAsColours) {
    EmbeddedResources resources(resources::TestBitmaps());
    Bitmap out;
    ASSERT_TRUE(resources.LoadBitmapResource(7, out));
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.bitsPerPixel, 24);
    EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{
                              MakeColour(255, 0, 0), MakeColour(0, 255, 0), MakeColour(0, 0, 255),
                              MakeColour(255, 255, 255), 0, MakeColour(10, 20, 30)}));

    // A 4-bit picture with three palette entries comes as the colours its indexes select.
    ASSERT_TRUE(resources.LoadBitmapResource(300, out));
    EXPECT_EQ(out.bitsPerPixel, 24);
    EXPECT_TRUE(out.palette.empty());
    EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{MakeColour(200, 100, 50), MakeColour(1, 2, 3),
                                                      0, MakeColour(200, 100, 50)}));
}

TEST(EmbeddedResourcesTest, MissingAndBrokenPicturesAreNotFound) {
    const std::uint8_t truncated[] = {'B', 'M', 0x4A, 0, 0, 0};
    const EmbeddedBitmap table[] = {{5, truncated, sizeof(truncated)}, {6, nullptr, 0}};
    EmbeddedResources broken(table);
    EmbeddedResources empty(resources::NoBitmaps());
    EmbeddedResources pictures(resources::TestBitmaps());
    struct Case {
        EmbeddedResources& resources;
        std::uint32_t id;
    };
    const Case cases[] = {{broken, 5}, {broken, 6},   {broken, 7},
                          {empty, 7},  {pictures, 8}, {pictures, 0}};
    for (const Case& c : cases) {
        Bitmap out;
        out.width = 1;
        out.height = 1;
        out.pixels = {1};
        EXPECT_FALSE(c.resources.LoadBitmapResource(c.id, out)) << c.id;
        EXPECT_TRUE(out.IsEmpty());
        EXPECT_TRUE(out.pixels.empty());
    }
}
