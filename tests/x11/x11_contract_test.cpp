// The contract suites on a private Xvfb: with openbox managing the windows and capturing through
// shared memory, and without a window manager capturing through XGetImage.

#include "tests/platform/contract/input_contract.h"
#include "tests/platform/contract/screen_capture_contract.h"
#include "tests/platform/contract/window_system_contract.h"
#include "tests/x11/x11_test_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace x11test {
namespace {

using contract::ContractClick;
using contract::ContractWindow;
using platform::x11::CaptureMethod;

template <bool kManaged, CaptureMethod kMethod> class X11ContractDesktop {
public:
    // A window manager frames the windows it manages.
    static constexpr bool kHasFrames = kManaged;
    static constexpr bool kMayRefuseActivation = false;
    static constexpr bool kActivationRestacks = true;

    static void SetUpTestSuite() {
        whyNot_ = DisplayTestsUnavailable();
        if (whyNot_.empty()) {
            server_ = PrivateDisplay::Start(kManaged, whyNot_);
        }
    }
    static void TearDownTestSuite() { server_.reset(); }
    static std::string Unavailable() { return server_ == nullptr ? whyNot_ : std::string(); }

    X11ContractDesktop()
        : connection_(platform::x11::X11Connection::Open(server_->Name())),
          display_(XOpenDisplay(server_->Name().c_str())) {
        EXPECT_NE(connection_, nullptr);
        EXPECT_NE(display_, nullptr);
        windows_ = std::make_unique<platform::x11::X11WindowSystem>(*connection_);
        capture_ = std::make_unique<platform::x11::X11ScreenCapture>(*connection_, kMethod);
        input_ = std::make_unique<platform::x11::X11Input>(*connection_);
    }
    ~X11ContractDesktop() {
        opened_.clear();
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
        if (kManaged) {
            WaitUntilTheManagerHasLetGo(*windows_);
        }
    }
    X11ContractDesktop(const X11ContractDesktop&) = delete;
    X11ContractDesktop& operator=(const X11ContractDesktop&) = delete;

    platform::WindowSystem& Windows() { return *windows_; }
    platform::ScreenCapture& Capture() { return *capture_; }
    platform::Input& Input() { return *input_; }

    ContractWindow OpenWindow() {
        Opened opened;
        opened.window =
            std::make_unique<TestWindow>(display_, DefaultRootWindow(display_), 100, 120,
                                         contract::kClientWidth, contract::kClientHeight);
        const std::string title = "Contract window " + std::to_string(opened_.size() + 1);
        opened.window->SetNames(contract::kWindowClass, title);
        opened.window->Paint([](int x, int y) { return win32test::TestPictureAt(x, y); });
        opened.window->SelectInput(ButtonPressMask | ButtonReleaseMask);
        EXPECT_TRUE(opened.window->Map(kManaged));
        const platform::WindowHandle handle = opened.window->Handle();
        EXPECT_TRUE(windows_->SetForegroundWindow(handle));
        opened_.push_back(std::move(opened));
        return {handle, title};
    }

    platform::Point ClientOrigin(const ContractWindow& window) {
        return Find(window).window->InsideOrigin();
    }
    void Close(ContractWindow& window) {
        Find(window).window->Destroy();
        XSync(display_, False);
    }
    void Sync(const ContractWindow&) { XSync(display_, False); }

    std::vector<ContractClick> Clicks(const ContractWindow& window) {
        Opened& opened = Find(window);
        XEvent event{};
        while (XCheckWindowEvent(display_, opened.window->Id(), ButtonPressMask | ButtonReleaseMask,
                                 &event)) {
            // X's buttons 1, 2, 3 are left, middle, right.
            const int button = event.xbutton.button == Button1   ? 0
                               : event.xbutton.button == Button3 ? 1
                                                                 : 2;
            opened.clicks.push_back(
                {event.type == ButtonPress, button, {event.xbutton.x, event.xbutton.y}});
        }
        return opened.clicks;
    }

    bool WaitUntil(const std::function<bool()>& done) { return WaitFor(display_, done); }

private:
    struct Opened {
        std::unique_ptr<TestWindow> window;
        std::vector<ContractClick> clicks;
    };

    Opened& Find(const ContractWindow& window) {
        for (Opened& opened : opened_) {
            if (opened.window->Handle() == window.handle) {
                return opened;
            }
        }
        ADD_FAILURE() << "not a window of this test";
        return opened_.front();
    }

    static inline std::unique_ptr<PrivateDisplay> server_;
    static inline std::string whyNot_;

    std::unique_ptr<platform::x11::X11Connection> connection_;
    Display* display_;
    std::unique_ptr<platform::x11::X11WindowSystem> windows_;
    std::unique_ptr<platform::x11::X11ScreenCapture> capture_;
    std::unique_ptr<platform::x11::X11Input> input_;
    std::vector<Opened> opened_;
};

using X11Desktops = ::testing::Types<X11ContractDesktop<true, CaptureMethod::SharedMemory>,
                                     X11ContractDesktop<false, CaptureMethod::GetImage>>;

} // namespace
} // namespace x11test

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(X11, WindowSystemContract, x11test::X11Desktops);
INSTANTIATE_TYPED_TEST_SUITE_P(X11, ScreenCaptureContract, x11test::X11Desktops);
INSTANTIATE_TYPED_TEST_SUITE_P(X11, InputContract, x11test::X11Desktops);
} // namespace contract
