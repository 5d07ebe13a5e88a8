#pragma once
// A text in the 3D world, such as a road's name painted along the road. The renderer draws it centred
// on its object, in the object's x-y plane (reading along +x, +y up, seen from the -z side), or turned
// toward the camera when `faceCamera` is set. The text keeps its markup like a canvas label.
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace bt {

class WorldTextLabel : public Component {
public:
    std::string text;
    float fontSize = 1.0f;  // world units: the height of a line
    Color color = Color::White();
    bool faceCamera = false;

    void SetText(std::string value) { text = std::move(value); }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace bt
