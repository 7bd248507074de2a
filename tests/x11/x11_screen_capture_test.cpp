// Screen captures of painted windows on a private Xvfb, through shared memory and through
// XGetImage, compared pixel for pixel.

#include "tests/x11/x11_test_fixture.h"

#include <cstdint>

namespace x11test {
namespace {

using platform::Bitmap;
using platform::Colour;
using platform::MakeColour;
using platform::x11::CaptureMethod;
using platform::x11::X11ScreenCapture;

// A picture in which neighbouring pixels differ in every channel, and none is black.
Colour PatternAt(int x, int y) {
    return MakeColour(static_cast<std::uint8_t>(1 + (x * 3 + y) % 250),
                      static_cast<std::uint8_t>(1 + (y * 5 + x * 11) % 250),
                      static_cast<std::uint8_t>(1 + (x * 7 + y * 13) % 250));
}

class ScreenCaptureX11Test : public OnPrivateDisplay<false>,
                             public ::testing::WithParamInterface<CaptureMethod> {
protected:
    void SetUp() override {
        OnPrivateDisplay<false>::SetUp();
        if (connection != nullptr) {
            capture = std::make_unique<X11ScreenCapture>(*connection, GetParam());
        }
    }
    void TearDown() override {
        capture.reset();
        OnPrivateDisplay<false>::TearDown();
    }

    std::unique_ptr<TestWindow> PaintedWindow(int x, int y, unsigned int width,
                                              unsigned int height) {
        auto window = MakeTopLevel(x, y, width, height);
        window->Paint(PatternAt);
        EXPECT_TRUE(window->Map(false));
        return window;
    }

    // How many pixels of the capture of (x1, y1)..(x2, y2) differ from `expected` (screen
    // coordinates), and the first one that does.
    int Mismatches(const Bitmap& picture, int x1, int y1,
                   const std::function<Colour(int, int)>& expected, std::string& first) {
        int count = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Colour seen = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
                const Colour wanted = expected(x1 + x, y1 + y);
                if (seen != wanted && count++ == 0) {
                    first = "at " + std::to_string(x1 + x) + "," + std::to_string(y1 + y) + ": " +
                            std::to_string(seen) + " instead of " + std::to_string(wanted);
                }
            }
        }
        return count;
    }

    std::unique_ptr<X11ScreenCapture> capture;
};

INSTANTIATE_TEST_SUITE_P(Methods, ScreenCaptureX11Test,
                         ::testing::Values(CaptureMethod::SharedMemory, CaptureMethod::GetImage),
                         [](const ::testing::TestParamInfo<CaptureMethod>& info) {
                             return info.param == CaptureMethod::SharedMemory ? "SharedMemory"
                                                                              : "GetImage";
                         });

TEST_P(ScreenCaptureX11Test, ReadsPaintedPixelsExactly) {
    const int left = 100;
    const int top = 50;
    auto window = PaintedWindow(left, top, 848, 600);
    const auto inWindow = [&](int x, int y) { return PatternAt(x - left, y - top); };

    // Areas of several sizes one after the other, so that the shared segment is reused and
    // grown: a corner, the whole window (corners inclusive), a single pixel, a strip.
    struct Area {
        int x1, y1, x2, y2;
    };
    const Area areas[] = {
        {left, top, left + 9, top + 9},
        {left, top, left + 847, top + 599},
        {left + 10, top + 10, left + 10, top + 10},
        {left + 300, top + 200, left + 840, top + 203},
    };
    for (const Area& area : areas) {
        Bitmap picture;
        ASSERT_TRUE(capture->CaptureScreenRect(area.x1, area.y1, area.x2, area.y2, picture));
        EXPECT_EQ(picture.width, area.x2 - area.x1 + 1);
        EXPECT_EQ(picture.height, area.y2 - area.y1 + 1);
        EXPECT_EQ(picture.bitsPerPixel, 24);
        EXPECT_TRUE(picture.palette.empty());
        std::string first;
        EXPECT_EQ(Mismatches(picture, area.x1, area.y1, inWindow, first), 0) << first;
    }
    EXPECT_EQ(capture->UsesSharedMemory(), GetParam() == CaptureMethod::SharedMemory);
}

TEST_P(ScreenCaptureX11Test, DrawFrameOutlinesTheRectangleInWindowCoordinates) {
    auto window = PaintedWindow(200, 100, 100, 80);
    const Colour red = MakeColour(255, 0, 0);
    capture->DrawFrame(window->Handle(), 10, 20, 30, 25, red);
    // On the desktop window the coordinates are the screen's.
    capture->DrawFrame(static_cast<platform::WindowHandle>(root), 250, 150, 252, 152, red);

    const auto expected = [&](int x, int y) {
        const int wx = x - 200;
        const int wy = y - 100;
        const bool onFirst = ((wx == 10 || wx == 30) && wy >= 20 && wy <= 25) ||
                             ((wy == 20 || wy == 25) && wx >= 10 && wx <= 30);
        const bool onSecond = ((x == 250 || x == 252) && y >= 150 && y <= 152) ||
                              ((y == 150 || y == 152) && x >= 250 && x <= 252);
        return onFirst || onSecond ? red : PatternAt(wx, wy);
    };
    Bitmap picture;
    ASSERT_TRUE(capture->CaptureScreenRect(200, 100, 299, 179, picture));
    std::string first;
    EXPECT_EQ(Mismatches(picture, 200, 100, expected, first), 0) << first;

    // Clipped to the window: nothing beyond its rectangle, on the black root.
    capture->DrawFrame(window->Handle(), -20, -20, 120, 100, red);
    ASSERT_TRUE(capture->CaptureScreenRect(170, 70, 199, 99, picture));
    EXPECT_EQ(picture.pixels, std::vector<std::uint32_t>(900, MakeColour(0, 0, 0)));

    // A window that is gone draws nothing, and nothing fails.
    const platform::WindowHandle gone = window->Handle();
    window->Destroy();
    capture->DrawFrame(gone, 0, 0, 50, 50, red);
    ASSERT_TRUE(capture->CaptureScreenRect(200, 100, 299, 179, picture));
    EXPECT_EQ(picture.pixels, std::vector<std::uint32_t>(100 * 80, MakeColour(0, 0, 0)));
}

} // namespace
} // namespace x11test
