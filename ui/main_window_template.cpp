/*
 * Keeps the main window's layout as compile-time data and hands it out by reference. The control
 * table comes first, because the template takes it as its list of controls. An edit to either one
 * changes what the accessor's callers get.
 */
#include "ui/main_window_template.h"

namespace ui {

namespace {

using platform::ControlKind;
using platform::DialogControl;

// The buttons' places here are where the main window's initialisation finds them; it moves them
// to their places in client pixels.
constexpr DialogControl kControls[] = {
    {.id = kDisplayControlId,
     .kind = ControlKind::Static,
     .rect = {5, 7, 141, 109},
     .note = "the display panel"},
    {.id = kAutoPlayButtonId,
     .kind = ControlKind::PushButton,
     .text = "AutoPlay",
     .rect = {81, 141, 64, 21},
     .note = "starts and stops auto-play"},
    {.id = kShowHintButtonId,
     .kind = ControlKind::PushButton,
     .text = "Show Hint",
     .rect = {7, 141, 64, 21},
     .defaultButton = true,
     .note = "shows the next move"},
    {.id = kPlayHintButtonId,
     .kind = ControlKind::PushButton,
     .text = "Play Hint",
     .rect = {7, 164, 64, 21},
     .note = "plays the next move"},
    {.id = kCollapseButtonId,
     .kind = ControlKind::PushButton,
     .text = "Collapse",
     .rect = {81, 164, 64, 21},
     .note = "collapses and expands the window"},
    {.id = kHiddenStaticId,
     .kind = ControlKind::Static,
     .rect = {101, 191, 47, 9},
     .note = "never shown",
     .visible = false},
    {.id = kTestButtonId,
     .kind = ControlKind::PushButton,
     .text = "TEST",
     .rect = {7, 120, 50, 14},
     .note = "never shown; its command does nothing",
     .visible = false},
};

// Control rectangles are left, top, width and height, and stay inside this size: the hidden static
// ends at 101 + 47 = 148 of 151 across and at 191 + 9 = 200 of 202 down.
constexpr platform::DialogTemplate kTemplate{
    .id = kMainWindowDialogId,
    .caption = "Tumbra Quarn Tolvin 1.8 - Vuna version",
    .width = 151,
    .height = 202,
    .fontName = "MS Sans Serif",
    .fontPointSize = 8,
    .titleBar = true,
    .systemMenu = true,
    .controls = kControls,
};

} // namespace

// The reference is to a constant with static storage, so it stays valid for the whole run and each
// call gives the same object.
const platform::DialogTemplate& MainWindowTemplate() {
    return kTemplate;
}

} // namespace ui
