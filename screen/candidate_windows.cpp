#include "screen/candidate_windows.h"

#include "screen/window_text_filter.h"

#include <string>

namespace screen {

const std::array<std::string_view, 40> kExcludedClassNames = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "YahooBuddyMain",
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

namespace {

bool HasExcludedClassName(const std::string& className) {
    for (std::string_view excluded : kExcludedClassNames) {
        if (ContainsText(className, excluded, true)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsCandidateWindow(platform::WindowSystem& windows, platform::WindowHandle window) {
    if (!windows.IsVisible(window) || windows.IsMinimised(window)) {
        return false;
    }
    const std::string title = CutToBuffer(windows.Title(window), kTitleBufferSize);
    if (title.empty()) {
        return false;
    }
    if (HasExcludedClassName(CutToBuffer(windows.ClassName(window), kClassNameBufferSize))) {
        return false;
    }
    if (ContainsText(title, kExcludedTitleText, true)) {
        return false;
    }
    platform::Rect rect;
    if (!windows.WindowRect(window, rect)) {
        return false;
    }
    return std::int64_t{rect.right} - rect.left > kMinCandidateWidth &&
           std::int64_t{rect.bottom} - rect.top > kMinCandidateHeight;
}

std::size_t EnumCandidateWindows(platform::WindowSystem& windows,
                                 std::vector<platform::WindowHandle>& out) {
    for (platform::WindowHandle window : windows.TopLevelWindows()) {
        if (IsCandidateWindow(windows, window)) {
            out.push_back(window);
        }
    }
    return out.size();
}

} // namespace screen
