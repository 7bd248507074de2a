/*
 * Connects a DialogModel to a native modal dialog in both directions: user messages become clicks,
 * selections, edits or slides on the model, and the model's state is then written back into the
 * controls. The dialog procedure reaches its run object through the dialog's DWLP_USER slot, which
 * is filled on WM_INITDIALOG. An action passes through the model first, then ShowState, then
 * EndIfClosed. While ShowState writes, a shared flag keeps the controls' notifications from
 * reaching the model as input. The run object sits on the caller's stack around the modal call, so
 * the stored pointer stays valid while the dialog exists.
 */
#include "ui/win32/native_model_dialog.h"

#include "ui/dialog_window.h"
#include "ui/win32/dialog_template_ex.h"
#include "ui/win32/native_text.h"

#include <commctrl.h>
#include <vector>

namespace ui::win32 {

namespace {

using platform::ControlKind;

// The link colour: pure blue.
constexpr COLORREF kLinkColour = RGB(0, 0, 255);

// One run of a model's dialog: what the dialog procedure needs, and the icons and fonts it made
// for the controls, which live as long as the dialog.
class ModelDialogRun {
public:
    ModelDialogRun(HINSTANCE instance, DialogModel& model) : instance_(instance), model_(model) {}
    // Runs after the modal call has returned, when no control uses the handles any more.
    // WM_SETFONT and the icon messages do not pass ownership to the control, so the run has to
    // free them itself.
    ~ModelDialogRun() {
        for (const HICON icon : icons_) {
            DestroyIcon(icon);
        }
        for (const HFONT font : fonts_) {
            DeleteObject(font);
        }
    }
    // A copy would hold the same handles and free them a second time.
    ModelDialogRun(const ModelDialogRun&) = delete;
    ModelDialogRun& operator=(const ModelDialogRun&) = delete;

    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Sets up what the template cannot carry, opens the model and shows it.
    void Initialise(HWND dialog);
    void SetUpControl(HWND dialog, const platform::DialogControl& control);
    // Shows the model's state in every control the model knows by its id.
    void ShowState(HWND dialog);
    // Ends the dialog once the model is no longer open.
    void EndIfClosed(HWND dialog);
    // A notification from a control; true when it was an action the model heard of.
    bool OnCommand(HWND dialog, int id, int code, HWND control);
    void OnSlider(HWND dialog, HWND slider);
    // The link under the pointer gets the hand cursor; true when it did.
    bool OnSetCursor(HWND dialog, HWND target);
    // The link's text in the link colour; null for other statics.
    HBRUSH OnStaticColour(HWND dialog, HDC dc, HWND target);

    const platform::DialogControl* ControlOf(HWND dialog, HWND target) const;

    HINSTANCE instance_;
    DialogModel& model_;
    std::vector<HICON> icons_;
    std::vector<HFONT> fonts_;
    // Set while the state is shown: the controls' own notifications of those changes are not
    // the user's.
    bool showing_ = false;
};

INT_PTR CALLBACK ModelDialogRun::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* run = reinterpret_cast<ModelDialogRun*>(lParam);
        // Stored before Initialise, because filling the controls sends notifications back into
        // this procedure, which needs the pointer by then.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        run->Initialise(dialog);
        return TRUE;
    }
    auto* run = reinterpret_cast<ModelDialogRun*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Some messages, WM_SETFONT for example, arrive before WM_INITDIALOG while the slot is still
    // zero; FALSE leaves them to the dialog manager.
    if (run == nullptr) {
        return FALSE;
    }
    switch (message) {
    case WM_COMMAND:
        if (run->OnCommand(dialog, LOWORD(wParam), HIWORD(wParam),
                           reinterpret_cast<HWND>(lParam))) {
            run->ShowState(dialog);
            run->EndIfClosed(dialog);
        }
        return TRUE;
    case WM_HSCROLL:
        run->OnSlider(dialog, reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_SETCURSOR:
        if (run->OnSetCursor(dialog, reinterpret_cast<HWND>(wParam))) {
            // A dialog procedure's return value only says that the message was handled. The result
            // of WM_SETCURSOR itself goes through DWLP_MSGRESULT, where TRUE ends further cursor
            // processing that would replace the hand.
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        return FALSE;
    case WM_CTLCOLORSTATIC:
        // The colour messages are an exception: their brush is returned directly, and null means
        // the default colours.
        return reinterpret_cast<INT_PTR>(run->OnStaticColour(dialog, reinterpret_cast<HDC>(wParam),
                                                             reinterpret_cast<HWND>(lParam)));
    default:
        return FALSE;
    }
}

// Items and ranges go in before ShowState, since a list cannot select an item it lacks and a
// trackbar clamps its position to its range. The last call covers a model that is no longer open
// straight after Open.
void ModelDialogRun::Initialise(HWND dialog) {
    for (const platform::DialogControl& control : model_.Template().controls) {
        SetUpControl(dialog, control);
    }
    model_.Open();
    ShowState(dialog);
    EndIfClosed(dialog);
}

void ModelDialogRun::SetUpControl(HWND dialog, const platform::DialogControl& control) {
    // Controls without an id are never addressed: their template says all about them.
    const HWND window =
        control.id != platform::kNoControlId ? GetDlgItem(dialog, control.id) : nullptr;
    if (window == nullptr) {
        return;
    }
    if (control.kind == ControlKind::DropDownList) {
        for (const std::string_view item : control.items) {
            // The temporary wide string lives until SendMessageW returns, by which time the list
            // has stored the text.
            SendMessageW(window, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(WideFromUtf8(item).c_str()));
        }
    } else if (control.kind == ControlKind::Slider) {
        // Both limits share one LPARAM, 16 bits each: 0 to 100 is packed as low word 0 and high
        // word 100. Limits beyond 16 bits would be cut off.
        SendMessageW(window, TBM_SETRANGE, FALSE, MAKELPARAM(control.minimum, control.maximum));
        SendMessageW(window, TBM_SETTICFREQ, static_cast<WPARAM>(control.tickFrequency), 0);
    }
    if (control.iconId != 0) {
        // Buttons show the small icons; a static shows the icon at the system's icon size.
        const bool small = control.kind == ControlKind::PushButton;
        // With LR_DEFAULTSIZE, a size of 0 means the system's icon metrics; without that flag it
        // would mean the resource's own size. LR_SHARED is not used, so each loaded icon belongs
        // to this run.
        const int size = small ? 16 : 0;
        const HICON icon =
            static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(control.iconId), IMAGE_ICON,
                                          size, size, small ? 0 : LR_DEFAULTSIZE));
        if (icon != nullptr) {
            icons_.push_back(icon);
            if (small) {
                SendMessageW(window, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
            } else {
                SendMessageW(window, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
            }
        }
    }
    // A height of 0 keeps the font the control already has from the dialog.
    if (control.font.height != 0) {
        const HFONT font =
            CreateFontW(control.font.height, control.font.width, 0, 0, control.font.weight, FALSE,
                        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, nullptr);
        if (font != nullptr) {
            fonts_.push_back(font);
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
}

void ModelDialogRun::ShowState(HWND dialog) {
    // SetWindowTextW makes an edit control send EN_CHANGE before it returns, which re-enters
    // DialogProc on this same stack. Without the flag the model would receive its own text as an
    // edit and ShowState would nest.
    showing_ = true;
    for (const platform::DialogControl& control : model_.Template().controls) {
        const HWND window =
            control.id != platform::kNoControlId ? GetDlgItem(dialog, control.id) : nullptr;
        if (window == nullptr) {
            continue;
        }
        const bool enabled = model_.IsEnabled(control.id);
        if ((IsWindowEnabled(window) != FALSE) != enabled) {
            EnableWindow(window, enabled ? TRUE : FALSE);
        }
        switch (control.kind) {
        case ControlKind::CheckBox: {
            const WPARAM check = model_.IsChecked(control.id) ? BST_CHECKED : BST_UNCHECKED;
            if (static_cast<WPARAM>(SendMessageW(window, BM_GETCHECK, 0, 0)) != check) {
                SendMessageW(window, BM_SETCHECK, check, 0);
            }
            break;
        }
        case ControlKind::DropDownList: {
            const int selection = model_.Value(control.id);
            // CB_GETCURSEL gives -1 when nothing is selected, so a model value of -1 matches an
            // empty selection, and setting -1 clears one.
            if (SendMessageW(window, CB_GETCURSEL, 0, 0) != selection) {
                SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
            }
            continue; // a list shows its items, not a text
        }
        case ControlKind::Slider: {
            const int position = model_.Value(control.id);
            if (SendMessageW(window, TBM_GETPOS, 0, 0) != position) {
                SendMessageW(window, TBM_SETPOS, TRUE, position);
            }
            continue;
        }
        default:
            break;
        }
        // Controls with an icon keep their own text. For edits, the comparison inside
        // SetWindowTextUtf8 matters: text the model took over unchanged is not written again,
        // which would move the caret while the user types.
        if (control.iconId == 0) {
            SetWindowTextUtf8(window, model_.Text(control.id));
        }
    }
    showing_ = false;
}

// EndDialog only marks the dialog to end, so the current handler still returns normally.
// RunModelDialog reads the outcome from the model, not from the code passed here.
void ModelDialogRun::EndIfClosed(HWND dialog) {
    const DialogState state = model_.State();
    if (state != DialogState::Open) {
        EndDialog(dialog, state == DialogState::ClosedWithOk ? IDOK : IDCANCEL);
    }
}

const platform::DialogControl* ModelDialogRun::ControlOf(HWND dialog, HWND target) const {
    // Rejects the dialog itself, which WM_SETCURSOR can name, and windows nested inside a control,
    // whose ids are not those of the template.
    if (target == nullptr || GetParent(target) != dialog) {
        return nullptr;
    }
    return model_.Template().Find(GetDlgCtrlID(target));
}

bool ModelDialogRun::OnCommand(HWND dialog, int id, int code, HWND control) {
    if (showing_) {
        return false;
    }
    // Enter, Escape and the close box come as OK and Cancel, from a button or from the dialog.
    if ((id == IDOK || id == IDCANCEL) && code == BN_CLICKED) {
        model_.Click(id);
        return true;
    }
    const platform::DialogControl* source = ControlOf(dialog, control);
    if (source == nullptr) {
        return false;
    }
    // Codes are only meaningful per control class: BN_CLICKED and STN_CLICKED are both 0, for
    // instance. The kind therefore has to be settled before the code is compared.
    switch (source->kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
        if (code == BN_CLICKED) {
            model_.Click(id);
            return true;
        }
        return false;
    case ControlKind::Link:
        if (code == STN_CLICKED) {
            model_.Click(id);
            return true;
        }
        return false;
    case ControlKind::DropDownList:
        if (code == CBN_SELCHANGE) {
            // CBN_SELCHANGE arrives after the list has changed its selection, so the new index can
            // be read here.
            model_.Select(id, static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0)));
            return true;
        }
        return false;
    case ControlKind::Edit:
        if (code == EN_CHANGE) {
            model_.Edit(id, WindowTextUtf8(control));
            return true;
        }
        return false;
    default:
        return false;
    }
}

void ModelDialogRun::OnSlider(HWND dialog, HWND slider) {
    const platform::DialogControl* source = ControlOf(dialog, slider);
    if (showing_ || source == nullptr || source->kind != ControlKind::Slider) {
        return;
    }
    // The position is asked of the trackbar because the message's wParam carries it only for thumb
    // movements, not for arrow keys or clicks on the channel.
    model_.Slide(source->id, static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0)));
    ShowState(dialog);
    EndIfClosed(dialog);
}

bool ModelDialogRun::OnSetCursor(HWND dialog, HWND target) {
    const platform::DialogControl* source = ControlOf(dialog, target);
    if (source == nullptr || source->kind != ControlKind::Link) {
        return false;
    }
    SetCursor(LoadCursorA(nullptr, IDC_HAND));
    return true;
}

HBRUSH ModelDialogRun::OnStaticColour(HWND dialog, HDC dc, HWND target) {
    const platform::DialogControl* source = ControlOf(dialog, target);
    if (source == nullptr || source->kind != ControlKind::Link) {
        return nullptr;
    }
    SetTextColor(dc, kLinkColour);
    // Text is drawn without its own background box, so the returned brush shows behind it. That
    // brush belongs to the system and must not be deleted.
    SetBkMode(dc, TRANSPARENT);
    return GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace

bool RunModelDialog(HINSTANCE instance, DialogModel& model, HWND owner) {
    // Registers the trackbar class; a template naming an unregistered class would fail to create
    // its dialog.
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    const std::vector<DWORD> dialogTemplate = BuildDialogTemplateEx(model.Template());
    // A handle to a destroyed window would make the creation fail, so the dialog then runs without
    // an owner.
    if (owner != nullptr && IsWindow(owner) == FALSE) {
        owner = nullptr;
    }
    if (!dialogTemplate.empty()) {
        ModelDialogRun run(instance, model);
        // Blocks until the dialog has ended, which keeps the template and the run alive for as
        // long as the system uses them.
        DialogBoxIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()),
                                owner, &ModelDialogRun::DialogProc, reinterpret_cast<LPARAM>(&run));
    }
    // A dialog that could not be made, or that the system ended, was not confirmed.
    if (model.State() == DialogState::NotOpen) {
        return false;
    }
    // Cancelling through Click lets the model pass through its own closing path, as if the user
    // had pressed Cancel.
    if (model.State() == DialogState::Open) {
        model.Click(kIdCancel);
    }
    return model.State() == DialogState::ClosedWithOk;
}

} // namespace ui::win32
