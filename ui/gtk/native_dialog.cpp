/*
 * Shows a dialog model with real GTK widgets, placed where the template puts its controls, and
 * runs it in a main loop of its own. Build makes one widget for each control and stores the
 * control's index on it, so that a signal finds its way back through ControlOf. A user's action
 * goes to the model first; AfterAction then writes the model's whole state back into the widgets
 * and ends the loop if the model has closed. While that writing goes on, showing_ makes the
 * controls' handlers ignore the signals it causes. The widgets therefore follow the model, which
 * alone decides what an action does. An object runs once.
 */
#include "ui/gtk/native_dialog.h"

#include "ui/dialog_window.h"
#include "ui/gtk/native_owner.h"
#include "ui/gtk/native_picture.h"
#include "ui/gtk/native_style.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ui::gtk {

namespace {

using platform::ControlKind;

// Where a widget keeps the index of its control, plus one so that no index reads as unset.
constexpr const char* kIndexKey = "tolvin-control-index";

// A label's text as a link, in the link colour; the address is only for show, as the click goes
// to the model.
std::string LinkMarkup(const std::string& text, std::string_view address) {
    // A link needs some target, so an empty address becomes "#". The formatting function escapes
    // both texts, so an ampersand or angle bracket in a caption shows as itself instead of
    // spoiling the markup.
    const std::string target(address.empty() ? std::string_view("#") : address);
    gchar* markup = g_markup_printf_escaped("<a href=\"%s\">%s</a>", target.c_str(), text.c_str());
    std::string result(markup);
    g_free(markup);
    return result;
}

bool IsEnterKey(guint key) {
    return key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter;
}

} // namespace

// geometry_ is a second, portable dialog over the same template that serves here for its
// measurements alone; it gets no text service. With base units of 8 x 16, a width of 40 dialog
// units becomes 80 pixels and a height of 12 becomes 24.
NativeDialog::NativeDialog(DialogModel& model, platform::Resources& pictures, DialogBaseUnits units)
    : model_(model), pictures_(pictures), geometry_(model.Template(), nullptr) {
    // The portable dialog converts the template's dialog units with the same rule on every
    // system; only the base units are the GTK font's.
    DialogMetrics metrics;
    metrics.baseUnitX = units.x;
    metrics.baseUnitY = units.y;
    metrics.frame = {0, 0, 0, 0};
    geometry_.Create(metrics);
}

NativeDialog::~NativeDialog() {
    if (window_ != nullptr) {
        GtkWidget* window = window_;
        // The window's handlers go first: otherwise OnDestroy would run during the destruction and
        // click Cancel on a model that is still open. The controls' handlers remain connected, and
        // showing_ silences those.
        g_signal_handlers_disconnect_by_data(window, this);
        window_ = nullptr;
        showing_ = true; // whatever the widgets report as they go is not the user's
        gtk_widget_destroy(window);
    }
    if (style_ != nullptr) {
        // The style sheet was installed for the whole screen, not for this window, so it would
        // outlive the dialog if it were not taken off here.
        gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(),
                                                     GTK_STYLE_PROVIDER(style_));
        g_object_unref(style_);
    }
    if (loop_ != nullptr) {
        g_main_loop_unref(loop_);
    }
}

bool NativeDialog::Run(platform::WindowHandle owner,
                       const std::function<void(NativeDialog&)>& shown) {
    // loop_ is kept after a run, so it also marks an object that has run; a second call returns
    // false without touching the model.
    if (window_ != nullptr || loop_ != nullptr) {
        return false; // running already, or run before
    }
    model_.Open();
    Build(owner);
    ShowState();
    gtk_window_present(GTK_WINDOW(window_));
    // The loop exists before the callback but is not running yet. If the callback closes the
    // model, Finish finds nothing to quit, and the test below keeps the loop from starting;
    // without that test it would wait for a close that has already happened.
    loop_ = g_main_loop_new(nullptr, FALSE);
    if (shown) {
        shown(*this);
    }
    if (window_ != nullptr && model_.State() == DialogState::Open) {
        g_main_loop_run(loop_);
    }
    // The window is hidden here and destroyed in the destructor. It may be gone already, as
    // OnDestroy clears window_. The result is true for a close with OK and false for every other
    // outcome.
    if (window_ != nullptr) {
        gtk_widget_hide(window_);
    }
    return model_.State() == DialogState::ClosedWithOk;
}

// --- Building -------------------------------------------------------------------------------

void NativeDialog::Build(platform::WindowHandle owner) {
    const platform::DialogTemplate& dialog = model_.Template();
    GdkScreen* screen = gdk_screen_get_default();
    style_ = gtk_css_provider_new();
    gtk_css_provider_load_from_data(style_, NativeDialogCss(dialog).c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(style_),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    window_ = gtk_dialog_new();
    gtk_widget_set_name(window_, NativeDialogName(dialog).c_str());
    const std::string caption(dialog.caption);
    gtk_window_set_title(GTK_WINDOW(window_), caption.c_str());
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    gtk_window_set_modal(GTK_WINDOW(window_), TRUE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
    gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
    SetNativeOwner(GTK_WINDOW(window_), owner);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(window_));
    // No borders or spacing: the fixed layout must start at the client area's corner and have
    // exactly its size, or the template's positions would be shifted.
    gtk_container_set_border_width(GTK_CONTAINER(window_), 0);
    gtk_container_set_border_width(GTK_CONTAINER(content), 0);
    gtk_box_set_spacing(GTK_BOX(content), 0);
    GtkWidget* layout = gtk_fixed_new();
    const platform::Rect client = geometry_.ClientRect();
    gtk_widget_set_size_request(layout, client.Width(), client.Height());
    gtk_box_pack_start(GTK_BOX(content), layout, TRUE, TRUE, 0);

    // The entries keep the template's order, so a control's index is also its place in controls_.
    // Each entry points into the model's template, which must therefore stay in place as long as
    // this object uses it.
    controls_.clear();
    controls_.reserve(dialog.controls.size());
    for (std::size_t index = 0; index < dialog.controls.size(); ++index) {
        const platform::DialogControl& item = dialog.controls[index];
        Control control;
        control.item = &item;
        control.rect = geometry_.MapDialogRect(item.rect);
        control.widget = MakeWidget(item, index);
        // Two widgets for one control: widget holds the text or value and sends the signals, while
        // placed is what is positioned, sized, greyed and hidden. They differ for sunken static
        // controls, where a frame stands around the content.
        control.placed = control.widget;
        if (item.kind == ControlKind::Static && item.sunken) {
            control.placed = gtk_frame_new(nullptr);
            gtk_frame_set_shadow_type(GTK_FRAME(control.placed), GTK_SHADOW_IN);
            gtk_container_add(GTK_CONTAINER(control.placed), control.widget);
        }
        gtk_widget_set_name(control.placed, NativeControlName(index).c_str());
        // The template's height of a list is that of the open list; the closed box keeps its own.
        gtk_widget_set_size_request(control.placed, control.rect.Width(),
                                    item.kind == ControlKind::DropDownList ? -1
                                                                           : control.rect.Height());
        gtk_fixed_put(GTK_FIXED(layout), control.placed, control.rect.left, control.rect.top);
        // Shown with all its parts first, then shut off from any later show-all on the window,
        // which would otherwise reveal controls the template hides. In the other order this call
        // would itself be ignored.
        gtk_widget_show_all(control.placed);
        gtk_widget_set_no_show_all(control.placed, TRUE);
        if (!item.visible) {
            gtk_widget_hide(control.placed);
        }
        controls_.push_back(control);
    }
    for (const Control& control : controls_) {
        // Pictures are static controls too but not labels, and have no lines to fit. Measuring
        // waits until the labels stand in the named window, where the style that sets their font
        // applies.
        if (GTK_IS_LABEL(control.widget) && control.item->kind == ControlKind::Static) {
            FitLines(control);
        }
    }
    // The dialog's row of buttons stays empty and hidden: the buttons are the template's.
    GList* parts = gtk_container_get_children(GTK_CONTAINER(content));
    for (GList* part = parts; part != nullptr; part = part->next) {
        gtk_widget_set_visible(GTK_WIDGET(part->data), part->data == layout ? TRUE : FALSE);
    }
    // Frees the list alone; the widgets in it belong to the container.
    g_list_free(parts);
    for (const Control& control : controls_) {
        if (control.item->kind == ControlKind::PushButton && control.item->defaultButton) {
            // GTK accepts a default widget only inside a window and with the can-default flag,
            // which MakeWidget sets. The first default button wins, the same choice OnEnter makes.
            gtk_widget_grab_default(control.widget);
            break;
        }
    }

    g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPress), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnDeleteEvent), this);
    g_signal_connect(window_, "destroy", G_CALLBACK(OnDestroy), this);
}

GtkWidget* NativeDialog::MakeWidget(const platform::DialogControl& item, std::size_t index) {
    const std::string text(item.text);
    GtkWidget* widget = nullptr;
    switch (item.kind) {
    case ControlKind::PushButton:
        widget = gtk_button_new();
        if (item.iconId != 0) {
            if (GtkWidget* picture = MakePicture(item.iconId)) {
                gtk_button_set_image(GTK_BUTTON(widget), picture);
                // The desktop's settings may switch off pictures in buttons; without this an icon
                // button could come out blank.
                gtk_button_set_always_show_image(GTK_BUTTON(widget), TRUE);
            }
        } else {
            gtk_button_set_label(GTK_BUTTON(widget), text.c_str());
        }
        if (item.defaultButton) {
            gtk_widget_set_can_default(widget, TRUE);
        }
        Connect(widget, "clicked", G_CALLBACK(OnClicked), index);
        break;
    case ControlKind::CheckBox:
        widget = gtk_check_button_new_with_label(text.c_str());
        // The model toggles the box itself; showing the state again puts the widget in line,
        // also when the model refused.
        Connect(widget, "toggled", G_CALLBACK(OnClicked), index);
        break;
    case ControlKind::GroupBox:
        widget = gtk_frame_new(text.c_str());
        break;
    case ControlKind::Static:
        if (item.iconId != 0) {
            widget = MakePicture(item.iconId);
            if (widget == nullptr) {
                widget = gtk_image_new(); // the picture is missing: an empty place
            }
            gtk_widget_set_halign(widget, GTK_ALIGN_START);
            gtk_widget_set_valign(widget, GTK_ALIGN_START);
            break;
        }
        widget = gtk_label_new(text.c_str());
        gtk_label_set_line_wrap(GTK_LABEL(widget), TRUE);
        gtk_label_set_line_wrap_mode(GTK_LABEL(widget), PANGO_WRAP_WORD_CHAR);
        // A text longer than its place is cut short rather than growing the label or the
        // dialog; FitLines sets how many lines the place holds.
        gtk_label_set_ellipsize(GTK_LABEL(widget), PANGO_ELLIPSIZE_END);
        // Keeps the label's natural width from following its text, so that the size request from
        // the template decides how wide it is.
        gtk_label_set_max_width_chars(GTK_LABEL(widget), 1);
        gtk_label_set_xalign(GTK_LABEL(widget), item.centred ? 0.5F : 0.0F);
        gtk_label_set_yalign(GTK_LABEL(widget), 0.0F);
        gtk_label_set_justify(GTK_LABEL(widget),
                              item.centred ? GTK_JUSTIFY_CENTER : GTK_JUSTIFY_LEFT);
        break;
    case ControlKind::Edit:
        widget = gtk_entry_new();
        gtk_entry_set_has_frame(GTK_ENTRY(widget), item.border ? TRUE : FALSE);
        gtk_entry_set_activates_default(GTK_ENTRY(widget), TRUE);
        // An entry otherwise asks for a minimum width of its own, which would push a narrow field
        // beyond its place.
        gtk_entry_set_width_chars(GTK_ENTRY(widget), 1);
        Connect(widget, "changed", G_CALLBACK(OnChanged), index);
        break;
    case ControlKind::DropDownList: {
        widget = gtk_combo_box_text_new();
        for (const std::string_view entry : item.items) {
            gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(widget), std::string(entry).c_str());
        }
        Connect(widget, "changed", G_CALLBACK(OnChanged), index);
        break;
    }
    case ControlKind::Slider: {
        // GTK makes no scale for an empty range, so a template range of 0 to 0 becomes 0 to 1.
        // ShowControl still accepts only values within the template's range.
        const double top = item.maximum > item.minimum ? item.maximum : item.minimum + 1;
        widget = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, item.minimum, top, 1);
        gtk_scale_set_draw_value(GTK_SCALE(widget), FALSE);
        gtk_scale_set_digits(GTK_SCALE(widget), 0);
        gtk_range_set_round_digits(GTK_RANGE(widget), 0);
        if (item.autoTicks && item.tickFrequency > 0) {
            // Marks start at the minimum and need not meet the maximum: 0 to 100 in steps of 30
            // gives 0, 30, 60 and 90. A step of zero would never end, hence the test above.
            for (int mark = item.minimum; mark <= item.maximum; mark += item.tickFrequency) {
                gtk_scale_add_mark(GTK_SCALE(widget), mark, GTK_POS_BOTTOM, nullptr);
                if (item.ticksBothSides) {
                    gtk_scale_add_mark(GTK_SCALE(widget), mark, GTK_POS_TOP, nullptr);
                }
            }
        }
        Connect(widget, "value-changed", G_CALLBACK(OnValueChanged), index);
        break;
    }
    case ControlKind::Link:
        widget = gtk_label_new(nullptr);
        gtk_label_set_markup(GTK_LABEL(widget), LinkMarkup(text, item.address).c_str());
        gtk_label_set_xalign(GTK_LABEL(widget), item.centred ? 0.5F : 0.0F);
        gtk_label_set_yalign(GTK_LABEL(widget), 0.0F);
        gtk_label_set_track_visited_links(GTK_LABEL(widget), FALSE);
        Connect(widget, "activate-link", G_CALLBACK(OnActivateLink), index);
        break;
    }
    // Frames, static labels and pictures are not connected to a signal, so they get their index
    // here; for the others this repeats what Connect stored.
    g_object_set_data(G_OBJECT(widget), kIndexKey, GSIZE_TO_POINTER(index + 1));
    return widget;
}

// Finds the largest text size, in steps of 5 percent, at which the wrapped text fits its place,
// and sets the number of lines the label may show before it cuts the text short. Starts at full
// size on each call, so a shorter text can grow back.
void NativeDialog::FitLines(const Control& control) {
    GtkLabel* label = GTK_LABEL(control.widget);
    // What a frame around the label takes of the height and the width.
    int frameHeight = 0;
    int frameWidth = 0;
    if (control.placed != control.widget) {
        gtk_label_set_lines(label, 1);
        // The fixed size is lifted while measuring, since it would hide what the frame really
        // needs. Framed height less bare height is the frame's share: 24 - 18 leaves 6. The
        // control's size is put back afterwards.
        gtk_widget_set_size_request(control.placed, -1, -1);
        int framed = 0;
        int single = 0;
        gtk_widget_get_preferred_height(control.placed, &framed, nullptr);
        gtk_widget_get_preferred_height(control.widget, &single, nullptr);
        frameHeight = std::max(0, framed - single);
        gtk_widget_get_preferred_width(control.placed, &framed, nullptr);
        gtk_widget_get_preferred_width(control.widget, &single, nullptr);
        frameWidth = std::max(0, framed - single);
        gtk_widget_set_size_request(control.placed, control.rect.Width(), control.rect.Height());
    }
    const int room = control.rect.Height() - frameHeight;
    // The desktop's font may wrap a text into more lines than the template's font did: such a
    // text is shown a little smaller, down to kSmallestTextPercent of its size, before it is
    // cut short.
    for (int percent = 100;; percent -= 5) {
        PangoAttrList* attributes = pango_attr_list_new();
        if (percent < 100) {
            pango_attr_list_insert(attributes, pango_attr_scale_new(percent / 100.0));
        }
        gtk_label_set_attributes(label, attributes);
        PangoLayout* line = gtk_widget_create_pango_layout(control.widget, "Ag");
        pango_layout_set_attributes(line, attributes);
        int lineHeight = 0;
        pango_layout_get_pixel_size(line, nullptr, &lineHeight);
        g_object_unref(line);
        // The whole text, wrapped as the label wraps it at the place's width.
        PangoLayout* text =
            gtk_widget_create_pango_layout(control.widget, gtk_label_get_text(label));
        pango_layout_set_attributes(text, attributes);
        // At least one pixel, because Pango takes a negative width to mean no wrapping, and a long
        // text would then measure as a single line.
        pango_layout_set_width(text, std::max(1, control.rect.Width() - frameWidth) * PANGO_SCALE);
        pango_layout_set_wrap(text, PANGO_WRAP_WORD_CHAR);
        int whole = 0;
        pango_layout_get_pixel_size(text, nullptr, &whole);
        g_object_unref(text);
        pango_attr_list_unref(attributes);
        // With 40 pixels of height, a frame of 4 and lines of 17, 36 / 17 gives 2 lines. A place
        // lower than one line still shows one, and a font that measures zero high does not lead to
        // a division by zero.
        gtk_label_set_lines(label, lineHeight > 0 ? std::max(1, room / lineHeight) : 1);
        // Stops at the first size that fits, or when the next step would fall below the limit. The
        // attributes and line count of the last round stay on the label, so a text that never fits
        // is shown at the smallest size and cut short.
        if (whole <= room || percent - 5 < kSmallestTextPercent) {
            return;
        }
    }
}

GtkWidget* NativeDialog::MakePicture(std::uint32_t iconId) {
    GdkPixbuf* picture = LoadKeyedPicture(pictures_, iconId);
    if (picture == nullptr) {
        return nullptr;
    }
    GtkWidget* image = gtk_image_new_from_pixbuf(picture);
    // The image widget holds its own reference to the picture, so the one from loading is given
    // up.
    g_object_unref(picture);
    return image;
}

void NativeDialog::Connect(GtkWidget* widget, const char* signal, GCallback handler,
                           std::size_t index) {
    // Stored before the signal is connected, so the handler can always look up its control.
    g_object_set_data(G_OBJECT(widget), kIndexKey, GSIZE_TO_POINTER(index + 1));
    g_signal_connect(widget, signal, handler, this);
}

const NativeDialog::Control* NativeDialog::ControlOf(gpointer widget) const {
    const std::size_t stored = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(widget), kIndexKey));
    // Zero means that the widget carries no index, as with parts GTK makes inside a combo box. An
    // index beyond the list belongs to a control still being built: the fourth one carries 4 while
    // controls_ holds 3, so a signal that early is ignored.
    if (stored == 0 || stored > controls_.size()) {
        return nullptr;
    }
    return &controls_[stored - 1];
}

GtkWidget* NativeDialog::PlacedWidget(std::size_t index) const {
    // controls_ keeps its widget pointers after the window has been destroyed, so window_ is
    // tested before one is handed out.
    return index < controls_.size() && window_ != nullptr ? controls_[index].placed : nullptr;
}

GtkWidget* NativeDialog::ControlWidget(int controlId) const {
    // Controls without an id share kNoControlId, so it cannot name one of them. If an id occurs
    // twice, the first control in the template's order is returned.
    if (window_ == nullptr || controlId == platform::kNoControlId) {
        return nullptr;
    }
    for (const Control& control : controls_) {
        if (control.item->id == controlId) {
            return control.widget;
        }
    }
    return nullptr;
}

// The rectangle was worked out in Build and does not depend on the widget, so it can still be read
// after the window has gone.
platform::Rect NativeDialog::ControlRect(std::size_t index) const {
    return index < controls_.size() ? controls_[index].rect : platform::Rect{};
}

// --- Showing the state ------------------------------------------------------------------------

void NativeDialog::ShowState() {
    if (window_ == nullptr) {
        return;
    }
    // Setting a widget's value makes GTK send the same signal as a user's change. Without this
    // flag each write would go back to the model as a new action and lead here again.
    showing_ = true;
    for (const Control& control : controls_) {
        // The model is asked by id, so a control without one keeps the text and look it was built
        // with.
        if (control.item->id != platform::kNoControlId) {
            ShowControl(control);
        }
    }
    showing_ = false;
}

void NativeDialog::ShowControl(const Control& control) {
    const platform::DialogControl& item = *control.item;
    GtkWidget* widget = control.widget;
    gtk_widget_set_sensitive(control.placed, model_.IsEnabled(item.id) ? TRUE : FALSE);
    const std::string text = model_.Text(item.id);
    switch (item.kind) {
    case ControlKind::PushButton:
        if (item.iconId == 0) {
            gtk_button_set_label(GTK_BUTTON(widget), text.c_str());
        }
        break;
    case ControlKind::CheckBox:
        gtk_button_set_label(GTK_BUTTON(widget), text.c_str());
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget),
                                     model_.IsChecked(item.id) ? TRUE : FALSE);
        break;
    case ControlKind::GroupBox:
        gtk_frame_set_label(GTK_FRAME(widget), text.c_str());
        break;
    case ControlKind::Static:
        // A new text may need another size to show whole.
        if (item.iconId == 0 && text != gtk_label_get_text(GTK_LABEL(widget))) {
            gtk_label_set_text(GTK_LABEL(widget), text.c_str());
            FitLines(control);
        }
        break;
    case ControlKind::Edit:
        // Only a different text is written, so that the caret stays where the user left it.
        if (text != gtk_entry_get_text(GTK_ENTRY(widget))) {
            gtk_entry_set_text(GTK_ENTRY(widget), text.c_str());
        }
        break;
    case ControlKind::DropDownList: {
        const int value = model_.Value(item.id);
        const int count = static_cast<int>(item.items.size());
        // -1 shows no choice. With three entries the values 0 to 2 are shown, and 3 or a negative
        // value clears the box.
        gtk_combo_box_set_active(GTK_COMBO_BOX(widget), value >= 0 && value < count ? value : -1);
        break;
    }
    case ControlKind::Slider: {
        const int value = model_.Value(item.id);
        // GTK would move an outside value to the nearest end and show something the model does not
        // hold; the slider is left where it is instead.
        if (value >= item.minimum && value <= item.maximum) {
            gtk_range_set_value(GTK_RANGE(widget), value);
        }
        break;
    }
    case ControlKind::Link:
        gtk_label_set_markup(GTK_LABEL(widget), LinkMarkup(text, item.address).c_str());
        break;
    }
}

// --- The user's actions ---------------------------------------------------------------------

void NativeDialog::AfterAction() {
    // Every control is refreshed, not just the one used, since an action may change the text,
    // value or enabling of others. The state is tested afterwards, so the widgets match the model
    // even when it closes.
    ShowState();
    if (model_.State() != DialogState::Open) {
        Finish();
    }
}

void NativeDialog::Finish() {
    // The loop is not running while Run's callback is at work, and it may have been told to quit
    // before; neither case needs anything done.
    if (loop_ != nullptr && g_main_loop_is_running(loop_)) {
        g_main_loop_quit(loop_);
    }
}

void NativeDialog::OnClicked(GtkWidget* button, gpointer self) {
    auto& dialog = *static_cast<NativeDialog*>(self);
    const Control* control = dialog.ControlOf(button);
    // Serves push buttons and check boxes. A check box has already changed its mark when this
    // runs, but the new mark is not read: the model is told of a click, and its own answer is
    // shown.
    if (dialog.showing_ || control == nullptr) {
        return;
    }
    dialog.model_.Click(control->item->id);
    dialog.AfterAction();
}

void NativeDialog::OnChanged(GtkWidget* widget, gpointer self) {
    auto& dialog = *static_cast<NativeDialog*>(self);
    const Control* control = dialog.ControlOf(widget);
    if (dialog.showing_ || control == nullptr) {
        return;
    }
    const int id = control->item->id;
    if (GTK_IS_ENTRY(widget)) {
        dialog.model_.Edit(id, gtk_entry_get_text(GTK_ENTRY(widget)));
    } else if (GTK_IS_COMBO_BOX(widget)) {
        const int active = gtk_combo_box_get_active(GTK_COMBO_BOX(widget));
        // -1 means that no entry is chosen and is not passed on as a selection; AfterAction then
        // shows the model's value again.
        if (active >= 0) {
            dialog.model_.Select(id, active);
        }
    }
    dialog.AfterAction();
}

void NativeDialog::OnValueChanged(GtkRange* range, gpointer self) {
    auto& dialog = *static_cast<NativeDialog*>(self);
    const Control* control = dialog.ControlOf(range);
    if (dialog.showing_ || control == nullptr) {
        return;
    }
    const double value = gtk_range_get_value(range);
    // The scale works in fractions and the model in whole steps: 41.7 is passed on as 42.
    // AfterAction then sets the slider to the value the model has taken.
    dialog.model_.Slide(control->item->id, static_cast<int>(std::lround(value)));
    dialog.AfterAction();
}

gboolean NativeDialog::OnActivateLink(GtkLabel* label, gchar* /*uri*/, gpointer self) {
    auto& dialog = *static_cast<NativeDialog*>(self);
    if (const Control* control = dialog.showing_ ? nullptr : dialog.ControlOf(label)) {
        dialog.model_.Click(control->item->id);
        dialog.AfterAction();
    }
    return TRUE; // the model opens the address, not GTK
}

// Tells whether the key has been dealt with. With the focus on a push button GTK goes on and
// activates that button; anywhere else, even on a link or a list, Enter means the default button.
// A disabled default button, or none at all, still uses up the key.
bool NativeDialog::OnEnter() {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window_));
    const Control* focused = focus != nullptr ? ControlOf(focus) : nullptr;
    if (focused != nullptr && focused->item->kind == ControlKind::PushButton) {
        return false; // the button's own activation clicks it
    }
    for (const Control& control : controls_) {
        if (control.item->kind == ControlKind::PushButton && control.item->defaultButton) {
            if (model_.IsEnabled(control.item->id)) {
                model_.Click(control.item->id);
                AfterAction();
            }
            return true;
        }
    }
    return true;
}

gboolean NativeDialog::OnKeyPress(GtkWidget* /*window*/, GdkEventKey* event, gpointer self) {
    auto& dialog = *static_cast<NativeDialog*>(self);
    // The window's handler runs before the focused widget sees the key, so Enter and Escape have
    // the same meaning in every control. Other keys go on to the widget.
    if (IsEnterKey(event->keyval)) {
        return dialog.OnEnter() ? TRUE : FALSE;
    }
    if (event->keyval == GDK_KEY_Escape) {
        dialog.model_.Click(kIdCancel);
        dialog.AfterAction();
        return TRUE;
    }
    return FALSE;
}

gboolean NativeDialog::OnDeleteEvent(GtkWidget* /*window*/, GdkEvent* /*event*/, gpointer self) {
    auto& dialog = *static_cast<NativeDialog*>(self);
    // The close box counts as a click on Cancel, as Escape does, so the model decides whether the
    // dialog closes.
    dialog.model_.Click(kIdCancel);
    dialog.AfterAction();
    return TRUE; // the run closes the window once the model has closed
}

void NativeDialog::OnDestroy(GtkWidget* /*window*/, gpointer self) {
    auto& dialog = *static_cast<NativeDialog*>(self);
    // Cleared first, since the widgets are going and ShowState and the lookups must not touch
    // them. That is also why AfterAction is not used. An open model gets a Cancel, and the loop is
    // ended in either case, because no window is left from which the user could end it.
    dialog.window_ = nullptr;
    if (dialog.model_.State() == DialogState::Open) {
        dialog.model_.Click(kIdCancel);
    }
    dialog.Finish();
}

} // namespace ui::gtk
