#include "tests/win32/test_picture.h"

#include <cstddef>

namespace win32test {

namespace {

// One letter per pixel: K black, R red, W white, B blue, G green, Y yellow. The bitmap files
// in data/ hold the same picture (data/make_sprite_bitmaps.py writes them).
constexpr const char* kSpriteRows[kSpriteHeight] = {
    "KKKKKKKKKKKK", "KRRRRRRRRRRK", "KRWWWWWWWWRK", "KRWBBWWGGWRK", "KRWBBWWGGWRK",
    "KRWWWYYWWWRK", "KRWWWYYWWWRK", "KRRRRRRRRRRK", "KKKKKKKKKKKK",
};

platform::Colour SpriteColour(char letter) {
    switch (letter) {
    case 'R':
        return platform::MakeColour(255, 0, 0);
    case 'W':
        return platform::MakeColour(255, 255, 255);
    case 'B':
        return platform::MakeColour(0, 0, 255);
    case 'G':
        return platform::MakeColour(0, 255, 0);
    case 'Y':
        return platform::MakeColour(255, 255, 0);
    default:
        return platform::MakeColour(0, 0, 0);
    }
}

} // namespace

platform::Bitmap TestSprite() {
    platform::Bitmap sprite;
    sprite.width = kSpriteWidth;
    sprite.height = kSpriteHeight;
    sprite.bitsPerPixel = 24;
    for (const char* row : kSpriteRows) {
        for (std::int32_t x = 0; x < kSpriteWidth; ++x) {
            sprite.pixels.push_back(SpriteColour(row[x]));
        }
    }
    return sprite;
}

platform::Colour TestPictureAt(std::int32_t x, std::int32_t y) {
    const std::int32_t spriteX = x - kSpriteOrigin.x;
    const std::int32_t spriteY = y - kSpriteOrigin.y;
    if (spriteX >= 0 && spriteX < kSpriteWidth && spriteY >= 0 && spriteY < kSpriteHeight) {
        return SpriteColour(kSpriteRows[spriteY][spriteX]);
    }
    const auto block = static_cast<std::uint32_t>((x >> 8) & 1) * 64 +
                       static_cast<std::uint32_t>((y >> 8) & 1) * 128 + 37;
    return platform::MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                static_cast<std::uint8_t>(block));
}

platform::Bitmap TestPicture(std::int32_t left, std::int32_t top, std::int32_t width,
                             std::int32_t height) {
    platform::Bitmap picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = 24;
    picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            picture.pixels.push_back(TestPictureAt(left + x, top + y));
        }
    }
    return picture;
}

} // namespace win32test
