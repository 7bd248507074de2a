#include "platform/win32/file_open_dialog.h"

#include "platform/win32/win32_handles.h"

#include <algorithm>
#include <commdlg.h>
#include <vector>
#include <windows.h>

namespace platform::win32 {

namespace {

// The type list as the dialog takes it: description and pattern, each ended by a NUL, and one
// NUL more at the end.
std::string FilterList(const std::vector<FileFilter>& filters) {
    std::string list;
    for (const FileFilter& filter : filters) {
        list += filter.description;
        list += '\0';
        list += filter.pattern;
        list += '\0';
    }
    list += '\0';
    return list;
}

} // namespace

std::optional<std::string> Win32FileOpenDialog::ChooseFile(const FileOpenRequest& request) {
    std::vector<char> path(MAX_PATH, '\0');
    // A starting name that does not fit is left out rather than cut.
    if (request.initialFileName.size() < path.size()) {
        std::copy(request.initialFileName.begin(), request.initialFileName.end(), path.begin());
    }
    const std::string filters = FilterList(request.filters);

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = ToHwnd(request.owner);
    dialog.lpstrFilter = request.filters.empty() ? nullptr : filters.c_str();
    dialog.nFilterIndex = request.filters.empty() ? 0 : 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    dialog.lpstrDefExt =
        request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    dialog.Flags = (request.hideReadOnly ? OFN_HIDEREADONLY : 0) |
                   (request.overwritePrompt ? OFN_OVERWRITEPROMPT : 0) |
                   (request.explorerStyle ? OFN_EXPLORER : 0);
    if (!GetOpenFileNameA(&dialog)) {
        return std::nullopt;
    }
    return std::string(path.data());
}

} // namespace platform::win32
