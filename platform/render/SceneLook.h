#pragma once
// The art direction in numbers: sky, light, fog and the looks the renderer gives paint and shadows.
// Colours are the display colours the templates are written in; lighting multiplies them.
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace bt {

struct SceneLook {
    Color sky{0.62f, 0.82f, 0.95f, 1.0f};  // the clear colour, and what fog fades to
    // Towards the light: from above, behind the usual camera and a little to its left, so the faces
    // the player sees are lit.
    Vector3 lightDirection = Vector3{-0.35f, 1.0f, -0.55f}.Normalized();
    Color lightColor{0.55f, 0.51f, 0.44f, 1.0f};    // warm
    Color ambientColor{0.56f, 0.58f, 0.62f, 1.0f};  // cool, so shaded faces stay bright
    float fogStart = 40.0f;                         // world units from the camera
    float fogEnd = 140.0f;
    Color paintColor{0.165f, 0.17f, 0.19f, 1.0f};  // fresh asphalt
    Color shadowColor{0.10f, 0.12f, 0.18f, 1.0f};
};

}  // namespace bt
