#include "platform/win32/bitmap_pixels.h"
#include "platform/win32/gdi_objects.h"
#include "tests/win32/screenshot_file.h"
#include "tests/win32/test_picture.h"
#include "tests/win32/test_window_fixture.h"

#include <climits>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Bitmap;
using platform::Colour;
using platform::MakeColour;
using platform::Point;
using platform::Rect;

namespace {

class Win32ScreenCaptureTest : public win32test::TestWindowTest {
protected:
    // Captures the client area's rectangle from (x1, y1) to (x2, y2), client coordinates.
    Bitmap CaptureClient(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        const Point origin = process.ClientOrigin();
        Bitmap out;
        EXPECT_TRUE(capture.CaptureScreenRect(origin.x + x1, origin.y + y1, origin.x + x2,
                                              origin.y + y2, out));
        return out;
    }
};

// The window's pixels are compared in the contract suite; here the whole window is written out
// as a person sees it, for the build folder.
TEST_F(Win32ScreenCaptureTest, WritesTheWholeWindowAsAScreenshot) {
    platform::Rect outer;
    ASSERT_TRUE(windows.WindowRect(process.Window(), outer));
    Bitmap screenshot;
    ASSERT_TRUE(
        capture.CaptureScreenRect(outer.left, outer.top, outer.right, outer.bottom, screenshot));
    EXPECT_EQ(screenshot.width, outer.Width() + 1);
    EXPECT_EQ(screenshot.height, outer.Height() + 1);
    EXPECT_TRUE(win32test::WriteScreenshot(win32test::ExecutableFolder() + "win32_capture.bmp",
                                           screenshot));
}

TEST_F(Win32ScreenCaptureTest, DrawsAFrameOnTheWindow) {
    // The frame goes into window coordinates: find the client area's offset in the window.
    Rect outer;
    ASSERT_TRUE(windows.WindowRect(process.Window(), outer));
    const Point client = process.ClientOrigin();
    const Point offset{client.x - outer.left, client.y - outer.top};
    const Colour magenta = MakeColour(255, 0, 255); // blue 255 appears nowhere in the picture
    capture.DrawFrame(process.Window(), offset.x + 40, offset.y + 50, offset.x + 60, offset.y + 65,
                      magenta);

    const Bitmap area = CaptureClient(39, 49, 61, 66); // the frame and one pixel around it
    ASSERT_EQ(area.width, 23);
    ASSERT_EQ(area.height, 18);
    for (std::int32_t y = 0; y < area.height; ++y) {
        for (std::int32_t x = 0; x < area.width; ++x) {
            const bool onFrame = ((x == 1 || x == 21) && y >= 1 && y <= 16) ||
                                 ((y == 1 || y == 16) && x >= 1 && x <= 21);
            const Colour expected = onFrame ? magenta : win32test::TestPictureAt(39 + x, 49 + y);
            EXPECT_EQ(area.pixels[static_cast<std::size_t>(y * area.width + x)], expected)
                << x << "," << y;
        }
    }
    // A window that does not exist takes no frame.
    capture.DrawFrame(platform::kNoWindow, 0, 0, 10, 10, magenta);
}

// The copies reuse their memory from one to the next: a copy of the same size that reaches
// beyond the screen reads black there, not what the previous copy held.
TEST_F(Win32ScreenCaptureTest, ACopyBeyondTheScreenAfterOneOfTheSameSizeReadsBlackThere) {
    const std::int32_t right =
        GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const std::int32_t top = process.ClientOrigin().y;
    Bitmap onScreen; // the screen's last 30 columns
    ASSERT_TRUE(capture.CaptureScreenRect(right - 30, top, right - 1, top + 39, onScreen));

    const Bitmap window = CaptureClient(0, 0, 59, 39);
    ASSERT_EQ(window.width, 60);
    for (std::int32_t y = 0; y < window.height; y += 13) {
        for (std::int32_t x = 0; x < window.width; x += 7) {
            EXPECT_EQ(window.pixels[static_cast<std::size_t>(y * window.width + x)],
                      win32test::TestPictureAt(x, y))
                << x << "," << y;
        }
    }
    Bitmap straddling; // as large as the last copy, half of it beyond the screen
    ASSERT_TRUE(capture.CaptureScreenRect(right - 30, top, right + 29, top + 39, straddling));
    ASSERT_EQ(straddling.width, 60);
    ASSERT_EQ(straddling.height, 40);
    for (std::int32_t y = 0; y < 40; ++y) {
        for (std::int32_t x = 0; x < 60; ++x) {
            const Colour expected =
                x < 30 ? onScreen.pixels[static_cast<std::size_t>(y * 30 + x)] : Colour{0};
            ASSERT_EQ(straddling.pixels[static_cast<std::size_t>(y * 60 + x)], expected)
                << x << "," << y;
        }
    }
}

// The palette path, on device-independent bitmaps of the depths a 256-colour screen gives.
TEST(Win32BitmapPixelsTest, ReadsIndexesAndThePaletteAtEightBitsOrFewer) {
    using platform::win32::GdiObject;
    using platform::win32::WindowDc;
    const WindowDc screen(GetDesktopWindow());
    ASSERT_TRUE(screen);
    constexpr std::int32_t kWidth = 11; // rows that need padding at every depth
    constexpr std::int32_t kHeight = 3;
    for (const int depth : {1, 4, 8}) {
        SCOPED_TRACE(depth);
        const std::size_t entries = std::size_t{1} << depth;
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[256];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = kWidth;
        info.header.biHeight = -kHeight; // top-down: row 0 is the picture's top
        info.header.biPlanes = 1;
        info.header.biBitCount = static_cast<WORD>(depth);
        info.header.biCompression = BI_RGB;
        std::vector<Colour> palette(entries);
        for (std::size_t i = 0; i < entries; ++i) {
            const auto level = static_cast<std::uint8_t>(i * 7 + 3);
            info.colours[i] = RGBQUAD{level, static_cast<std::uint8_t>(255 - level),
                                      static_cast<std::uint8_t>(i), 0};
            palette[i] = MakeColour(static_cast<std::uint8_t>(i),
                                    static_cast<std::uint8_t>(255 - level), level);
        }
        void* bits = nullptr;
        const GdiObject<HBITMAP> section(CreateDIBSection(
            screen.Get(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
        ASSERT_TRUE(section);
        const std::size_t stride = ((static_cast<std::size_t>(kWidth) * depth + 31) / 32) * 4;
        std::vector<std::uint32_t> expected;
        for (std::int32_t y = 0; y < kHeight; ++y) {
            auto* row = static_cast<std::uint8_t*>(bits) + stride * static_cast<std::size_t>(y);
            for (std::int32_t x = 0; x < kWidth; ++x) {
                const auto index = static_cast<std::uint32_t>((x * 5 + y * 3) % entries);
                expected.push_back(index);
                const int bit = x * depth;
                row[bit / 8] |= static_cast<std::uint8_t>(index << (8 - depth - bit % 8));
            }
        }
        GdiFlush();

        Bitmap out;
        ASSERT_TRUE(platform::win32::ReadBitmapPixels(screen.Get(), section.Get(), depth, out));
        EXPECT_EQ(out.width, kWidth);
        EXPECT_EQ(out.height, kHeight);
        EXPECT_EQ(out.bitsPerPixel, depth);
        EXPECT_EQ(out.pixels, expected);
        EXPECT_EQ(out.palette, palette);

        // Above 8 bits the same picture comes as colours.
        ASSERT_TRUE(platform::win32::ReadBitmapPixels(screen.Get(), section.Get(), 32, out));
        EXPECT_EQ(out.bitsPerPixel, 32);
        EXPECT_TRUE(out.palette.empty());
        ASSERT_EQ(out.pixels.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(out.pixels[i], palette[expected[i]]) << i;
        }
    }
    Bitmap out;
    EXPECT_FALSE(platform::win32::ReadBitmapPixels(screen.Get(), nullptr, 24, out));
    EXPECT_TRUE(out.IsEmpty());
}

} // namespace
