#include "screen/capture.h"

#include "screen/colour_count.h"
#include "screen/image/cx_image.h"
#include "screen/template_search.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <new>

namespace screen {

namespace {

using platform::Bitmap;
using platform::Point;

// The largest region CropBitmap cuts, as large as a display lets a program copy: far beyond any
// region of the game, small enough that a mistaken rectangle cannot exhaust the memory.
constexpr std::int64_t kMaxCropSide = 32767;
constexpr std::int64_t kMaxCropPixels = std::int64_t{1} << 25;

bool HasAllPixels(const Bitmap& bitmap) {
    return !bitmap.IsEmpty() && bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) *
                                                            static_cast<std::size_t>(bitmap.height);
}

std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The region check of CropBitmap: a bitmap with all its pixels, and a region that is not empty
// and within the size limits.
bool CanCrop(const Bitmap& bitmap, std::int32_t x1, std::int32_t y1, std::int32_t x2,
             std::int32_t y2) {
    const std::int64_t width = std::int64_t{x2} - x1 + 1;
    const std::int64_t height = std::int64_t{y2} - y1 + 1;
    return HasAllPixels(bitmap) && width > 0 && height > 0 && width <= kMaxCropSide &&
           height <= kMaxCropSide && width * height <= kMaxCropPixels;
}

// CropBitmap followed by CxImage::FromBitmap in one pass, for a bitmap of colours (more than
// 8 bits per pixel): the region as a 24-bit image, black where it lies outside the bitmap.
bool CropToImage(const Bitmap& bitmap, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                 std::int32_t y2, CxImage& out) {
    if (!CanCrop(bitmap, x1, y1, x2, y2)) {
        out = CxImage{};
        return false;
    }
    if (!out.Create(static_cast<std::uint32_t>(std::int64_t{x2} - x1 + 1),
                    static_cast<std::uint32_t>(std::int64_t{y2} - y1 + 1), 24)) {
        return false;
    }
    const std::int64_t left = std::max<std::int64_t>(x1, 0);
    const std::int64_t top = std::max<std::int64_t>(y1, 0);
    const std::int64_t right = std::min<std::int64_t>(x2, bitmap.width - 1);
    const std::int64_t bottom = std::min<std::int64_t>(y2, bitmap.height - 1);
    for (std::int64_t y = top; y <= bottom && left <= right; ++y) {
        PutColourPixels(bitmap.pixels.data() + static_cast<std::ptrdiff_t>(y * bitmap.width + left),
                        static_cast<std::size_t>(right - left + 1),
                        out.Row(static_cast<std::uint32_t>(y - y1)) + 3 * (left - x1));
    }
    return true;
}

// MatchTemplate or MatchTemplateCounting of a template in a picture; nothing when either is
// unreadable.
std::optional<Point> Search(const CxImage& image, SearchTemplate& templ, std::int32_t tolerance,
                            std::optional<double> percent) {
    if (!image.IsValid() || !templ.Image().IsValid()) {
        return std::nullopt;
    }
    if (percent) {
        return MatchTemplateCounting(image, templ, tolerance, *percent);
    }
    return MatchTemplate(image, templ, tolerance);
}

} // namespace

Capture::Capture(platform::WindowSystem& windows, platform::ScreenCapture& screen,
                 platform::Resources& resources)
    : windows_(windows), screen_(screen), resources_(resources) {}

bool Capture::TakeSnapshot(platform::WindowHandle window) {
    regionRect_.reset();
    platform::Rect rect;
    if (!windows_.WindowRect(window, rect)) {
        // Emptied but not freed: the copy of the next cycle, mostly of the same size, reuses it.
        snapshot_.width = 0;
        snapshot_.height = 0;
        snapshot_.bitsPerPixel = Bitmap{}.bitsPerPixel;
        snapshot_.pixels.clear();
        snapshot_.palette.clear();
        return false;
    }
    // The copy is made over the last one, in its memory; a failed copy leaves it empty.
    // right and bottom count as included, so the copy is one column and one row larger than
    // the window.
    return CaptureScreenRect(rect.left, rect.top, rect.right, rect.bottom, false, snapshot_);
}

bool Capture::CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                bool drawFrame, Bitmap& out) {
    // A picture of another size than asked for (a driver that delivered part of it) is no
    // picture: reading it would place every element wrongly or past its end.
    const std::int64_t width = std::int64_t{x2} - x1 + 1;
    const std::int64_t height = std::int64_t{y2} - y1 + 1;
    const bool copied = screen_.CaptureScreenRect(x1, y1, x2, y2, out) && out.width == width &&
                        out.height == height &&
                        static_cast<std::int64_t>(out.pixels.size()) == width * height;
    if (!copied) {
        out = Bitmap{};
    }
    if (drawFrame) {
        screen_.DrawFrame(windows_.DesktopWindow(), x1, y1, x2, y2, kRegionPenColour);
    }
    return copied;
}

bool Capture::CropBitmap(const Bitmap& bitmap, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2, Bitmap& out) {
    if (&out == &bitmap) {
        Bitmap crop;
        const bool cropped = CropBitmap(bitmap, x1, y1, x2, y2, crop);
        out = std::move(crop);
        return cropped;
    }
    if (!CanCrop(bitmap, x1, y1, x2, y2)) {
        out = Bitmap{};
        return false;
    }
    const std::int64_t width = std::int64_t{x2} - x1 + 1;
    const std::int64_t height = std::int64_t{y2} - y1 + 1;
    // The crop is written into `out`'s own storage: a region cut every cycle reuses its memory.
    out.width = static_cast<std::int32_t>(width);
    out.height = static_cast<std::int32_t>(height);
    out.bitsPerPixel = bitmap.bitsPerPixel;
    out.palette = bitmap.palette;
    const std::int64_t left = std::max<std::int64_t>(x1, 0);
    const std::int64_t top = std::max<std::int64_t>(y1, 0);
    const std::int64_t right = std::min<std::int64_t>(x2, bitmap.width - 1);
    const std::int64_t bottom = std::min<std::int64_t>(y2, bitmap.height - 1);
    try {
        if (left == x1 && top == y1 && right == x2 && bottom == y2) {
            out.pixels.resize(static_cast<std::size_t>(width * height));
        } else {
            // Only the part inside the source is copied; the rest stays black (index 0).
            out.pixels.assign(static_cast<std::size_t>(width * height), 0);
        }
    } catch (const std::bad_alloc&) {
        out = Bitmap{};
        return false;
    }
    for (std::int64_t y = top; y <= bottom && left <= right; ++y) {
        const auto source =
            bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y * bitmap.width + left);
        const auto target =
            out.pixels.begin() + static_cast<std::ptrdiff_t>((y - y1) * width + (left - x1));
        std::copy(source, source + (right - left + 1), target);
    }
    return true;
}

bool Capture::CaptureRegion(platform::WindowHandle window, std::int32_t x1, std::int32_t y1,
                            std::int32_t x2, std::int32_t y2, bool drawFrame, Bitmap& out) {
    if (window == windows_.DesktopWindow()) {
        return CaptureScreenRect(x1, y1, x2, y2, drawFrame, out);
    }
    // Any other window is read from the snapshot of the current cycle; the handle only chooses.
    return CropBitmap(snapshot_, x1, y1, x2, y2, out);
}

bool Capture::CaptureRegionImage(platform::WindowHandle window, std::int32_t x1, std::int32_t y1,
                                 std::int32_t x2, std::int32_t y2, CxImage& out) {
    // A snapshot of colours is cut and converted in one go; the screen and palettised snapshots
    // take the general way.
    if (window != windows_.DesktopWindow() && snapshot_.bitsPerPixel > 8 &&
        snapshot_.bitsPerPixel <= 32) {
        return CropToImage(snapshot_, x1, y1, x2, y2, out);
    }
    Bitmap region;
    if (!CaptureRegion(window, x1, y1, x2, y2, false, region)) {
        out = CxImage{};
        return false;
    }
    out = CxImage::FromBitmap(region);
    return true;
}

const CxImage* Capture::RegionImage(platform::WindowHandle window, std::int32_t x1, std::int32_t y1,
                                    std::int32_t x2, std::int32_t y2) {
    const platform::Rect rect{x1, y1, x2, y2};
    const bool fromSnapshot = window != windows_.DesktopWindow();
    if (fromSnapshot && regionRect_ && *regionRect_ == rect) {
        return &region_;
    }
    regionRect_.reset();
    if (!CaptureRegionImage(window, x1, y1, x2, y2, region_)) {
        return nullptr;
    }
    if (fromSnapshot) {
        regionRect_ = rect;
    }
    return &region_;
}

Capture::LoadedTemplate* Capture::Template(std::uint32_t id) {
    if (const auto kept = templates_.find(id); kept != templates_.end()) {
        return &kept->second;
    }
    LoadedTemplate loaded;
    if (!resources_.LoadBitmapResource(id, loaded.bitmap)) {
        return nullptr;
    }
    loaded.search = SearchTemplate(CxImage::FromBitmap(loaded.bitmap));
    return &templates_.emplace(id, std::move(loaded)).first->second;
}

bool Capture::LoadTemplate(std::uint32_t id, Bitmap& out) {
    const LoadedTemplate* templ = Template(id);
    out = templ != nullptr ? templ->bitmap : Bitmap{};
    return templ != nullptr;
}

Point Capture::GetBitmapSize(const Bitmap& bitmap) {
    return Point{bitmap.width, bitmap.height};
}

std::optional<Point> Capture::FindTemplate(platform::WindowHandle window, std::uint32_t templateId,
                                           std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                           std::int32_t y2, std::int32_t tolerance, bool drawMatch,
                                           bool drawRegion) {
    return FindInRegion(window, templateId, x1, y1, x2, y2, tolerance, drawMatch, drawRegion,
                        std::nullopt);
}

std::optional<Point> Capture::FindTemplateCounting(platform::WindowHandle window,
                                                   std::uint32_t templateId, std::int32_t x1,
                                                   std::int32_t y1, std::int32_t x2,
                                                   std::int32_t y2, std::int32_t tolerance,
                                                   bool drawMatch, bool drawRegion,
                                                   double percent) {
    return FindInRegion(window, templateId, x1, y1, x2, y2, tolerance, drawMatch, drawRegion,
                        percent);
}

std::optional<Point> Capture::FindInRegion(platform::WindowHandle window, std::uint32_t templateId,
                                           std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                           std::int32_t y2, std::int32_t tolerance, bool drawMatch,
                                           bool drawRegion, std::optional<double> percent) {
    std::optional<Point> centre;
    LoadedTemplate* templ = nullptr;
    const CxImage* region = RegionImage(window, x1, y1, x2, y2);
    if (region != nullptr && (templ = Template(templateId)) != nullptr) {
        centre = Search(*region, templ->search, tolerance, percent);
    }
    if (centre) {
        // The centre lies inside the region, so adding its corner stays in range.
        centre->x += x1;
        centre->y += y1;
    }
    if (drawRegion) {
        DrawFrame(window, x1, y1, x2, y2, kRegionPenColour);
    }
    if (drawMatch && centre) {
        const Point half = GetBitmapSize(templ->bitmap);
        DrawFrame(window, Saturate(std::int64_t{centre->x} - half.x / 2),
                  Saturate(std::int64_t{centre->y} - half.y / 2),
                  Saturate(std::int64_t{centre->x} + half.x / 2),
                  Saturate(std::int64_t{centre->y} + half.y / 2), kMatchPenColour);
    }
    return centre;
}

std::optional<Point> Capture::FindTemplateInBitmap(const Bitmap& bitmap, std::uint32_t templateId,
                                                   std::int32_t tolerance) {
    return FindTemplateInImage(CxImage::FromBitmap(bitmap), templateId, tolerance);
}

std::optional<Point> Capture::FindTemplateInImage(const CxImage& image, std::uint32_t templateId,
                                                  std::int32_t tolerance) {
    LoadedTemplate* templ = Template(templateId);
    if (templ == nullptr) {
        return std::nullopt;
    }
    return Search(image, templ->search, tolerance, std::nullopt);
}

std::uint64_t Capture::CountColourInRegion(platform::WindowHandle window, platform::Colour colour,
                                           std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                           std::int32_t y2, std::int32_t tolerance) {
    Bitmap region;
    if (!CaptureRegion(window, x1, y1, x2, y2, false, region)) {
        return 0;
    }
    return CountColourPixels(region, colour, tolerance);
}

void Capture::DrawFrame(platform::WindowHandle window, std::int32_t x1, std::int32_t y1,
                        std::int32_t x2, std::int32_t y2, platform::Colour penColour) {
    screen_.DrawFrame(window, x1, y1, x2, y2, penColour);
}

namespace {

// Calls put(x, y) for each pixel of the rectangle's 1-pixel outline that lies within a picture
// of width x height pixels.
template <typename Put>
void WalkFrame(std::int64_t width, std::int64_t height, std::int32_t x1, std::int32_t y1,
               std::int32_t x2, std::int32_t y2, Put put) {
    const auto inside = [&](std::int64_t x, std::int64_t y) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
            put(x, y);
        }
    };
    const std::int64_t left = std::min(x1, x2);
    const std::int64_t right = std::max(x1, x2);
    const std::int64_t top = std::min(y1, y2);
    const std::int64_t bottom = std::max(y1, y2);
    // Only the part of each edge that can fall inside the picture is walked.
    for (std::int64_t x = std::max<std::int64_t>(left, 0); x <= std::min(right, width - 1); ++x) {
        inside(x, top);
        inside(x, bottom);
    }
    for (std::int64_t y = std::max<std::int64_t>(top, 0); y <= std::min(bottom, height - 1); ++y) {
        inside(left, y);
        inside(right, y);
    }
}

} // namespace

void Capture::DrawFrameOnBitmap(Bitmap& bitmap, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
    if (!HasAllPixels(bitmap)) {
        return;
    }
    // A palettised bitmap takes the palette entry nearest to the pen, as drawing into it would.
    const std::uint32_t ink = bitmap.bitsPerPixel <= 8
                                  ? CxImage::NearestPaletteEntry(bitmap.palette, kRegionPenColour)
                                  : kRegionPenColour;
    WalkFrame(bitmap.width, bitmap.height, x1, y1, x2, y2, [&](std::int64_t x, std::int64_t y) {
        bitmap.pixels[static_cast<std::size_t>(y * bitmap.width + x)] = ink;
    });
}

void Capture::DrawFrameOnImage(CxImage& image, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) {
    // A palettised picture takes the palette entry nearest to the pen.
    WalkFrame(image.Width(), image.Height(), x1, y1, x2, y2, [&](std::int64_t x, std::int64_t y) {
        image.SetPixelColour(x, y, kRegionPenColour);
    });
}

} // namespace screen
