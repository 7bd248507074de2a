#include "screen/image/bmp_file.h"
#include "tools/art/arrow_marker.h"
#include "tools/art/art_files.h"
#include "tools/art/button_faces.h"
#include "tools/art/image_export.h"
#include "tools/art/pixel_font.h"
#include "tools/art/skin.h"
#include "tools/art/skin_layout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using art::Canvas;
using art::FaceState;
using art::Rgb;
using art::Rgba;

struct Bytes {
    int r;
    int g;
    int b;
};

Bytes BytesOf(const Rgba& colour) {
    return {art::ToByte(colour.r), art::ToByte(colour.g), art::ToByte(colour.b)};
}

double Luminance(const Rgba& colour) {
    return 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
}

TEST(ArtPictures, EveryResourceIsDrawnOnceAtItsSizeAndDepth) {
    std::set<std::string> names;
    for (const art::ArtFile& file : art::DrawAllArt()) {
        SCOPED_TRACE(file.name);
        EXPECT_TRUE(names.insert(file.name).second);
        ASSERT_FALSE(file.bytes.empty());
        if (file.name.ends_with(".bmp")) {
            const screen::CxImage image = screen::DecodeBmp(file.bytes);
            ASSERT_TRUE(image.IsValid());
            EXPECT_EQ(image.BitsPerPixel(), 24u);
        }
    }
    std::set<std::string> expected = {"156.bmp", "158.bmp", "128.ico", "128.bmp",
                                      "133.ico", "133.bmp", "134.ico", "134.bmp"};
    for (int id = 138; id <= 164; ++id) {
        if (id != 156 && id != 157 && id != 158) {
            expected.insert(std::to_string(id) + ".bmp");
        }
    }
    EXPECT_EQ(names, expected);
}

TEST(ArtPictures, SkinRegionsCarryTheirTextsReadably) {
    const Canvas skin = art::DrawSkin();
    ASSERT_EQ(skin.Width(), 227);
    ASSERT_EQ(skin.Height(), 328);
    // White statistics texts need a dark bar; black status texts a light orange one.
    for (int y = 194; y <= 221; ++y) {
        for (int x = 14; x <= 110; ++x) {
            ASSERT_LT(Luminance(skin.At(x, y)), 45) << x << "," << y;
        }
    }
    for (int y = 306; y <= 326; ++y) {
        for (int x = 9; x <= 150; ++x) {
            const Bytes pixel = BytesOf(skin.At(x, y));
            ASSERT_GT(Luminance(skin.At(x, y)), 120) << x << "," << y;
            ASSERT_GT(pixel.r, pixel.b + 100) << x << "," << y;
        }
    }
    for (int y = 0; y < skin.Height(); ++y) {
        for (int x = 0; x < skin.Width(); ++x) {
            ASSERT_DOUBLE_EQ(skin.At(x, y).a, 1.0) << x << "," << y;
        }
    }
}

TEST(ArtPictures, ButtonFacesFitTheirSocketsAndDifferByState) {
    const Canvas skin = art::DrawSkin();
    std::set<int> ids;
    for (const art::FaceSet& set : art::FaceSets()) {
        SCOPED_TRACE(std::string(set.label));
        EXPECT_LE(art::TextWidth(art::PixelFont::Bold, set.label), art::kFaceWidth - 16);
        for (const char letter : set.label) {
            EXPECT_TRUE(art::HasGlyph(art::PixelFont::Bold, letter)) << letter;
        }
        std::vector<Canvas> faces;
        for (std::size_t state = 0; state < art::kFaceStates.size(); ++state) {
            EXPECT_TRUE(ids.insert(set.ids[state]).second) << set.ids[state];
            faces.push_back(art::DrawFace(skin, set, art::kFaceStates[state]));
            const Canvas& face = faces.back();
            ASSERT_EQ(face.Width(), 96);
            ASSERT_EQ(face.Height(), 34);
            // The rounded corner shows the socket's floor, so the face sits in it seamlessly.
            const Bytes corner = BytesOf(face.At(0, 0));
            const Bytes floor = BytesOf(skin.At(set.socket.x, set.socket.y));
            EXPECT_EQ(corner.r, floor.r);
            EXPECT_EQ(corner.g, floor.g);
            EXPECT_EQ(corner.b, floor.b);
        }
        for (std::size_t a = 0; a < faces.size(); ++a) {
            for (std::size_t b = a + 1; b < faces.size(); ++b) {
                int differing = 0;
                for (int y = 0; y < 34; ++y) {
                    for (int x = 0; x < 96; ++x) {
                        const Bytes p = BytesOf(faces[a].At(x, y));
                        const Bytes q = BytesOf(faces[b].At(x, y));
                        differing += p.r != q.r || p.g != q.g || p.b != q.b;
                    }
                }
                EXPECT_GT(differing, 500) << "states " << a << " and " << b;
            }
        }
    }
    EXPECT_EQ(ids.size(), 24u);
}

TEST(ArtPictures, ArrowMarkerIsRedOnPureWhiteWithoutAPaleFringe) {
    const Canvas marker = art::DrawArrowMarker();
    ASSERT_EQ(marker.Width(), 23);
    ASSERT_EQ(marker.Height(), 23);
    int lowestRow = -1;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 23; ++x) {
            const Bytes pixel = BytesOf(marker.At(x, y));
            const bool white = pixel.r == 255 && pixel.g == 255 && pixel.b == 255;
            if (!white) {
                // Anything drawn is clearly red, never a blend of red into the white key.
                EXPECT_GT(pixel.r, pixel.g + 60) << x << "," << y;
                EXPECT_GT(pixel.r, pixel.b + 60) << x << "," << y;
                lowestRow = y;
            }
            // The outline is a mirror image about column 11 (the shading need not be).
            const Bytes mirror = BytesOf(marker.At(22 - x, y));
            EXPECT_EQ(white, mirror.r == 255 && mirror.g == 255 && mirror.b == 255)
                << x << "," << y;
        }
    }
    // It points down: the last drawn row is the narrow tip under the wide head.
    EXPECT_GE(lowestRow, 20);
    int tipWidth = 0;
    for (int x = 0; x < 23; ++x) {
        tipWidth += BytesOf(marker.At(x, lowestRow)).g != 255;
    }
    EXPECT_LE(tipWidth, 3);
}

TEST(ArtPictures, KeyedBitmapsTurnOnlyTransparencyIntoPureWhite) {
    Canvas canvas(3, 1);
    canvas.Set(1, 0, Rgb(255, 255, 255));
    canvas.Set(2, 0, Rgb(0, 0, 0, 0.5));
    const screen::CxImage image = art::ToKeyedImage(canvas, Rgb(240, 240, 240));
    EXPECT_EQ(image.GetPixelColour(0, 0), platform::MakeColour(255, 255, 255));
    EXPECT_EQ(image.GetPixelColour(1, 0), platform::MakeColour(254, 254, 254));
    EXPECT_EQ(image.GetPixelColour(2, 0), platform::MakeColour(120, 120, 120));
}

} // namespace

TEST(ArtPictures, ApplicationIconHoldsTheSizesWindowsAsksFor) {
    // 16 for captions and the notification area, 32 for the task switcher, 48 for folders; the
    // program's own bitmap of it is the 32-pixel image.
    for (const art::ArtFile& file : art::DrawAllArt()) {
        if (file.name == "128.ico") {
            ASSERT_GE(file.bytes.size(), 6u + 3 * 16u);
            EXPECT_EQ(file.bytes[4] | (file.bytes[5] << 8), 3);
            EXPECT_EQ(file.bytes[6], 48);
            EXPECT_EQ(file.bytes[6 + 16], 32);
            EXPECT_EQ(file.bytes[6 + 32], 16);
        } else if (file.name == "128.bmp") {
            const screen::CxImage image = screen::DecodeBmp(file.bytes);
            EXPECT_EQ(image.Width(), 32u);
            EXPECT_EQ(image.Height(), 32u);
        }
    }
}
