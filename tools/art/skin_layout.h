#pragma once

#include "tools/art/canvas.h"

namespace art {

// The main window's skin and where the window puts things on it.
constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;

// The display panel sits at (8, 11) and is 212 x 177 pixels; its background is the skin there.
constexpr int kDisplayLeft = 8;
constexpr int kDisplayTop = 11;
constexpr int kDisplayWidth = 212;
constexpr int kDisplayHeight = 177;

// The statistics texts are written in white from y 193 to 221.
constexpr int kStatsTop = 192;
constexpr int kStatsBottom = 223; // exclusive

// The button faces and the places of the four buttons in the client area.
constexpr int kFaceWidth = 96;
constexpr int kFaceHeight = 34;
struct Socket {
    int x;
    int y;
};
constexpr Socket kShowHintSocket{11, 230};
constexpr Socket kPlayHintSocket{11, 266};
constexpr Socket kAutoPlaySocket{121, 230};
constexpr Socket kCollapseSocket{121, 266};

// The status line and the clock are written in black from y 307 to 324 on the bottom bar.
constexpr int kBottomBarTop = 303;
// The status line ends at x 152 and the clock starts at x 168.
constexpr int kStatusClockDivider = 160;

// The floor of a socket, which also shows in the rounded corners of a button face.
constexpr Rgba kSocketFloor = Rgb(17, 20, 27);
// The orange of the bottom bar, the family's accent colour.
constexpr Rgba kAccentOrange = Rgb(250, 146, 38);

} // namespace art
