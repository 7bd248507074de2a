// The contract suites on the simulated desktop, and the clock's on the system's clock too.

#include "platform/sim/clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/timers.h"
#include "platform/system_clock.h"
#include "tests/platform/contract/clock_contract.h"
#include "tests/platform/contract/input_contract.h"
#include "tests/platform/contract/screen_capture_contract.h"
#include "tests/platform/contract/window_system_contract.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace contract {
namespace {

using platform::sim::SimMouseAction;
using platform::sim::SimMouseMessage;

// Differences from the real systems, by design of the simulation:
// - top-level windows have no frame: their rectangle is the client area (kHasFrames);
// - everything happens at once, so WaitUntil needs no time to pass.
class SimContractDesktop {
public:
    // These three flags steer WindowSystemContract: without frames the outer rectangle must equal
    // the client area exactly, an activation gets one attempt instead of ten, and the activated
    // window must also be listed above the other.
    static constexpr bool kHasFrames = false;
    static constexpr bool kMayRefuseActivation = false;
    static constexpr bool kActivationRestacks = true;
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
    static std::string Unavailable() { return {}; }

    platform::WindowSystem& Windows() { return desktop_.Windows(); }
    platform::ScreenCapture& Capture() { return desktop_.Screen(); }
    platform::Input& Input() { return desktop_.Input(); }

    ContractWindow OpenWindow() {
        // Close leaves the window's entry in clicks_, so the number does not fall back: with one
        // window opened and closed, the next is "Contract window 2".
        const std::string title = "Contract window " + std::to_string(clicks_.size() + 1);
        // Shared by the mouse handler and clicks_, so that clicks arriving after this method
        // returns still reach the list that Clicks reads.
        auto clicks = std::make_shared<std::vector<ContractClick>>();
        platform::sim::SimWindowOptions options;
        options.className = kWindowClass;
        options.title = title;
        // The right and bottom edges lie outside the window, so these sums give exactly
        // kClientWidth by kClientHeight pixels.
        options.rect = {kLeft, kTop, kLeft + kClientWidth, kTop + kClientHeight};
        options.painter =
            platform::sim::ShowPicture(win32test::TestPicture(0, 0, kClientWidth, kClientHeight));
        options.onMouse = [clicks](const SimMouseMessage& message) {
            // Moves are left out; any action other than ButtonDown is recorded with false as its
            // first value.
            if (message.action != SimMouseAction::Move) {
                clicks->push_back(
                    {message.action == SimMouseAction::ButtonDown, message.button, message.window});
            }
        };
        // The options are moved from here, which is why the title is kept in a variable of its own
        // for the result.
        const platform::WindowHandle handle = desktop_.Windows().AddWindow(std::move(options));
        // Each new window is brought to the front, so when two are opened the second starts as the
        // foreground window.
        desktop_.Windows().SetForegroundWindow(handle);
        clicks_[handle] = clicks;
        return {handle, title};
    }

    platform::Point ClientOrigin(const ContractWindow&) const { return {kLeft, kTop}; }
    // Only the simulated window goes; the handle in `window` and the recorded clicks stay, so
    // Clicks still answers for a closed window.
    void Close(ContractWindow& window) { desktop_.Windows().DestroyWindow(window.handle); }
    void Sync(const ContractWindow&) {}
    // Returns a copy, which later clicks do not change. A handle that OpenWindow never gave out
    // makes at() throw.
    std::vector<ContractClick> Clicks(const ContractWindow& window) {
        return *clicks_.at(window.handle);
    }
    // Asks once and does not retry: the condition must already hold when the call is made.
    bool WaitUntil(const std::function<bool()>& done) { return done(); }

private:
    static constexpr std::int32_t kLeft = 100;
    static constexpr std::int32_t kTop = 120;

    // Must stay declared before desktop_, which is constructed from it; members are built in this
    // order and destroyed in reverse.
    platform::sim::SimClock clock_;
    platform::sim::SimDesktop desktop_{clock_};
    std::map<platform::WindowHandle, std::shared_ptr<std::vector<ContractClick>>> clicks_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sim, WindowSystemContract, SimContractDesktop);
INSTANTIATE_TYPED_TEST_SUITE_P(Sim, ScreenCaptureContract, SimContractDesktop);
INSTANTIATE_TYPED_TEST_SUITE_P(Sim, InputContract, SimContractDesktop);

struct SimClockFixture {
    static constexpr bool kExact = true;
    platform::sim::SimClock clock;
    platform::Clock& Clock() { return clock; }
};

// The clock of the system the tests are built for: POSIX, or Windows under wine.
struct SystemClockFixture {
    static constexpr bool kExact = false;
    platform::SystemClock clock;
    platform::Clock& Clock() { return clock; }
};

using Clocks = ::testing::Types<SimClockFixture, SystemClockFixture>;
INSTANTIATE_TYPED_TEST_SUITE_P(Contract, ClockContract, Clocks);

// The clock is declared before the timers built on it, and Elapsed reads that same clock, so
// expiries and elapsed time share one time line.
struct SimTimersFixture {
    platform::sim::SimClock clock;
    platform::sim::SimTimers timers{clock};
    platform::Timers& Timers() { return timers; }
    void SetSink(platform::TimerSink* sink) { timers.SetSink(sink); }
    void RunFor(std::uint32_t milliseconds) { timers.RunFor(milliseconds); }
    std::uint64_t Elapsed() const { return clock.Elapsed(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sim, TimersContract, SimTimersFixture);

} // namespace
} // namespace contract
