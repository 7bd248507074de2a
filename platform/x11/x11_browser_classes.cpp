#include "platform/x11/x11_browser_classes.h"

#include <algorithm>
#include <cctype>

namespace platform::x11 {

namespace {

// WM_CLASS classes of the Chromium family, compared without regard to case.
constexpr std::string_view kChromiumClasses[] = {
    "chromium",
    "chromium-browser",
    "google-chrome",
    "google-chrome-beta",
    "google-chrome-unstable",
    "microsoft-edge",
    "microsoft-edge-beta",
    "microsoft-edge-dev",
    "brave-browser",
    "vivaldi-stable",
    "opera",
    "yandex-browser",
};
constexpr std::string_view kFirefoxClasses[] = {"firefox", "firefox-esr"};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool IsOneOf(std::string_view wmClass, const auto& classes) {
    return std::any_of(std::begin(classes), std::end(classes),
                       [&](std::string_view known) { return EqualIgnoringCase(wmClass, known); });
}

} // namespace

std::string WindowsClassName(std::string_view wmClass) {
    if (IsOneOf(wmClass, kChromiumClasses)) {
        return "Chrome_WidgetWin_1";
    }
    if (IsOneOf(wmClass, kFirefoxClasses)) {
        return "MozillaWindowClass";
    }
    return std::string(wmClass);
}

} // namespace platform::x11
