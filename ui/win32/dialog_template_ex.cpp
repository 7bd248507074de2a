/*
 * Turns the portable description of a dialog into the extended dialog template that Windows reads
 * from memory. BuildDialogTemplateEx writes a header and then one item per control through
 * TemplateWriter, which gathers 16-bit words and packs them into DWORDs at the end. The order and
 * padding of the fields are the format itself, so none may be moved or left out. The window class
 * and the style bits of a control are chosen separately from its kind and must agree, since the
 * same bits mean different things to different classes.
 */
#include "ui/win32/dialog_template_ex.h"

#include "ui/win32/native_text.h"

#include <commctrl.h>
#include <cstring>
#include <string>
#include <string_view>

namespace ui::win32 {

namespace {

using platform::ControlKind;

// Writes the template's fields one after the other, as little-endian words.
class TemplateWriter {
public:
    void Word(std::uint16_t value) { words_.push_back(value); }
    void DoubleWord(std::uint32_t value) {
        // The low half goes first: 0x00010002 is stored as 0x0002, 0x0001.
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    // Negative values keep their two's complement form, so -5 becomes 0xFFFB; anything beyond 16
    // bits loses its high part.
    void Short(int value) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
    // A zero-terminated UTF-16 string.
    void String(std::wstring_view text) {
        for (const wchar_t c : text) {
            Word(static_cast<std::uint16_t>(c));
        }
        // Even an empty text takes this one word, which the reader of the template needs to find
        // the next field.
        Word(0);
    }
    // Every item starts on a DWORD boundary.
    void AlignToDoubleWord() {
        // Words are counted from the start of the block, so an odd count means the position is off
        // a DWORD boundary.
        if (words_.size() % 2 != 0) {
            Word(0);
        }
    }
    std::vector<DWORD> Finish() {
        // Padding first makes the halving exact: 5 words become 6 and fill 3 DWORDs. Without it
        // the copy would run past the end of the block.
        AlignToDoubleWord();
        std::vector<DWORD> block(words_.size() / 2);
        std::memcpy(block.data(), words_.data(), words_.size() * sizeof(std::uint16_t));
        return block;
    }

private:
    std::vector<std::uint16_t> words_;
};

// The text a control's template entry carries: controls that show an icon or a list have none.
std::wstring TemplateText(const platform::DialogControl& control) {
    // The system would take the text of an icon static as the name of an icon resource, so it
    // stays empty.
    if (control.iconId != 0 || control.kind == ControlKind::DropDownList ||
        control.kind == ControlKind::Slider) {
        return {};
    }
    return WideFromUtf8(control.text);
}

DWORD ButtonStyle(const platform::DialogControl& control) {
    switch (control.kind) {
    case ControlKind::PushButton:
        return WS_TABSTOP | (control.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
               (control.iconId != 0 ? BS_ICON : 0);
    case ControlKind::CheckBox:
        return WS_TABSTOP | BS_AUTOCHECKBOX;
    case ControlKind::GroupBox:
        return BS_GROUPBOX;
    default:
        return 0;
    }
}

DWORD StaticStyle(const platform::DialogControl& control) {
    DWORD style = control.centred ? SS_CENTER : SS_LEFT;
    // Replaces the alignment instead of adding to it, because SS_LEFT, SS_CENTER and SS_ICON are
    // values of one type field, not separate flags.
    if (control.iconId != 0) {
        // The icon keeps its own size, centred in the control's rectangle.
        style = SS_ICON | SS_CENTERIMAGE;
    }
    if (control.sunken) {
        style |= SS_SUNKEN;
    }
    if (control.kind == ControlKind::Link) {
        // A link hears of clicks, and the pointer over it is its own.
        style |= SS_NOTIFY;
    }
    return style;
}

} // namespace

const wchar_t* NativeControlClass(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox:
        return L"BUTTON";
    case ControlKind::Static:
    case ControlKind::Link:
        return L"STATIC";
    case ControlKind::Edit:
        return L"EDIT";
    case ControlKind::DropDownList:
        return L"COMBOBOX";
    case ControlKind::Slider:
        // This class comes from the common controls library, which must have registered it before
        // a dialog with a slider is created.
        return TRACKBAR_CLASSW;
    }
    return L"STATIC";
}

DWORD NativeControlStyle(const platform::DialogControl& control) {
    // A hidden control still gets its item and window, only without WS_VISIBLE.
    DWORD style = WS_CHILD | (control.visible ? WS_VISIBLE : 0);
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox:
        style |= ButtonStyle(control);
        break;
    case ControlKind::Static:
    case ControlKind::Link:
        style |= StaticStyle(control);
        break;
    case ControlKind::Edit:
        style |= WS_TABSTOP | ES_LEFT | (control.border ? WS_BORDER : 0) |
                 (control.autoHorizontalScroll ? ES_AUTOHSCROLL : 0);
        break;
    case ControlKind::DropDownList:
        style |= WS_TABSTOP | CBS_DROPDOWNLIST | (control.sorted ? CBS_SORT : 0) |
                 (control.verticalScroll ? WS_VSCROLL : 0);
        break;
    case ControlKind::Slider:
        style |= WS_TABSTOP | TBS_HORZ | (control.autoTicks ? TBS_AUTOTICKS : 0) |
                 (control.ticksBothSides ? TBS_BOTH : 0);
        break;
    }
    return style;
}

DWORD NativeDialogStyle(const platform::DialogTemplate& dialog) {
    // DS_SETFONT announces the font fields in the header, so it must stay as long as
    // BuildDialogTemplateEx writes them. DS_CENTER makes the zero position written there harmless.
    return WS_POPUP | DS_SETFONT | DS_CENTER | (dialog.modalFrame ? DS_MODALFRAME : 0) |
           (dialog.titleBar ? WS_CAPTION : 0) | (dialog.systemMenu ? WS_SYSMENU : 0);
}

std::vector<DWORD> BuildDialogTemplateEx(const platform::DialogTemplate& dialog) {
    // The header holds the number of controls in 16 bits, so a larger count gives an empty block
    // instead of a truncated number.
    if (dialog.controls.size() > 0xFFFF) {
        return {};
    }
    TemplateWriter out;
    out.Word(1);      // dlgVer
    out.Word(0xFFFF); // signature: the extended template
    out.DoubleWord(0);
    out.DoubleWord(0); // extended style
    out.DoubleWord(NativeDialogStyle(dialog));
    out.Word(static_cast<std::uint16_t>(dialog.controls.size()));
    out.Short(0);
    out.Short(0);
    out.Short(dialog.width);
    out.Short(dialog.height);
    out.Word(0); // no menu
    out.Word(0); // the system's dialog class
    out.String(WideFromUtf8(dialog.caption));
    out.Word(static_cast<std::uint16_t>(dialog.fontPointSize));
    out.Word(FW_NORMAL);
    // Two byte fields share this word: the low byte is the italic flag, 0, and the high byte is
    // the character set.
    out.Word(static_cast<std::uint16_t>(DEFAULT_CHARSET << 8)); // not italic, default set
    out.String(WideFromUtf8(dialog.fontName));

    for (const platform::DialogControl& control : dialog.controls) {
        // The strings before this point vary in length, so each item has to be aligned anew.
        out.AlignToDoubleWord();
        out.DoubleWord(0); // help id
        out.DoubleWord(0); // extended style
        out.DoubleWord(NativeControlStyle(control));
        out.Short(control.rect.left);
        out.Short(control.rect.top);
        out.Short(control.rect.width);
        out.Short(control.rect.height);
        // The extended format has a 32-bit id, so an id of -1 is written as 0xFFFFFFFF.
        out.DoubleWord(static_cast<std::uint32_t>(control.id));
        out.String(NativeControlClass(control.kind));
        out.String(TemplateText(control));
        out.Word(0); // no creation data
    }
    return out.Finish();
}

} // namespace ui::win32
