#pragma once
// Something a canvas draws: an image or a text label. It needs a RectLayout on its object, which gives
// it its place and its area for pointer hits.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace bt {

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer can hit it; a graphic that only decorates sets this false.
    bool raycastTarget = true;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

protected:
    Graphic() = default;
};

}  // namespace bt
