/*
 * Runs the host program and an in-process game from the same seed and checks that both show the
 * same thing. Clicks are sent to the host as real mouse input and then repeated on the in-process
 * game, whose state yields the expected title and pixels. The comparison waits for the title first
 * and then for the page captured from the screen. SetUp has to succeed before the rest, since the
 * other steps use the host's window handles and need it in front.
 */
#include "tests/win32/practice_host_fixture.h"

#include "hosts/browser_frame/browser_frame.h"
#include "hosts/win32/host_title.h"
#include "platform/input.h"
#include "platform/normalised_coordinates.h"
#include "tests/win32/screenshot_file.h"
#include "tests/win32/test_window_process.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace win32test {

using game::kContentHeight;
using game::kContentWidth;
using platform::Bitmap;
using platform::Point;
using platform::Rect;

void PracticeHostFixture::SetUp() {
    ASSERT_TRUE(host.Start(kSeed)) << host.Error();
    ASSERT_TRUE(host.BringToFront());
}

Bitmap PracticeHostFixture::Expected(int zoom) const {
    std::vector<std::uint32_t> frame(std::size_t{kContentWidth} * kContentHeight);
    native.Render(frame.data());
    Bitmap page{kContentWidth, kContentHeight, 24, frame, {}};
    game::DrawZoomedPage(frame, kContentWidth, kContentHeight, zoom, game::kBrowserPageBackground,
                         page);
    return page;
}

std::string PracticeHostFixture::ExpectedTitle(int zoom) const {
    std::vector<std::uint32_t> frame(std::size_t{kContentWidth} * kContentHeight);
    native.Render(frame.data());
    // The fixture's games end once at most, which one look at the state counts.
    game::GameTotals totals;
    // The totals are built anew on each call, so asking for the title again does not count the
    // same ended game twice.
    totals.Count(native.View());
    return game::HostTitle(static_cast<int>(native.CurrentScreen()), zoom, game::FrameDigest(frame),
                           totals);
}

Rect PracticeHostFixture::PageRect() {
    Rect page;
    EXPECT_TRUE(windows.WindowRect(host.Page(), page));
    return page;
}

Point PracticeHostFixture::ContentOrigin() {
    Rect outer;
    EXPECT_TRUE(windows.WindowRect(host.Window(), outer));
    const Rect page = PageRect();
    // With the window at (100, 50) and the page at (104, 80) on the screen, this gives (4, 30).
    return {page.left - outer.left, page.top - outer.top};
}

Bitmap PracticeHostFixture::CapturePage() {
    const Rect page = PageRect();
    Bitmap out;
    // A Rect's right and bottom lie just outside it, while the capture takes the last column and
    // row: left 100 and right 740 mean 640 columns, 100 to 739.
    EXPECT_TRUE(
        capture.CaptureScreenRect(page.left, page.top, page.right - 1, page.bottom - 1, out));
    return out;
}

::testing::AssertionResult PracticeHostFixture::ShowsTheNativeGame(int zoom) {
    const std::string title = ExpectedTitle(zoom);
    if (!WaitUntil([&] { return host.Title() == title; })) {
        return ::testing::AssertionFailure()
               << "title \"" << host.Title() << "\", expected \"" << title << "\"";
    }
    const Bitmap expected = Expected(zoom);
    Bitmap shown;
    // Each try overwrites the last capture, so after a timeout the report below describes the
    // final picture seen.
    const bool same = WaitUntil([&] {
        shown = CapturePage();
        return shown.width == expected.width && shown.height == expected.height &&
               shown.pixels == expected.pixels;
    });
    if (same) {
        return ::testing::AssertionSuccess();
    }
    // Sizes are compared before the loop below, which uses one index for both pictures.
    if (shown.width != expected.width || shown.height != expected.height) {
        return ::testing::AssertionFailure()
               << "page of " << shown.width << " x " << shown.height << " pixels";
    }
    std::size_t differing = 0;
    // Starts past the end, so the first difference found replaces it.
    std::size_t first = shown.pixels.size();
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
        if (shown.pixels[i] != expected.pixels[i]) {
            first = std::min(first, i);
            ++differing;
        }
    }
    // The index is turned back into a position: in a page 640 wide, 1930 is (10, 3). The hex
    // format is set after the counts, so it applies to the two colours only.
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << first % shown.width << ", "
           << first / shown.width << "): " << std::hex << shown.pixels[first] << " instead of "
           << expected.pixels[first];
}

void PracticeHostFixture::Click(game::Box box) {
    // The centre is in content coordinates, which the in-process game takes as they are; the real
    // mouse needs the page's screen position added first.
    const Point point{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    const Rect page = PageRect();
    const platform::MouseInput move{
        platform::NormalisedFromPixel(page.left + point.x, input.ScreenWidth()),
        platform::NormalisedFromPixel(page.top + point.y, input.ScreenHeight()), 0,
        platform::kMouseMove | platform::kMouseAbsolute};
    ASSERT_TRUE(input.SendMouseInput(move));
    ASSERT_TRUE(host.Sync());
    // The button events carry no position and act where the move left the pointer, so the move has
    // to come first.
    ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftDown}));
    ASSERT_TRUE(input.SendMouseInput({0, 0, 0, platform::kMouseLeftUp}));
    ASSERT_TRUE(host.Sync());
    // Reached only if the input was sent and the host answered; a failed assertion above returns
    // before the in-process game is clicked.
    native.Click(point.x, point.y);
}

void PracticeHostFixture::ControlAnd(int virtualKey) {
    // A failed assertion leaves only this lambda, so the later calls, including the release of
    // Control, are still made. The in-process game gets no key; a test that changes the zoom
    // passes the new one to the comparison.
    const auto send = [&](int key, std::uint32_t flags) {
        ASSERT_TRUE(input.SendKeyInput({static_cast<std::uint16_t>(key), flags}));
    };
    send(platform::kVkControl, 0);
    send(virtualKey, 0);
    send(virtualKey, platform::kKeyUp);
    send(platform::kVkControl, platform::kKeyUp);
    ASSERT_TRUE(host.Sync());
}

void PracticeHostFixture::SaveScreenshot(const std::string& name) {
    Rect outer;
    ASSERT_TRUE(windows.WindowRect(host.Window(), outer));
    Bitmap screenshot;
    ASSERT_TRUE(capture.CaptureScreenRect(outer.left, outer.top, outer.right - 1, outer.bottom - 1,
                                          screenshot));
    EXPECT_TRUE(WriteScreenshot(ExecutableFolder() + name + ".bmp", screenshot));
}

} // namespace win32test
