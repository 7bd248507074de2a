// The reader's capture and clicks on a real X display: a template cut from a painted window is
// found at its place in the window's snapshot, a click into the found rectangle arrives there and
// the pointer goes back where it was, and a window closed in the middle reads as gone.

#include "input/mouse_automation.h"
#include "input/random_source.h"
#include "platform/sim/resources.h"
#include "platform/system_clock.h"
#include "screen/capture.h"
#include "tests/x11/x11_test_fixture.h"

#include <cstdint>

namespace x11test {
namespace {

using platform::Point;

constexpr std::uint32_t kTemplateId = 4242;
constexpr int kTemplateLeft = 150; // where the template is cut from, inside the window
constexpr int kTemplateTop = 90;
constexpr int kTemplateSize = 23;

// A picture in which every 23 x 23 square differs from every other.
platform::Colour PictureAt(int x, int y) {
    const auto mixed = static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u);
    return (mixed ^ (mixed >> 13)) & 0xFFFFFF;
}

class ReaderOnX11Test : public OnPrivateDisplay<true> {
protected:
    void SetUp() override {
        OnPrivateDisplay<true>::SetUp();
        if (connection == nullptr) {
            return;
        }
        screenCapture = std::make_unique<platform::x11::X11ScreenCapture>(*connection);
        platform::Bitmap templ{kTemplateSize, kTemplateSize, 24, {}, {}};
        for (int y = 0; y < kTemplateSize; ++y) {
            for (int x = 0; x < kTemplateSize; ++x) {
                templ.pixels.push_back(PictureAt(kTemplateLeft + x, kTemplateTop + y));
            }
        }
        resources.AddBitmap(kTemplateId, templ);
        capture = std::make_unique<screen::Capture>(*windows, *screenCapture, resources);
        mouse = std::make_unique<input::MouseAutomation>(*input, *windows, clock, random);
    }
    void TearDown() override {
        mouse.reset();
        capture.reset();
        screenCapture.reset();
        OnPrivateDisplay<true>::TearDown();
    }

    std::unique_ptr<platform::x11::X11ScreenCapture> screenCapture;
    platform::sim::SimResources resources;
    std::unique_ptr<screen::Capture> capture;
    platform::SystemClock clock;
    input::CrtRandomSource random{11};
    std::unique_ptr<input::MouseAutomation> mouse;
};

TEST_F(ReaderOnX11Test, FindsATemplateClicksItAndPutsThePointerBack) {
    auto window = MakeTopLevel(200, 150, 420, 300);
    window->Paint(PictureAt);
    window->SelectInput(ButtonPressMask | ButtonReleaseMask);
    ASSERT_TRUE(window->Map(true));

    // Window-relative positions count from the outer frame's corner.
    platform::Rect frame;
    ASSERT_TRUE(windows->WindowRect(window->Handle(), frame));
    const Point inside = window->InsideOrigin();
    const Point insideInWindow{inside.x - frame.left, inside.y - frame.top};
    ASSERT_TRUE(capture->TakeSnapshot(window->Handle()));
    const auto found =
        capture->FindTemplate(window->Handle(), kTemplateId, 0, 0, frame.right - frame.left,
                              frame.bottom - frame.top, 0, false, false);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->x, insideInWindow.x + kTemplateLeft + kTemplateSize / 2);
    EXPECT_EQ(found->y, insideInWindow.y + kTemplateTop + kTemplateSize / 2);

    const Point start{20, 30};
    ASSERT_TRUE(input->SetCursorPos(start));
    ASSERT_TRUE(mouse->ClickInRect(window->Handle(), found->x - 3, found->y - 3, found->x + 3,
                                   found->y + 3, input::kPrimaryButton, true, 20, 0));
    XEvent event{};
    ASSERT_TRUE(WaitFor(display, [&] {
        return XCheckTypedWindowEvent(display, window->Id(), ButtonPress, &event);
    }));
    EXPECT_EQ(event.xbutton.button, static_cast<unsigned int>(Button1));
    const int clickX = event.xbutton.x + insideInWindow.x;
    const int clickY = event.xbutton.y + insideInWindow.y;
    EXPECT_TRUE(clickX >= found->x - 3 && clickX <= found->x + 2) << clickX;
    EXPECT_TRUE(clickY >= found->y - 3 && clickY <= found->y + 2) << clickY;
    Point now;
    EXPECT_TRUE(WaitFor(display, [&] { return input->CursorPos(now) && now == start; }));
    EXPECT_FALSE(mouse->IsMouseButtonDown(false));
}

TEST_F(ReaderOnX11Test, AWindowClosedInTheMiddleReadsAsGone) {
    auto window = MakeTopLevel(200, 150, 200, 120);
    window->Paint(PictureAt);
    ASSERT_TRUE(window->Map(true));
    const platform::WindowHandle handle = window->Handle();
    window->Destroy();
    XSync(display, False);
    EXPECT_FALSE(capture->TakeSnapshot(handle));
    EXPECT_FALSE(capture->FindTemplate(handle, kTemplateId, 0, 0, 100, 100, 0, false, false));
    EXPECT_FALSE(mouse->ClickInRect(handle, 10, 10, 20, 20, input::kPrimaryButton, true, 20, 0));
}

} // namespace
} // namespace x11test
