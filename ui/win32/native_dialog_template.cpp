#include "ui/win32/native_dialog_template.h"

#include <cstring>
#include <string_view>

namespace ui::win32 {

namespace {

// A text as the template holds it: UTF-16 words and a NUL. Our texts are plain ASCII.
void AppendText(std::vector<WORD>& words, std::string_view text) {
    for (const char c : text) {
        words.push_back(static_cast<unsigned char>(c));
    }
    words.push_back(0);
}

} // namespace

std::vector<DWORD> BuildFrameTemplate(const platform::DialogTemplate& dialogTemplate,
                                      DWORD extraStyle) {
    DLGTEMPLATE header{};
    header.style = WS_POPUP | DS_SETFONT | extraStyle;
    if (dialogTemplate.titleBar) {
        header.style |= WS_CAPTION;
    }
    if (dialogTemplate.systemMenu) {
        header.style |= WS_SYSMENU;
    }
    if (dialogTemplate.modalFrame) {
        header.style |= DS_MODALFRAME;
    }
    header.cdit = 0;
    header.cx = static_cast<short>(dialogTemplate.width);
    header.cy = static_cast<short>(dialogTemplate.height);

    std::vector<WORD> words(sizeof(header) / sizeof(WORD));
    std::memcpy(words.data(), &header, sizeof(header));
    words.push_back(0); // no menu: the host sets the menu bar
    words.push_back(0); // the standard dialog class
    AppendText(words, dialogTemplate.caption);
    words.push_back(static_cast<WORD>(dialogTemplate.fontPointSize));
    AppendText(words, dialogTemplate.fontName);

    std::vector<DWORD> aligned((words.size() + 1) / 2, 0);
    std::memcpy(aligned.data(), words.data(), words.size() * sizeof(WORD));
    return aligned;
}

} // namespace ui::win32
