#include "platform/x11/x11_browser_classes.h"

#include <gtest/gtest.h>

namespace {

TEST(X11BrowserClasses, BrowsersGetTheirWindowsClassNamesAndOthersKeepTheirs) {
    const struct {
        const char* wmClass;
        const char* reported;
    } cases[] = {
        {"Chromium-browser", "Chrome_WidgetWin_1"},
        {"Chromium", "Chrome_WidgetWin_1"},
        {"Google-chrome", "Chrome_WidgetWin_1"},
        {"Microsoft-edge", "Chrome_WidgetWin_1"},
        {"firefox", "MozillaWindowClass"},
        {"Firefox-esr", "MozillaWindowClass"},
        {"XTerm", "XTerm"},
        {"Chromium-browser-x", "Chromium-browser-x"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::x11::WindowsClassName(c.wmClass), c.reported) << c.wmClass;
    }
}

} // namespace
