/*
 * Lets a test watch the program's calls to the window system without changing their effect. The
 * wrapper stands between the program and a real or simulated window system: each call goes to the
 * wrapped object with the same arguments and its result comes straight back. SetForegroundWindow
 * alone leaves a trace, an entry in the public list that a test reads afterwards.
 */
#pragma once

#include "platform/window_system.h"

#include <string>
#include <vector>

namespace app::testing {

// The desktop's window system as the program sees it, passing every call on, and noting the
// windows the program asks to put in front: a window that the host activates when it shows it
// is in front either way, so only the requests tell whether the program itself took the front.
class ForegroundRequests : public platform::WindowSystem {
public:
    // Keeps a reference and does not own the window system, which therefore has to outlive this
    // object.
    explicit ForegroundRequests(platform::WindowSystem& windows) : windows_(windows) {}

    // Holds the handles in call order with repeats kept, so asking twice for one window gives two
    // entries. Nothing here empties the list; a test that wants just the later requests has to
    // clear it or remember its size.
    std::vector<platform::WindowHandle> requests;

    bool SetForegroundWindow(platform::WindowHandle window) override {
        // Noted before the call is passed on and whatever it returns, so a request that the system
        // refuses is listed too.
        requests.push_back(window);
        return windows_.SetForegroundWindow(window);
    }

    void BeginQueryCycle() override { windows_.BeginQueryCycle(); }
    void EndQueryCycle() override { windows_.EndQueryCycle(); }
    std::vector<platform::WindowHandle> TopLevelWindows() override {
        return windows_.TopLevelWindows();
    }
    std::vector<platform::WindowHandle> DescendantWindows(platform::WindowHandle parent) override {
        return windows_.DescendantWindows(parent);
    }
    bool IsWindow(platform::WindowHandle window) override { return windows_.IsWindow(window); }
    std::string ClassName(platform::WindowHandle window) override {
        return windows_.ClassName(window);
    }
    std::string Title(platform::WindowHandle window) override { return windows_.Title(window); }
    bool WindowRect(platform::WindowHandle window, platform::Rect& out) override {
        return windows_.WindowRect(window, out);
    }
    bool IsVisible(platform::WindowHandle window) override { return windows_.IsVisible(window); }
    bool IsMinimised(platform::WindowHandle window) override {
        return windows_.IsMinimised(window);
    }
    platform::WindowHandle Parent(platform::WindowHandle window) override {
        return windows_.Parent(window);
    }
    platform::WindowHandle DesktopWindow() override { return windows_.DesktopWindow(); }
    platform::WindowHandle WindowFromPoint(platform::Point screenPoint) override {
        return windows_.WindowFromPoint(screenPoint);
    }
    platform::WindowHandle FindTopLevelWindow(const std::string& className,
                                              const std::string& title) override {
        return windows_.FindTopLevelWindow(className, title);
    }
    // The answer comes from the wrapped system and not from the list, so the two can differ, for
    // example after a refused request.
    platform::WindowHandle ForegroundWindow() override { return windows_.ForegroundWindow(); }
    // Raising a window is passed on without a note, as is SetTopMost below; neither counts as a
    // request for the foreground.
    bool BringWindowToTop(platform::WindowHandle window) override {
        return windows_.BringWindowToTop(window);
    }
    bool SetTopMost(platform::WindowHandle window, bool topMost) override {
        return windows_.SetTopMost(window, topMost);
    }
    bool ResizeWindow(platform::WindowHandle window, std::int32_t width,
                      std::int32_t height) override {
        return windows_.ResizeWindow(window, width, height);
    }
    bool MoveWindow(platform::WindowHandle window, const platform::Rect& screenRect) override {
        return windows_.MoveWindow(window, screenRect);
    }
    // Showing a window adds nothing to the list, even if the wrapped system activates the window
    // as a result.
    bool ShowWindow(platform::WindowHandle window, platform::ShowCommand command) override {
        return windows_.ShowWindow(window, command);
    }

private:
    platform::WindowSystem& windows_;
};

} // namespace app::testing
