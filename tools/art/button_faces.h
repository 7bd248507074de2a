#pragma once

#include "tools/art/canvas.h"
#include "tools/art/skin_layout.h"

#include <array>
#include <span>
#include <string_view>

namespace art {

// The four looks of a skinned button, in the order its bitmaps are loaded.
enum class FaceState { Normal, Hover, Pressed, Disabled };
inline constexpr std::array kFaceStates = {FaceState::Normal, FaceState::Hover, FaceState::Pressed,
                                           FaceState::Disabled};

// One set of four faces: their bitmap numbers by state, the label, the button's colour and the
// socket where the button sits on the skin.
struct FaceSet {
    std::array<int, 4> ids;
    std::string_view label;
    Rgba colour;
    Socket socket;
};

// The six face sets of the main window's four buttons.
std::span<const FaceSet> FaceSets();

// One 96 x 34 face, drawn over the skin's socket so that its rounded corners show the socket's
// floor. Opaque.
Canvas DrawFace(const Canvas& skin, const FaceSet& set, FaceState state);

} // namespace art
