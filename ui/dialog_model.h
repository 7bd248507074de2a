#pragma once

#include "platform/dialog_template.h"

#include <string>
#include <string_view>

namespace ui {

// Where a dialog run from its model stands.
enum class DialogState { NotOpen, Open, ClosedWithOk, ClosedWithCancel };

// A dialog as data: its template, the state of its controls and the rules between them, without
// a window. A host builds native controls from Template(), calls Open, shows the state (IsChecked,
// IsEnabled, Text, Value) and reports each action of the user here; after each action it shows
// the state again, and it closes the dialog once the state is no longer Open. Actions before
// Open, after the dialog closed, or for a control that is disabled or cannot take them do nothing
// and return false, as a native dialog would never deliver them.
class DialogModel {
public:
    virtual ~DialogModel() = default;

    virtual const platform::DialogTemplate& Template() const = 0;
    virtual DialogState State() const = 0;

    // Fills the controls; the host calls it once, as the dialog opens.
    virtual void Open() = 0;

    // A click on a push button or a check box (a check box toggles first). Enter clicks the
    // default button and Escape clicks Cancel (kIdCancel).
    virtual bool Click(int controlId) = 0;
    // The user picked item `index` of a list. A dialog without lists, sliders, edit fields or
    // check boxes keeps the defaults, which take no such action and show no such state.
    virtual bool Select(int /*controlId*/, int /*index*/) { return false; }
    // The user moved a slider to `position`; the slider keeps to its range.
    virtual bool Slide(int /*controlId*/, int /*position*/) { return false; }
    // The user changed the text of an edit field.
    virtual bool Edit(int /*controlId*/, std::string_view /*text*/) { return false; }

    virtual bool IsChecked(int /*controlId*/) const { return false; }
    virtual bool IsEnabled(int controlId) const = 0;
    // The text a control shows now: an edit field's contents, or a caption the dialog rewrites;
    // the template's text for the others.
    virtual std::string Text(int controlId) const = 0;
    // A list's selected item (-1: none) or a slider's position; -1 for other controls.
    virtual int Value(int /*controlId*/) const { return -1; }
};

} // namespace ui
