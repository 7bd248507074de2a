// Captures on screens of other depths, each on a private Xvfb of its own: a 16-bit screen's
// colours come from the visual's bit fields, an 8-bit screen's pixels are colour-map indexes
// with the colour map as palette.

#include "platform/x11/screen_capture.h"
#include "platform/x11/window_system.h"
#include "tests/x11/x11_test_display.h"

#include <memory>

namespace x11test {
namespace {

using platform::Bitmap;
using platform::Colour;
using platform::MakeColour;
using platform::x11::CaptureMethod;
using platform::x11::X11Connection;
using platform::x11::X11ScreenCapture;
using platform::x11::X11WindowSystem;

constexpr CaptureMethod kMethods[] = {CaptureMethod::SharedMemory, CaptureMethod::GetImage};

class ScreenDepthsX11Test : public ::testing::Test {
protected:
    // Starts the display; false (the test skipped) when there is none.
    bool StartScreen(const std::string& screen) {
        std::string why = DisplayTestsUnavailable();
        if (why.empty()) {
            server = PrivateDisplay::Start(false, why, screen);
        }
        if (server == nullptr) {
            reason = why;
            return false;
        }
        connection = X11Connection::Open(server->Name());
        return connection != nullptr;
    }

    Colour PixelColour(const Bitmap& picture, int x, int y) {
        const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
        return picture.palette.empty() ? pixel : picture.palette.at(pixel);
    }

    std::unique_ptr<PrivateDisplay> server;
    std::unique_ptr<X11Connection> connection;
    std::string reason;
};

TEST_F(ScreenDepthsX11Test, SixteenBitScreenGivesColoursScaledToEightBits) {
    if (!StartScreen("320x240x16")) {
        GTEST_SKIP() << reason;
    }
    X11WindowSystem windows(*connection);
    struct Case {
        Colour drawn;
        Colour read; // 5, 6 and 5 bits kept, the low bits refilled from the high ones
    };
    const Case cases[] = {
        {MakeColour(255, 255, 255), MakeColour(255, 255, 255)},
        {MakeColour(255, 0, 0), MakeColour(255, 0, 0)},
        {MakeColour(200, 100, 50), MakeColour(206, 101, 49)},
        {MakeColour(8, 4, 8), MakeColour(8, 4, 8)},
        {MakeColour(7, 3, 7), MakeColour(0, 0, 0)},
    };
    for (const CaptureMethod method : kMethods) {
        X11ScreenCapture capture(*connection, method);
        int left = 10;
        for (const Case& c : cases) {
            capture.DrawFrame(windows.DesktopWindow(), left, 10, left + 2, 12, c.drawn);
            Bitmap picture;
            ASSERT_TRUE(capture.CaptureScreenRect(left, 10, left + 2, 12, picture));
            EXPECT_EQ(picture.bitsPerPixel, 16);
            EXPECT_EQ(PixelColour(picture, 0, 0), c.read) << c.drawn;
            EXPECT_EQ(PixelColour(picture, 2, 2), c.read) << c.drawn;
            EXPECT_EQ(PixelColour(picture, 1, 1), MakeColour(0, 0, 0)) << "inside the outline";
            left += 10;
        }
    }
}

TEST_F(ScreenDepthsX11Test, EightBitScreenGivesIndexesAndTheColourMap) {
    if (!StartScreen("320x240x8")) {
        GTEST_SKIP() << reason;
    }
    X11WindowSystem windows(*connection);
    const Colour red = MakeColour(255, 0, 0);
    for (const CaptureMethod method : kMethods) {
        X11ScreenCapture capture(*connection, method);
        capture.DrawFrame(windows.DesktopWindow(), 0, 0, 3, 3, red);
        // Half of it beyond the screen's top-left corner.
        Bitmap picture;
        ASSERT_TRUE(capture.CaptureScreenRect(-4, -4, 3, 3, picture));
        EXPECT_EQ(picture.bitsPerPixel, 8);
        ASSERT_EQ(picture.palette.size(), 256u);
        EXPECT_EQ(PixelColour(picture, 4, 4), red);
        EXPECT_EQ(PixelColour(picture, 7, 7), red);
        EXPECT_EQ(PixelColour(picture, 5, 5), MakeColour(0, 0, 0));
        EXPECT_EQ(PixelColour(picture, 0, 0), MakeColour(0, 0, 0)) << "beyond the screen";
        EXPECT_NE(picture.pixels[4 * 8 + 4], picture.pixels[0]);
    }
}

} // namespace
} // namespace x11test
