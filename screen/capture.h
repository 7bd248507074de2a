#pragma once

#include "platform/bitmap.h"
#include "platform/resources.h"
#include "platform/screen_capture.h"
#include "platform/types.h"
#include "platform/window_system.h"
#include "screen/template_search.h"

#include <cstdint>
#include <map>
#include <optional>

namespace screen {

// The colours of the two debug pens: the outline of a searched region and of a found match.
constexpr platform::Colour kRegionPenColour = 0x0000FF00; // (0, 255, 0)
constexpr platform::Colour kMatchPenColour = 0x000000FF;  // (255, 0, 0)

// The reader's view of the screen: one copy of the game window's screen area per reading
// cycle (the snapshot), regions cut from it, template pictures by resource number, and the
// template and colour searches on those regions. Regions are (x1, y1, x2, y2) with both corners
// included.
//
// Template pictures are kept once loaded: the program's resources do not change while it runs,
// so a kept picture is exactly what loading it again would give. A number without a picture is
// not kept; each search asks the resources for it again and fails the same way.
class Capture {
public:
    Capture(platform::WindowSystem& windows, platform::ScreenCapture& screen,
            platform::Resources& resources);

    // Replaces the snapshot with a copy of the screen under the window's outer rectangle,
    // (right - left + 1) x (bottom - top + 1) pixels, so that window-relative coordinates
    // address it directly. False, leaving the snapshot empty, when the window is gone or the
    // copy fails.
    bool TakeSnapshot(platform::WindowHandle window);
    const platform::Bitmap& Snapshot() const { return snapshot_; }

    // Copies the screen region (screen coordinates); with drawFrame, then outlines the region on
    // the screen with the region pen.
    bool CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           bool drawFrame, platform::Bitmap& out);

    // The region of a bitmap as a new bitmap of the region's size, at the bitmap's depth and with
    // its palette; what lies outside the bitmap reads 0 (black, or palette entry 0). False,
    // leaving `out` empty, for an empty region (x2 < x1 or y2 < y1), a bitmap without all its
    // pixels, or a region of more than 32767 pixels a side or 2^25 pixels in all.
    static bool CropBitmap(const platform::Bitmap& bitmap, std::int32_t x1, std::int32_t y1,
                           std::int32_t x2, std::int32_t y2, platform::Bitmap& out);

    // For the desktop window, CaptureScreenRect of the region in screen coordinates; for any
    // other window, CropBitmap of the region from the snapshot in window-relative coordinates
    // (drawFrame has no effect there: nothing is read from the screen).
    bool CaptureRegion(platform::WindowHandle window, std::int32_t x1, std::int32_t y1,
                       std::int32_t x2, std::int32_t y2, bool drawFrame, platform::Bitmap& out);

    // CaptureRegion as the searches read it, CxImage::FromBitmap of the region, made in one pass
    // from a snapshot of colours. False, leaving `out` empty, when the region cannot be read.
    bool CaptureRegionImage(platform::WindowHandle window, std::int32_t x1, std::int32_t y1,
                            std::int32_t x2, std::int32_t y2, CxImage& out);

    // The template picture with that resource number; false, leaving `out` empty, when there is
    // none.
    bool LoadTemplate(std::uint32_t id, platform::Bitmap& out);
    static platform::Point GetBitmapSize(const platform::Bitmap& bitmap);

    // The centre of the first match of the template in the region, window-relative; nothing
    // when not found, when the template does not exist or the region cannot be read.
    std::optional<platform::Point> FindTemplate(platform::WindowHandle window,
                                                std::uint32_t templateId, std::int32_t x1,
                                                std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                                std::int32_t tolerance, bool drawMatch,
                                                bool drawRegion);
    // The same with up to `percent` % of the template's pixels allowed to differ.
    std::optional<platform::Point>
    FindTemplateCounting(platform::WindowHandle window, std::uint32_t templateId, std::int32_t x1,
                         std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t tolerance,
                         bool drawMatch, bool drawRegion, double percent);
    // The centre of the first match in an existing bitmap, relative to it.
    std::optional<platform::Point> FindTemplateInBitmap(const platform::Bitmap& bitmap,
                                                        std::uint32_t templateId,
                                                        std::int32_t tolerance);
    // The same in a picture already converted for the searches.
    std::optional<platform::Point>
    FindTemplateInImage(const CxImage& image, std::uint32_t templateId, std::int32_t tolerance);

    // The number of pixels of the region within `tolerance` of the colour; 0 when the region
    // cannot be read.
    std::uint64_t CountColourInRegion(platform::WindowHandle window, platform::Colour colour,
                                      std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                      std::int32_t y2, std::int32_t tolerance);

    // Outlines the rectangle in the window's coordinates on the screen, in the given colour.
    void DrawFrame(platform::WindowHandle window, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2, platform::Colour penColour);

    // Draws the rectangle's 1-pixel outline into the bitmap with the region pen's colour;
    // parts outside the bitmap are left out. Used to blot out a found match so that the next
    // search finds the next one.
    static void DrawFrameOnBitmap(platform::Bitmap& bitmap, std::int32_t x1, std::int32_t y1,
                                  std::int32_t x2, std::int32_t y2);
    // The same outline drawn into a picture as the searches read it.
    static void DrawFrameOnImage(CxImage& image, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                 std::int32_t y2);

private:
    // A template picture as loaded, and as the searches read it.
    struct LoadedTemplate {
        platform::Bitmap bitmap;
        SearchTemplate search;
    };

    // The kept picture with that number, loading it on first use; null when there is none.
    LoadedTemplate* Template(std::uint32_t id);
    // CaptureRegionImage into region_, which is kept until the next snapshot when it was cut
    // from the snapshot, as consecutive searches often look at the same region. Null when the
    // region cannot be read.
    const CxImage* RegionImage(platform::WindowHandle window, std::int32_t x1, std::int32_t y1,
                               std::int32_t x2, std::int32_t y2);

    // FindTemplate, or FindTemplateCounting when a percentage is given.
    std::optional<platform::Point> FindInRegion(platform::WindowHandle window,
                                                std::uint32_t templateId, std::int32_t x1,
                                                std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                                std::int32_t tolerance, bool drawMatch,
                                                bool drawRegion, std::optional<double> percent);

    platform::WindowSystem& windows_;
    platform::ScreenCapture& screen_;
    platform::Resources& resources_;
    platform::Bitmap snapshot_;
    std::map<std::uint32_t, LoadedTemplate> templates_;
    CxImage region_;                           // the last region read by RegionImage
    std::optional<platform::Rect> regionRect_; // where region_ lies in the snapshot, if it does
};

} // namespace screen
