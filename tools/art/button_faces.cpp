#include "tools/art/button_faces.h"

#include "tools/art/pixel_font.h"
#include "tools/art/shapes.h"

namespace art {

namespace {

constexpr Rgba kSlate = Rgb(104, 120, 152);
constexpr Rgba kGreen = Rgb(58, 168, 82);
constexpr Rgba kBlue = Rgb(46, 128, 214);
constexpr Rgba kOrange = Rgb(244, 140, 30);
constexpr Rgba kRed = Rgb(214, 52, 46);

constexpr std::array kFaceSets = {
    FaceSet{{138, 139, 140, 160}, "COLLAPSE", kSlate, kCollapseSocket},
    FaceSet{{141, 142, 143, 161}, "EXPAND", kSlate, kCollapseSocket},
    FaceSet{{144, 145, 146, 162}, "PLAY HINT", kGreen, kPlayHintSocket},
    FaceSet{{147, 148, 149, 163}, "SHOW HINT", kBlue, kShowHintSocket},
    FaceSet{{150, 151, 152, 164}, "AUTOPLAY", kOrange, kAutoPlaySocket},
    FaceSet{{153, 154, 155, 159}, "STOP", kRed, kAutoPlaySocket},
};

constexpr double kRadius = 6;
constexpr int kLabelTop = 12;

// A disabled button keeps a hint of its colour but sinks towards the socket's grey.
Rgba DisabledColour(const Rgba& colour) {
    return Mix(Desaturate(colour, 0.85), Rgb(74, 80, 94), 0.55);
}

void DrawLabel(Canvas& face, std::string_view label, int dx, const Rgba& ink, const Rgba& shadow) {
    const int width = TextWidth(PixelFont::Bold, label);
    const int x = (kFaceWidth - width) / 2 + dx;
    const int y = kLabelTop + dx;
    DrawText(face, PixelFont::Bold, label, x + 1, y + 1, Solid(shadow));
    DrawText(face, PixelFont::Bold, label, x, y, Solid(ink));
}

} // namespace

std::span<const FaceSet> FaceSets() {
    return kFaceSets;
}

Canvas DrawFace(const Canvas& skin, const FaceSet& set, FaceState state) {
    Canvas face = skin.Crop(set.socket.x, set.socket.y, kFaceWidth, kFaceHeight);
    const Rgba colour = state == FaceState::Disabled ? DisabledColour(set.colour) : set.colour;
    const Shape outer = RoundedRect(0, 0, kFaceWidth, kFaceHeight, kRadius);
    const Shape body = RoundedRect(1, 1, kFaceWidth - 1, kFaceHeight - 1, kRadius - 1);
    const Shape gloss = RoundedRect(3, 2, kFaceWidth - 3, kFaceHeight / 2.0, kRadius - 2);
    const Shape topEdge = Subtract(body, RoundedRect(1, 2, kFaceWidth - 1, kFaceHeight, 5));

    Fill(face, outer, Solid(Lighten(colour, -0.62)));
    switch (state) {
    case FaceState::Normal:
    case FaceState::Hover: {
        const double lift = state == FaceState::Hover ? 0.14 : 0.0;
        Fill(face, body,
             VerticalGradient(1, Lighten(colour, 0.16 + lift), kFaceHeight - 1,
                              Lighten(colour, -0.24 + lift)));
        Fill(face, gloss,
             VerticalGradient(2, Rgb(255, 255, 255, 0.34), kFaceHeight / 2.0,
                              Rgb(255, 255, 255, 0.08)));
        Fill(face, topEdge, Solid(Rgb(255, 255, 255, 0.45)));
        if (state == FaceState::Hover) {
            // Lit: a warm glowing rim inside the border.
            Fill(face, Outline(Grow(body, -0.5), 1.2), Solid(Rgb(255, 236, 170, 0.85)));
            Fill(face, Outline(Grow(body, -2), 1.5), Solid(Rgb(255, 236, 170, 0.18)));
        }
        DrawLabel(face, set.label, 0, Rgb(255, 255, 255), Fade(Lighten(colour, -0.75), 0.8));
        break;
    }
    case FaceState::Pressed:
        Fill(face, body,
             VerticalGradient(1, Lighten(colour, -0.42), kFaceHeight - 1, Lighten(colour, -0.12)));
        // Pushed in: shade under the top edge, a faint light on the bottom one.
        Fill(face, Intersect(body, RoundedRect(0, 0, kFaceWidth, 5, 0)),
             VerticalGradient(1, Rgb(0, 0, 0, 0.40), 5, Rgb(0, 0, 0, 0.0)));
        Fill(face, Subtract(body, RoundedRect(1, 0, kFaceWidth - 1, kFaceHeight - 2, 5)),
             Solid(Rgb(255, 255, 255, 0.20)));
        DrawLabel(face, set.label, 1, Rgb(240, 240, 240), Fade(Lighten(colour, -0.8), 0.8));
        break;
    case FaceState::Disabled:
        Fill(face, body,
             VerticalGradient(1, Lighten(colour, 0.06), kFaceHeight - 1, Lighten(colour, -0.14)));
        Fill(face, topEdge, Solid(Rgb(255, 255, 255, 0.14)));
        DrawLabel(face, set.label, 0, Lighten(colour, -0.26), Rgb(255, 255, 255, 0.16));
        break;
    }
    return face;
}

} // namespace art
