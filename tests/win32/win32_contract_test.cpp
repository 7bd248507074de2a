// The contract suites on Windows (wine in CI): each test window is a run of the test window
// program, which paints the test picture and logs the clicks it receives.

#include "platform/win32/input.h"
#include "platform/win32/screen_capture.h"
#include "platform/win32/window_system.h"
#include "tests/platform/contract/input_contract.h"
#include "tests/platform/contract/screen_capture_contract.h"
#include "tests/platform/contract/window_system_contract.h"
#include "tests/win32/test_window_process.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace win32test {
namespace {

using contract::ContractClick;
using contract::ContractWindow;

class Win32ContractDesktop {
public:
    static constexpr bool kHasFrames = true;
    // The window's thread takes the activation when it next reads its messages.
    static constexpr bool kMayRefuseActivation = true;
    // Wine activates the window without moving it up the list of top-level windows.
    static constexpr bool kActivationRestacks = false;
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
    static std::string Unavailable() { return {}; }

    platform::WindowSystem& Windows() { return windows_; }
    platform::ScreenCapture& Capture() { return capture_; }
    platform::Input& Input() { return input_; }

    ContractWindow OpenWindow() {
        auto process = std::make_unique<TestWindowProcess>();
        if (!process->Start() || !process->BringToFront()) {
            ADD_FAILURE() << process->Error();
            return {};
        }
        const ContractWindow window{process->Window(), process->Title()};
        processes_.push_back(std::move(process));
        return window;
    }

    platform::Point ClientOrigin(const ContractWindow& window) {
        return Find(window).ClientOrigin();
    }
    void Close(ContractWindow& window) { EXPECT_TRUE(Find(window).Close()); }
    void Sync(const ContractWindow& window) { EXPECT_TRUE(Find(window).Sync()); }

    // The log's "button down|up B X Y" lines.
    std::vector<ContractClick> Clicks(const ContractWindow& window) {
        std::vector<ContractClick> clicks;
        for (const std::string& line : Find(window).LogLines()) {
            std::istringstream words(line);
            std::string kind;
            std::string direction;
            ContractClick click;
            if (words >> kind >> direction >> click.button >> click.client.x >> click.client.y &&
                kind == "button") {
                click.down = direction == "down";
                clicks.push_back(click);
            }
        }
        return clicks;
    }

    bool WaitUntil(const std::function<bool()>& done) { return win32test::WaitUntil(done); }

private:
    TestWindowProcess& Find(const ContractWindow& window) {
        for (const auto& process : processes_) {
            if (process->Window() == window.handle) {
                return *process;
            }
        }
        ADD_FAILURE() << "not a window of this test";
        return *processes_.front();
    }

    platform::win32::Win32WindowSystem windows_;
    platform::win32::Win32ScreenCapture capture_;
    platform::win32::Win32Input input_;
    std::vector<std::unique_ptr<TestWindowProcess>> processes_;
};

} // namespace
} // namespace win32test

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, WindowSystemContract, win32test::Win32ContractDesktop);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ScreenCaptureContract, win32test::Win32ContractDesktop);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, InputContract, win32test::Win32ContractDesktop);
} // namespace contract
