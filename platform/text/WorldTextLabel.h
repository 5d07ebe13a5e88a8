#pragma once
// A text that stands in the 3D world, such as a road's name. The renderer draws it turned toward the
// camera, so it reads the same from wherever it is seen. The text keeps its markup like a canvas label.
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

    void SetText(std::string value) { text = std::move(value); }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace bt
