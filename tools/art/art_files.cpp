#include "tools/art/art_files.h"

#include "screen/image/bmp_file.h"
#include "tools/art/arrow_marker.h"
#include "tools/art/button_faces.h"
#include "tools/art/ico_file.h"
#include "tools/art/icons.h"
#include "tools/art/image_export.h"
#include "tools/art/skin.h"

#include <algorithm>
#include <array>
#include <utility>

namespace art {

namespace {

// Icons stand on light dialog and button surfaces; their 24-bit copies are blended onto this.
constexpr Rgba kIconMatte = Rgb(240, 240, 240);

void AddBitmap(std::vector<ArtFile>& files, int id, Canvas picture) {
    std::vector<std::uint8_t> bytes = screen::EncodeBmp(ToOpaqueImage(picture, Rgb(0, 0, 0)));
    files.push_back({std::to_string(id) + ".bmp", std::move(picture), std::move(bytes)});
}

// The images of an icon side by side, largest first, for looking at.
Canvas IconStrip(const std::vector<Canvas>& images) {
    int width = 0;
    int height = 0;
    for (const Canvas& image : images) {
        width += image.Width() + (width > 0 ? 4 : 0);
        height = std::max(height, image.Height());
    }
    Canvas strip(width, height);
    int x = 0;
    for (const Canvas& image : images) {
        strip.Paste(image, x, 0);
        x += image.Width() + 4;
    }
    return strip;
}

// An icon as an .ico file of all its images, and its image `bitmapImage` as a 24-bit keyed
// bitmap.
void AddIcon(std::vector<ArtFile>& files, int id, const std::vector<Canvas>& images,
             std::size_t bitmapImage = 0) {
    files.push_back({std::to_string(id) + ".ico", IconStrip(images), EncodeIco(images)});
    const screen::CxImage keyed = ToKeyedImage(images.at(bitmapImage), kIconMatte);
    files.push_back({std::to_string(id) + ".bmp", FromImage(keyed), screen::EncodeBmp(keyed)});
}

} // namespace

std::vector<ArtFile> DrawAllArt() {
    std::vector<ArtFile> files;
    const Canvas skin = DrawSkin();
    AddBitmap(files, 156, skin);
    for (const FaceSet& set : FaceSets()) {
        for (std::size_t state = 0; state < kFaceStates.size(); ++state) {
            AddBitmap(files, set.ids[state], DrawFace(skin, set, kFaceStates[state]));
        }
    }
    AddBitmap(files, 158, DrawArrowMarker());
    // The window and the notification area ask for 16, 32 or 48 pixels by the screen's
    // resolution; the program's own bitmap is the 32-pixel one.
    AddIcon(files, 128, {DrawAppIcon(48), DrawAppIcon(32), DrawAppIcon(16)}, 1);
    AddIcon(files, 133, {DrawPlayIcon()});
    AddIcon(files, 134, {DrawFolderIcon()});
    return files;
}

Canvas DrawWindowPreview() {
    Canvas window = DrawSkin();
    for (const FaceSet& set : FaceSets()) {
        if (set.ids[0] == 141 || set.ids[0] == 153) {
            continue; // the collapsed and running faces share a socket with others
        }
        window.Paste(DrawFace(window, set, FaceState::Normal), set.socket.x, set.socket.y);
    }
    const Canvas marker = DrawArrowMarker();
    for (int y = 0; y < marker.Height(); ++y) {
        for (int x = 0; x < marker.Width(); ++x) {
            const Rgba pixel = marker.At(x, y);
            if (!(ToByte(pixel.r) == 255 && ToByte(pixel.g) == 255 && ToByte(pixel.b) == 255)) {
                window.Set(100 + x, 80 + y, pixel);
            }
        }
    }
    return window;
}

} // namespace art
