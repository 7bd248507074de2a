#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// A dialog described as data, the way a resource script lays it out, so that each system can
// build its own native dialog from the same description. Sizes and positions are in dialog
// units of the dialog's font.

// The id of a control that the program never addresses (labels, frames).
inline constexpr int kNoControlId = -1;

enum class ControlKind {
    PushButton,
    CheckBox, // toggles itself when clicked
    GroupBox,
    Static,
    Edit,
    DropDownList,
    Slider,
    // A text in the link colour that opens `address` when clicked, with the hand cursor over it.
    Link,
};

// A font a control asks for instead of the dialog's, as the system's logical font describes
// it: character height and average width in pixels and a weight from 100 (thin) to 900 (black),
// in the system's default face.
struct LogicalFont {
    int height = 0;
    int width = 0;
    int weight = 400;

    friend bool operator==(const LogicalFont&, const LogicalFont&) = default;
};

// Left, top, width and height in dialog units.
struct DialogRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const DialogRect&, const DialogRect&) = default;
};

struct DialogControl {
    int id = kNoControlId;
    ControlKind kind = ControlKind::Static;
    std::string_view text{};
    DialogRect rect{};
    // A push button that Enter presses.
    bool defaultButton = false;
    // A push button or a static that shows this icon resource instead of a text; 0 for none.
    std::uint32_t iconId = 0;
    // Statics and links: the text centred between the left and right edges; a sunken frame
    // around a static, as a text box has.
    bool centred = false;
    bool sunken = false;
    // The control's own font; a height of 0 keeps the dialog's.
    LogicalFont font{};
    // Links: the web address a click opens.
    std::string_view address{};
    // Edit fields: a border, and text that scrolls sideways instead of stopping at the edge.
    bool border = false;
    bool autoHorizontalScroll = false;
    // Lists: kept in the given order, with a vertical scroll bar; the items it starts with.
    bool sorted = false;
    bool verticalScroll = false;
    std::span<const std::string_view> items{};
    // Sliders: tick marks placed by the control on both sides, every `tickFrequency`
    // positions from `minimum` to `maximum`.
    bool autoTicks = false;
    bool ticksBothSides = false;
    int minimum = 0;
    int maximum = 0;
    int tickFrequency = 0;
    // What the control is for, for whoever builds or reads the dialog.
    std::string_view note{};
    // Shown when the dialog opens; a control the program only uses for its place starts hidden.
    bool visible = true;
};

struct DialogTemplate {
    std::uint32_t id = 0;
    std::string_view caption{};
    int width = 0;
    int height = 0;
    std::string_view fontName{};
    int fontPointSize = 0;
    bool modalFrame = false;
    bool titleBar = false;
    bool systemMenu = false;
    std::span<const DialogControl> controls{};

    // The control with `id`, or null when the dialog has none.
    const DialogControl* Find(int controlId) const {
        if (controlId == kNoControlId) {
            return nullptr;
        }
        for (const DialogControl& control : controls) {
            if (control.id == controlId) {
                return &control;
            }
        }
        return nullptr;
    }
};

} // namespace platform
